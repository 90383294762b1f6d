// Zelvo: the texts of table cells drawn from glyphs looked up once per font.
// A table repaint draws thousands of short numbers; laying each out as text
// would cost more than everything else the repaint does.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>

class QPainter;

class CellGlyphs {
  public:
    // Looks the printable ASCII characters up in the font (again only when
    // the font changed).
    void SetFont(const QFont& font);
    // The text's width in pixels, or -1 when it holds a character outside
    // printable ASCII (the caller then lays it out as text).
    int Width(const QString& text) const;
    // Draws a text whose Width was not -1, its baseline starting at (x, y).
    void Draw(QPainter& p, qreal x, qreal y, const QString& text) const;
    int Ascent() const { return ascent_; }

  private:
    static constexpr int First = 32, Last = 126;
    QFont font_;
    bool valid_ = false;
    int ascent_ = 0;
    QRawFont raw_;
    quint32 glyph_[Last - First + 1] = {};
    qreal advance_[Last - First + 1] = {};
};
