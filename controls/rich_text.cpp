// Zelvo: a small reader for the rich-text subset of the program's own files.
#include "controls/rich_text.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// Deeper groups than this are read as skipped: real documents nest a few
// levels, so anything deeper is garbage and must not grow the stack.
constexpr int MaxDepth = 200;
constexpr int MaxSizeHalfPoints = 2000; // 1000 pt
// Cap on accumulating a numeric parameter. Once the value reaches it, further digits are read but
// ignored, so the value stays below ten times this and cannot overflow.
constexpr long long ParamLimit = 1000000000LL;

// Windows-1252 bytes 0x80..0x9F; the five unassigned bytes give U+FFFD.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through the table; every other byte maps to the code point of the same
// value.
QChar FromCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(Cp1252High[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte)); // the rest is ISO 8859-1
}

// Destinations whose content is not document text.
constexpr std::string_view SkippedDestinations[] = {"fonttbl",
                                                    "colortbl",
                                                    "stylesheet",
                                                    "info",
                                                    "pict",
                                                    "header",
                                                    "headerl",
                                                    "headerr",
                                                    "headerf",
                                                    "footer",
                                                    "footerl",
                                                    "footerr",
                                                    "footerf",
                                                    "footnote",
                                                    "listtable",
                                                    "listoverridetable",
                                                    "rsidtbl",
                                                    "generator",
                                                    "xmlnstbl",
                                                    "themedata",
                                                    "colorschememapping",
                                                    "latentstyles",
                                                    "datastore",
                                                    "filetbl",
                                                    "revtbl",
                                                    "object",
                                                    "objdata",
                                                    "fldinst",
                                                    "pn",
                                                    "private",
                                                    "author",
                                                    "title",
                                                    "subject",
                                                    "operator",
                                                    "keywords",
                                                    "comment",
                                                    "doccomm",
                                                    "creatim",
                                                    "revtim",
                                                    "printim",
                                                    "buptim",
                                                    "company",
                                                    "mmathPr"};

// Linear search, called only for the first control word of a group and for words read while
// skipping.
bool IsSkippedDestination(std::string_view word) {
    for (std::string_view d : SkippedDestinations)
        if (d == word) return true;
    return false;
}

// Equality between two CharState values decides where one run of text ends and the next begins.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int sizeHalfPoints = 0; // 0: the document's default size
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int firstLineTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    std::array<int, 16> tabTwips{}; // explicit tab stops (\txN) as written
    int tabCount = 0;
};

// The whole state is copied onto the stack when a group opens and restored when it closes, so
// formatting inside a group never leaks out of it.
struct GroupState {
    CharState chars;
    ParaState para;
    int unicodeSkip = 1; // characters that stand in for each \uN
    bool skip = false;   // inside a destination that is not shown
};

// Bold off is set explicitly as Normal weight, so a run after a bold one is not left bold. A size
// of 24 half-points gives 12 pt; size 0 leaves the document's font size alone.
QTextCharFormat ToCharFormat(const CharState& s) {
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    if (s.sizeHalfPoints > 0) f.setFontPointSize(s.sizeHalfPoints / 2.0);
    return f;
}

QTextBlockFormat ToBlockFormat(const ParaState& p) {
    // 1440 twips per inch at 96 pixels per inch, which is 15 twips per pixel.
    constexpr double PixelsPerTwip = 96.0 / 1440.0;
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    f.setLeftMargin(p.leftTwips * PixelsPerTwip);
    f.setTextIndent(p.firstLineTwips * PixelsPerTwip);
    f.setTopMargin(p.beforeTwips * PixelsPerTwip);
    f.setBottomMargin(p.afterTwips * PixelsPerTwip);
    // Qt counts tab positions from where the first line starts (left margin
    // plus indent); the file gives them from the left edge of the text. A
    // hanging indent has an implicit stop at the indent, so that
    // "1.\tab text" lines up with the lines below.
    const int lineStart = p.leftTwips + p.firstLineTwips;
    QList<QTextOption::Tab> tabs;
    // Worked example for \li720\fi-360\tx1440. The left margin is 48 px, the indent -24 px and the
    // line start 360 twips. The implicit stop lies at 24 px, which is the left margin. The \tx1440
    // stop lies at (1440-360)/15 = 72 px.
    if (p.firstLineTwips < 0)
        tabs.append(QTextOption::Tab(-p.firstLineTwips * PixelsPerTwip, QTextOption::LeftTab));
    for (int i = 0; i < p.tabCount; ++i)
        if (p.tabTwips[i] > lineStart)
            tabs.append(QTextOption::Tab((p.tabTwips[i] - lineStart) * PixelsPerTwip,
                                         QTextOption::LeftTab));
    // The implicit hanging-indent stop is added first but may lie after some explicit stops, so
    // the list is sorted by position.
    std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
        return a.position < b.position;
    });
    // With no stops, the block keeps Qt's default tab spacing.
    if (!tabs.isEmpty()) f.setTabPositions(tabs);
    return f;
}

