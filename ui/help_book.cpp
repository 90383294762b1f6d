// Zelvo: the help of one language, read from its folder of HTML topics.
#include "ui/help_book.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <algorithm>

namespace {

// An unreadable file gives an empty string. Its topic then has no title match and no keywords, and
// Load later falls back to the file name as its title.
QString ReadUtf8(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The text of an HTML snippet with its entities resolved.
QString PlainText(const QString& html) {
    // simplified() joins whitespace runs into single spaces, so a title written over several lines
    // reads as one line.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// Gives the first capture group of the first match, or an empty string when nothing matches.
QString Match(const QString& text, const QRegularExpression& pattern) {
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QString HelpBook::FileOfContext(int context) {
    // Pads to at least two digits: 4 gives "04.html" and 0 gives "00.html". 123 gives "123.html",
    // because the width is a minimum.
    return QStringLiteral("%1.html").arg(context, 2, 10, QLatin1Char('0'));
}

bool HelpBook::Load(const QString& folder) {
    folder_ = folder;
    topics_.clear();
    // The lazy ".*?" stops at the first </title>, and DotMatchesEverything lets a title span line
    // breaks. The static patterns are built once for all loads.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression keywords(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = ReadUtf8(dir.filePath(file));
        Topic t{file, PlainText(Match(text, title)), {}};
        // With no keywords meta, Match gives "", which splits into a single empty piece. That
        // piece, and any empty piece from a trailing ";", is dropped by the isEmpty test.
        for (const QString& word : Match(text, keywords).split(QLatin1Char(';')))
            if (!PlainText(word).isEmpty()) t.keywords << PlainText(word);
        if (t.title.isEmpty()) t.title = file;
        topics_.push_back(t);
    }
    // Both steps look words up through HasTopic and TitleOf, so topics_ must be complete before
    // they run.
    ReadContents();
    BuildIndex();
    // False when the folder is missing or holds no .html files.
    return !topics_.isEmpty();
}

bool HelpBook::HasTopic(const QString& file) const {
    return std::any_of(topics_.begin(), topics_.end(),
                       [&file](const Topic& t) { return t.file == file; });
}

QString HelpBook::PathOf(const QString& file) const {
    return QDir(folder_).filePath(file);
}

QString HelpBook::TitleOf(const QString& file) const {
    // Linear search: the title of the first topic with that file name, or empty when there is
    // none.
    for (const Topic& t : topics_)
        if (t.file == file) return t.title;
    return {};
}

// Each list item of topic 00 is an entry, its list's indent gives its
// level; an item that links to a topic opens it, others only group.
void HelpBook::ReadContents() {
    contents_.clear();
    const QString file = FileOfContext(0);
    // Without topic 00 the contents stay empty.
    if (!HasTopic(file)) return;
    QTextDocument doc;
    doc.setHtml(ReadUtf8(PathOf(file)));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.textList()) continue;
        // Imported HTML lists start at indent 1, so subtracting 1 makes the outermost list level
        // 0.
        ContentsEntry e{b.text().simplified(), QString(), b.textList()->format().indent() - 1};
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            // Links to files outside the folder, such as web links, are skipped. An item without a
            // usable link keeps its whole text and an empty file, so it only groups entries.
            if (href.isEmpty() || !HasTopic(href)) continue;
            // The entry takes the link's own text rather than the whole item's text, and keeps its
            // level.
            e = {it.fragment().text().simplified(), href, e.level};
            break;
        }
        contents_.push_back(e);
    }
}

void HelpBook::BuildIndex() {
    index_.clear();
    for (const Topic& t : topics_) {
        // The title comes first. A keyword that equals it, or an earlier keyword, ignoring case,
        // is dropped, so one topic lists a word only once.
        QStringList words{t.title};
        for (const QString& word : t.keywords)
            if (!words.contains(word, Qt::CaseInsensitive)) words << word;
        for (const QString& word : words)
            index_.push_back({word, t.file});
    }
    std::sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
        // Ordered by the locale without regard to case. Equal words fall back to the file name, so
        // the order of duplicates is stable.
        const int c = QString::localeAwareCompare(a.word.toLower(), b.word.toLower());
        return c != 0 ? c < 0 : a.file < b.file;
    });
    // A word shown for several topics names the topic after it.
    auto same = [this](int i, int j) {
        // The bounds test lets the first and last entries compare with their single neighbour
        // only.
        return j >= 0 && j < index_.size() &&
               index_[i].word.compare(index_[j].word, Qt::CaseInsensitive) == 0;
    };
    // Every entry is marked before any word is changed, because appending titles would stop later
    // neighbours from comparing equal.
    QVector<bool> shared(index_.size());
    for (int i = 0; i < index_.size(); ++i)
        shared[i] = same(i, i - 1) || same(i, i + 1);
    for (int i = 0; i < index_.size(); ++i)
        if (shared[i]) index_[i].word += QStringLiteral(" \u2013 ") + TitleOf(index_[i].file);
}
