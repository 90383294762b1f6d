// Zelvo: the texts of table cells drawn from glyphs looked up once per font.
#include "thinning/cell_glyphs.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <cmath>

// The lookup is skipped only when this font already gave valid tables; after a failed lookup the
// same font is looked up again.
void CellGlyphs::SetFont(const QFont& font) {
    if (valid_ && font == font_) return;
    font_ = font;
    ascent_ = QFontMetrics(font).ascent();
    raw_ = QRawFont::fromFont(font);
    valid_ = raw_.isValid();
    if (!valid_) return;
    QString ascii;
    for (int c = First; c <= Last; ++c)
        ascii += QChar(c);
    const QList<quint32> glyphs = raw_.glyphIndexesForString(ascii);
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
    // Any mismatch between characters, glyphs and advances leaves the tables unused, so Width
    // returns -1 for every text and callers lay the text out instead.
    valid_ = glyphs.size() == ascii.size() && advances.size() == ascii.size();
    for (int i = 0; valid_ && i < glyphs.size(); ++i) {
        glyph_[i] = glyphs[i];
        advance_[i] = advances[i].x();
    }
}

int CellGlyphs::Width(const QString& text) const {
    if (!valid_) return -1;
    qreal w = 0;
    for (QChar c : text) {
        if (c.unicode() < First || c.unicode() > Last) return -1;
        w += advance_[c.unicode() - First];
    }
    // Advances are summed unrounded and only the total is rounded up: two advances of 6.4 give
    // 12.8 and a width of 13.
    return int(std::ceil(w));
}

void CellGlyphs::Draw(QPainter& p, qreal x, qreal y, const QString& text) const {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    // Each glyph is placed at the sum of the advances before it, so in "12" with advances of 6.5
    // the 2 starts at 6.5.
    qreal at = 0;
    for (QChar c : text) {
        const int i = c.unicode() - First;
        glyphs << glyph_[i];
        positions << QPointF(at, 0);
        at += advance_[i];
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.drawGlyphRun(QPointF(x, y), run);
}