// Returns -1 for any character that is not a hex digit, and callers treat that as a broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Makes one forward pass over the bytes. state_ is the innermost group's state and stack_ holds
// the enclosing ones. Text is gathered in run_ and written through cursor_ only when the format
// changes or a paragraph ends. src_ is a reference, so a Reader must not outlive the array it
// reads.
class Reader {
  public:
    Reader(const QByteArray& rtf, QTextDocument& doc) : src_(rtf), cursor_(&doc) {
        stack_.reserve(32);
    }
    void Run();

  private:
    void OpenGroup();
    bool CloseGroup(); // false when the document's outermost group ends
    void ReadControl();
    void ControlWord(std::string_view word, bool hasParam, long long param);
    bool ToggleOrFormat(std::string_view word, bool on, bool hasParam, long long param);
    bool ParagraphWord(std::string_view word, bool hasParam, long long param);
    bool SpecialCharacter(std::string_view word);
    void SkipBinary(long long count);
    void Text(QChar c);
    bool ConsumeFallback();
    void Flush();
    void EndParagraph();

    const QByteArray& src_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    GroupState state_;
    std::vector<GroupState> stack_;
    int overflowDepth_ = 0;   // groups opened beyond MaxDepth, all skipped
    bool groupStart_ = false; // nothing read yet in the newest group
    int fallbackToSkip_ = 0;  // characters still to drop after a \uN
    QString run_;             // text not yet inserted, in runFormat_
    CharState runFormat_;
};

void Reader::Run() {
    // Everything before the first brace is ignored.
    pos_ = src_.indexOf('{'); // the caller made sure that there is one
    while (pos_ < src_.size()) {
        const char c = src_[pos_];
        if (c == '{') {
            ++pos_;
            OpenGroup();
        } else if (c == '}') {
            ++pos_;
            // Closing the outermost group ends the reading, so bytes after it are ignored.
            if (!CloseGroup()) break;
        } else if (c == '\\') {
            ReadControl();
            // Any token other than a brace ends the group's start, so \* and destination names
            // count only as the first token of a group.
            groupStart_ = false;
        } else {
            ++pos_;
            groupStart_ = false;
            if (c == '\r' || c == '\n') continue; // line breaks of the file are not text
            // While a Unicode fallback is pending, each plain byte uses up one fallback character
            // instead of becoming text.
            if (!ConsumeFallback()) Text(FromCp1252(static_cast<unsigned char>(c)));
        }
    }
    Flush();
    // The last paragraph usually has no closing \par, so its format is applied to the final block
    // here.
    cursor_.setBlockFormat(ToBlockFormat(state_.para));
}

void Reader::OpenGroup() {
    fallbackToSkip_ = 0;
    // Past MaxDepth, groups are only counted and never pushed. While overflowDepth_ is above zero,
    // text and paragraph ends are ignored.
    if (overflowDepth_ > 0 || static_cast<int>(stack_.size()) >= MaxDepth) {
        ++overflowDepth_;
        return;
    }
    stack_.push_back(state_);
    groupStart_ = true;
}

// After the pop, an empty stack means the group just closed was the outermost one, opened by Run's
// first brace. Run then stops because the result is false.
bool Reader::CloseGroup() {
    fallbackToSkip_ = 0;
    groupStart_ = false;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return true;
    }
    if (stack_.empty()) return false;
    state_ = stack_.back();
    stack_.pop_back();
    return !stack_.empty();
}

void Reader::ReadControl() {
    ++pos_; // the backslash
    if (pos_ >= src_.size()) return;
    const char c = src_[pos_];
    if (!IsLetter(c)) {
        ++pos_;
        if (c == '\'') {
            // If the first hex digit is bad, only the backslash and quote are used up, and the bad
            // character is read next as ordinary text.
            const int hi = pos_ < src_.size() ? HexValue(src_[pos_]) : -1;
            if (hi < 0) return;
            // If the second digit is bad, the first digit is dropped along with the escape, and
            // the bad character is read next as text.
            const int lo = ++pos_ < src_.size() ? HexValue(src_[pos_]) : -1;
            if (lo < 0) return; // a broken escape is dropped
            ++pos_;
            if (!ConsumeFallback()) Text(FromCp1252(static_cast<unsigned char>(hi * 16 + lo)));
        } else if (c == '*') {
            // \* marks the group as skipped only when it opens the group.
            if (groupStart_) state_.skip = true;
        } else if (c == '\\' || c == '{' || c == '}') {
            if (!ConsumeFallback()) Text(QChar(c));
        } else if (c == '\r' || c == '\n') {
            // A backslash followed by a line break of the file ends the paragraph.
            EndParagraph();
        } else if (!ConsumeFallback()) {
            if (c == '~')
                Text(QChar(0x00A0));
            else if (c == '_')
                Text(QChar(0x2011));
        }
        return;
    }
    const qsizetype start = pos_;
    // A word is at most 32 letters. Letters after that are not part of it and are read afterwards
    // as ordinary text.
    while (pos_ < src_.size() && IsLetter(src_[pos_]) && pos_ - start < 32)
        ++pos_;
    // The view points into src_, so it is valid only while the source array lives.
    const std::string_view word(src_.constData() + start, static_cast<size_t>(pos_ - start));
    bool negative = false;
    // A minus sign counts only when a digit follows it. Otherwise the minus is left in place and
    // read as text.
    if (pos_ + 1 < src_.size() && src_[pos_] == '-' && IsDigit(src_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    bool hasParam = false;
    long long param = 0;
    while (pos_ < src_.size() && IsDigit(src_[pos_])) {
        hasParam = true;
        if (param < ParamLimit) param = param * 10 + (src_[pos_] - '0');
        ++pos_;
    }
    if (negative) param = -param;
    // Only one blank is taken as the delimiter; a second blank is text.
    if (pos_ < src_.size() && src_[pos_] == ' ') ++pos_; // the delimiting blank
    ControlWord(word, hasParam, param);
}

void Reader::ControlWord(std::string_view word, bool hasParam, long long param) {
    // \bin is handled before the skip checks, because its raw bytes must be jumped over even
    // inside a skipped group.
    if (word == "bin") {
        SkipBinary(hasParam ? param : 0);
        return;
    }
    if (groupStart_ && IsSkippedDestination(word)) state_.skip = true;
    if (state_.skip || overflowDepth_ > 0) return;
    if (word == "u") {
        const long long code = param < 0 ? param + 65536 : param;
        if (hasParam && code >= 0 && code <= 0xFFFF) Text(QChar(static_cast<char16_t>(code)));
        fallbackToSkip_ = state_.unicodeSkip;
        return;
    }
    if (ConsumeFallback()) return;
    if (word == "uc") {
        if (hasParam && param >= 0 && param <= 16) state_.unicodeSkip = static_cast<int>(param);
        return;
    }
    // \b and \b1 switch the property on; \b0 switches it off.
    const bool on = !hasParam || param != 0;
    if (ToggleOrFormat(word, on, hasParam, param)) return;
    if (ParagraphWord(word, hasParam, param)) return;
    SpecialCharacter(word);
}

bool Reader::ToggleOrFormat(std::string_view word, bool on, bool hasParam, long long param) {
    CharState& s = state_.chars;
    if (word == "b")
        s.bold = on;
    else if (word == "i")
        s.italic = on;
    else if (word == "ul")
        s.underline = on;
    else if (word == "ulnone")
        s.underline = false;
    else if (word == "plain")
        s = CharState{};
    else if (word == "fs") {
        // Sizes outside 0 to MaxSizeHalfPoints are ignored, and \fs0 returns to the document's
        // default size.
        if (hasParam && param >= 0 && param <= MaxSizeHalfPoints)
            s.sizeHalfPoints = static_cast<int>(param);
    } else
        return false;
    return true;
}

bool Reader::ParagraphWord(std::string_view word, bool hasParam, long long param) {
    ParaState& p = state_.para;
    // A missing parameter, or one of 22 inches (31680 twips) or more either way, becomes 0.
    const int twips = hasParam && param > -31680 && param < 31680 ? static_cast<int>(param) : 0;
    if (word == "par" || word == "page" || word == "sect")
        EndParagraph();
    else if (word == "pard")
        p = ParaState{};
    else if (word == "ql")
        p.alignment = Qt::AlignLeft;
    else if (word == "qc")
        p.alignment = Qt::AlignHCenter;
    else if (word == "qr")
        p.alignment = Qt::AlignRight;
    else if (word == "qj")
        p.alignment = Qt::AlignJustify;
    else if (word == "li")
        p.leftTwips = twips;
    else if (word == "fi")
        p.firstLineTwips = twips;
    else if (word == "sb")
        p.beforeTwips = twips > 0 ? twips : 0;
    else if (word == "sa")
        p.afterTwips = twips > 0 ? twips : 0;
    else if (word == "tx") {
        // Only the first 16 stops of a paragraph are kept; \pard clears them.
        if (p.tabCount < static_cast<int>(p.tabTwips.size())) p.tabTwips[p.tabCount++] = twips;
    } else
        return false;
    return true;
}

bool Reader::SpecialCharacter(std::string_view word) {
    char16_t c = 0;
    if (word == "line")
        c = 0x2028; // a line break inside the paragraph
    else if (word == "tab")
        c = '\t';
    else if (word == "emdash")
        c = 0x2014;
    else if (word == "endash")
        c = 0x2013;
    else if (word == "bullet")
        c = 0x2022;
    else if (word == "lquote")
        c = 0x2018;
    else if (word == "rquote")
        c = 0x2019;
    else if (word == "ldblquote")
        c = 0x201C;
    else if (word == "rdblquote")
        c = 0x201D;
    else if (word == "emspace")
        c = 0x2003;
    else if (word == "enspace")
        c = 0x2002;
    else
        return false;
    Text(QChar(c));
    return true;
}

void Reader::SkipBinary(long long count) {
    const qsizetype left = src_.size() - pos_;
    // The jump is clamped to the bytes left, so a count that is too large ends the input and a
    // negative count moves nothing.
    pos_ += count <= 0 ? 0 : (count >= left ? left : static_cast<qsizetype>(count));
}

// The characters after \uN stand in for readers without Unicode; drop them.
bool Reader::ConsumeFallback() {
    if (fallbackToSkip_ <= 0) return false;
    --fallbackToSkip_;
    return true;
}

void Reader::Text(QChar c) {
    // Text in skipped destinations or past MaxDepth is dropped.
    if (state_.skip || overflowDepth_ > 0) return;
    if (!(state_.chars == runFormat_)) {
        Flush();
        runFormat_ = state_.chars;
    }
    run_.append(c);
}

void Reader::Flush() {
    if (run_.isEmpty()) return;
    // The run is inserted with the format it was gathered in. That is not always the current
    // state, because Text flushes before switching formats.
    cursor_.insertText(run_, ToCharFormat(runFormat_));
    run_.clear();
}

void Reader::EndParagraph() {
    if (state_.skip || overflowDepth_ > 0) return;
    Flush();
    // The current paragraph state is put on the block just finished. The new block inherits it
    // until its own paragraph ends or Run finishes.
    cursor_.setBlockFormat(ToBlockFormat(state_.para));
    cursor_.insertBlock();
}

QString PlainCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r') text.append(FromCp1252(static_cast<unsigned char>(c)));
    return text;
}

bool LooksLikeRtf(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // Leading blanks and line breaks are allowed. mid returns fewer than 5 bytes on short input,
    // and then the comparison fails.
    return bytes.mid(i, 5) == "{\\rtf";
}

} // namespace

bool ParseRichText(const QByteArray& rtf, QTextDocument& doc) {
    if (!LooksLikeRtf(rtf)) return false;
    // The document is cleared only after the check, so a false result leaves it untouched.
    doc.clear();
    Reader(rtf, doc).Run();
    return true;
}

bool LoadRichTextFile(const QString& path, QTextDocument& doc) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // A read error returns false before the document is changed.
    if (file.error() != QFileDevice::NoError) return false;
    // A file that is not rich text is shown as it is, as a plain text.
    if (!ParseRichText(bytes, doc)) doc.setPlainText(PlainCp1252(bytes));
    return true;
}
