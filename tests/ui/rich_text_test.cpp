// Tests of the rich-text reader used for the quick guide and the description
// template.
#include "support/ui_test_support.h"

#include "controls/rich_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <vector>

namespace {

// Builds the path of a shipped data file from the ZELVO_DATA_DIR compile-time prefix, so the tests
// read the same guides and templates that ship with the program.
QString DataFile(const QString& name) {
    return QStringLiteral(ZELVO_DATA_DIR "/") + name;
}

struct Run {
    QString text;
    bool bold;
    bool italic;
    // A run is one QTextFragment, the longest stretch of a block that shares one character format,
    // so a change of bold, italic or size starts a new run.
    double points; // 0 when the run keeps the document's default size
};

// Flattens every block's fragments into one list in document order; block boundaries are not
// recorded, so runs from different paragraphs sit side by side.
std::vector<Run> Runs(const QTextDocument& doc) {
    std::vector<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            runs.push_back({f.text(), c.fontWeight() >= QFont::Bold, c.fontItalic(),
                            c.hasProperty(QTextFormat::FontPointSize) ? c.fontPointSize() : 0.0});
        }
    return runs;
}

// Returns one string per paragraph, which is how the tests check where paragraph breaks fell.
QStringList Blocks(const QTextDocument& doc) {
    QStringList blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks;
}

// A rejected input gives the "<not rich text>" marker rather than an empty string, so a test can
// tell a refusal from a document with no text. toRawText keeps U+2028 line separators, which
// toPlainText would turn into newlines.
QString Parsed(const QByteArray& rtf) {
    QTextDocument doc;
    if (!ParseRichText(rtf, doc)) return "<not rich text>";
    return doc.toRawText();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Succeeds only if the file opens and every byte is written; a short write counts as a
    // failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class RichTextTest : public QObject {
    Q_OBJECT
  private slots:
    void paragraphs();
    void characterRuns();
    void text_data();
    void text();
    void malformedInputEndsQuietly_data();
    void malformedInputEndsQuietly();
    void notRichTextLeavesDocumentAlone();
    void loadFile();
    void shippedGuides_data();
    void shippedGuides();
    void shippedTemplatesMatchBuiltInText_data();
    void shippedTemplatesMatchBuiltInText();
};

void RichTextTest::paragraphs() {
    QTextDocument doc;
    // \qc centres the paragraph being read and stays in force across \par until \pard resets the
    // paragraph format; the \r\n between paragraphs is not text.
    QVERIFY(ParseRichText("{\\rtf1\\ansi\\qc one\\par\r\ntwo\\par\\pard three}", doc));
    QCOMPARE(Blocks(doc), QStringList({"one", "two", "three"}));
    QCOMPARE(doc.begin().blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(doc.begin().next().blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(doc.lastBlock().blockFormat().alignment(), Qt::AlignLeft);
}

void RichTextTest::characterRuns() {
    QTextDocument doc;
    // Closing a group restores the format that held before it, so "d" loses bold and italic. \fs
    // counts half-points, so \fs40 gives 20 points, and \plain resets size as well as style, which
    // is why "g" goes back to 0.
    QVERIFY(ParseRichText("{\\rtf1 a{\\b b{\\i c}}\\fs40 d\\b e\\b0\\i f\\plain g}", doc));
    const std::vector<Run> runs = Runs(doc);
    struct Expected {
        const char* text;
        bool bold, italic;
        double points;
    };
    const Expected expected[] = {{"a", false, false, 0}, {"b", true, false, 0},
                                 {"c", true, true, 0},   {"d", false, false, 20},
                                 {"e", true, false, 20}, {"f", false, true, 20},
                                 {"g", false, false, 0}};
    QCOMPARE(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        QCOMPARE(runs[i].text, QString(expected[i].text));
        QCOMPARE(runs[i].bold, expected[i].bold);
        QCOMPARE(runs[i].italic, expected[i].italic);
        QCOMPARE(runs[i].points, expected[i].points);
    }
}

void RichTextTest::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    const QString aeoeaa = QString::fromUtf8("æøå");
    // Hex escapes are accepted with lower and upper case digits alike and read as Windows-1252.
    QTest::newRow("cp1252 escapes") << QByteArray("{\\rtf1\\ansi \\'e6\\'f8\\'E5}") << aeoeaa;
    // These bytes lie where Windows-1252 differs from Latin-1, so a reader that took them as
    // Latin-1 would fail this row.
    QTest::newRow("cp1252 high range")
        << QByteArray("{\\rtf1 \\'80 \\'96 \\'93x\\'94}") << QString::fromUtf8("€ – “x”");
    QTest::newRow("raw cp1252 bytes") << QByteArray("{\\rtf1 \xe6\xf8\xe5}") << aeoeaa;
    QTest::newRow("unicode, one fallback")
        << QByteArray("{\\rtf1\\uc1 \\u230?\\u248?\\u229?}") << aeoeaa;
    QTest::newRow("unicode, escaped fallback")
        << QByteArray("{\\rtf1 \\u230\\'e6\\u248\\'f8\\u229\\'e5}") << aeoeaa;
    QTest::newRow("unicode, two fallbacks in a group")
        << QByteArray("{\\rtf1 {\\uc2 \\u230??}\\u248?\\u229?}") << aeoeaa;
    QTest::newRow("unicode, no fallback")
        << QByteArray("{\\rtf1\\uc0 \\u230 x}") << QString::fromUtf8("æx");
    // Negative values are taken as 16-bit by adding 65536: -10179 becomes 55357 and -8704 becomes
    // 56832, a high and a low surrogate that join into one character outside the basic plane.
    QTest::newRow("unicode, negative numbers")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("escaped characters")
        << QByteArray("{\\rtf1 a\\\\b\\{c\\}}") << QString("a\\b{c}");
    // \line must become U+2028, a line break inside the paragraph, and not a new block; Parsed
    // keeps it visible by using toRawText.
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}")
                                  << QString("a") + QChar(0x2028) + "b\tc";
    QTest::newRow("known destinations skipped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}text}")
        << QString("text");
    // \* marks a destination to drop when its name is unknown, and everything nested in it goes
    // too, bold group included.
    QTest::newRow("unknown starred destination skipped")
        << QByteArray("{\\rtf1 a{\\*\\unknown b{\\b c}}d{\\*\\generator x;}e}") << QString("ade");
    QTest::newRow("unknown control words ignored")
        << QByteArray("{\\rtf1\\viewkind4\\deflang1030\\cf1\\highlight2 x}") << QString("x");
    QTest::newRow("text after the document ignored")
        << QByteArray("{\\rtf1 in}out") << QString("in");
    // After \bin3 the space only ends the control word, then exactly three bytes, "{}\", are
    // skipped unread, so the following "b" is plain text and not a control word.
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a\\bin3 {}\\b}") << QString("ab");
    // White space before the opening brace is allowed; any other leading text makes the input
    // plain, as the next test shows.
    QTest::newRow("leading white space") << QByteArray(" \r\n{\\rtf1 x}") << QString("x");
}

void RichTextTest::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(Parsed(rtf), expected);
}

void RichTextTest::malformedInputEndsQuietly_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // Each row gives the input, the text it must yield, and whether that text is checked at all.
    QTest::addColumn<bool>("checkText"); // false: only that reading ends
    QByteArray noise("{\\rtf1 ");
    quint32 x = 12345;
    // A fixed-seed linear congruential generator takes the top byte of each step, so the 20000
    // bytes of noise are the same on every run.
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        noise.append(static_cast<char>(x >> 24));
    }
    QTest::newRow("missing closing brace")
        << QByteArray("{\\rtf1 a{\\b b") << QString("ab") << true;
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}}b") << QString("a") << true;
    // A hundred thousand open groups must not exhaust the stack; the expected "ab" shows the "x"
    // at that depth is dropped while the text around it is kept.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 a") + QByteArray(100000, '{') + "x" +
                                         QByteArray(100000, '}') + "b}"
                                  << QString("ab") << true;
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << QString("a") << true;
    QTest::newRow("hex escape cut short") << QByteArray("{\\rtf1 a\\'e") << QString("a") << true;
    // An escape with no hex digits is dropped and the letters after it are read as text.
    QTest::newRow("hex escape not hex") << QByteArray("{\\rtf1 a\\'zz}") << QString("azz") << true;
    QTest::newRow("unicode without number") << QByteArray("{\\rtf1 \\u x}") << QString("") << true;
    QTest::newRow("huge parameters")
        << QByteArray("{\\rtf1\\fs999999999999999999999\\uc99999999999 \\u99999999 ?x}")
        << QString("x") << true;
    QTest::newRow("binary longer than input")
        << QByteArray("{\\rtf1 a\\bin999999 b}") << QString("a") << true;
    QTest::newRow("negative binary length")
        << QByteArray("{\\rtf1 a\\bin-5 b}") << QString("ab") << true;
    // The expected text shows that 32 letters are taken as the control word and the remaining 468
    // are read as ordinary text.
    QTest::newRow("overlong control word")
        << QByteArray("{\\rtf1 \\") + QByteArray(500, 'q') + " x}"
        << QString(468, QChar('q')) + " x" << true;
    // Random bytes have no known text, so this row only checks that reading finishes without
    // crashing or hanging.
    QTest::newRow("noise") << noise << QString() << false;
}

void RichTextTest::malformedInputEndsQuietly() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QFETCH(bool, checkText);
    const QString text = Parsed(rtf);
    if (checkText) QCOMPARE(text, expected);
}

void RichTextTest::notRichTextLeavesDocumentAlone() {
    QTextDocument doc;
    doc.setPlainText("before");
    // Input must begin with the rich-text header; text before it, or an empty input, is refused.
    QVERIFY(!ParseRichText("plain text {\\rtf1 x}", doc));
    QVERIFY(!ParseRichText("", doc));
    // A refused input must leave the target document exactly as it was.
    QCOMPARE(doc.toPlainText(), QString("before"));
}

void RichTextTest::loadFile() {
    QTemporaryDir dir;
    QTextDocument doc;
    doc.setPlainText("before");
    // A missing file and a folder both fail without touching the document.
    QVERIFY(!LoadRichTextFile(dir.filePath("missing.rtf"), doc));
    QVERIFY(!LoadRichTextFile(dir.path(), doc)); // a folder cannot be read as a file
    QCOMPARE(doc.toPlainText(), QString("before"));

    // A file without the rich-text header is still loaded, as plain text: the raw bytes are read
    // as Windows-1252 and \r\n becomes one line break.
    QVERIFY(WriteAll(dir.filePath("plain.rtf"), "Just text, \xe6\xf8\xe5\r\nline two"));
    QVERIFY(LoadRichTextFile(dir.filePath("plain.rtf"), doc));
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("Just text, æøå\nline two"));

    QVERIFY(WriteAll(dir.filePath("rich.rtf"), "{\\rtf1 {\\b T\\'e6st}\\par next}"));
    QVERIFY(LoadRichTextFile(dir.filePath("rich.rtf"), doc));
    QCOMPARE(Blocks(doc), QStringList({QString::fromUtf8("Tæst"), "next"}));
}

void RichTextTest::shippedGuides_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("English") << "RavEzInfUK.rtf"
                             << QStringList({"quick guide", "Tree species and site",
                                             "Thinning preset", "dominant height", "D2/D1",
                                             "Growth and yield table", ".zelvo", "semicolons",
                                             "Danish and English"});
    QTest::newRow("Danish") << "RavEzInfDK.rtf"
                            << QString::fromUtf8(
                                   "vejledning|Træart og bonitet|Hugstforvalg|overhøjde|D2/D1|"
                                   "Tabellarisk oversigt|.zelvo|semikolon|dansk og engelsk|"
                                   "Åben oversigt|ædelgran")
                                   .split('|');
}

void RichTextTest::shippedGuides() {
    QFETCH(QString, file);
    QFETCH(QStringList, words);
    QTextDocument doc;
    QVERIFY(LoadRichTextFile(DataFile(file), doc));
    const QString text = doc.toPlainText();
    for (const QString& word : words)
        QVERIFY2(text.contains(word, Qt::CaseInsensitive), qPrintable(word));
    // A backslash left in the text would mean a control word leaked through, and U+FFFD would mean
    // bytes were decoded wrongly.
    QVERIFY(!text.contains('\\'));
    QVERIFY(!text.contains(QChar(0xFFFD)));
    QVERIFY(doc.blockCount() > 30);
    // Headings are bold and larger than the body text.
    const std::vector<Run> runs = Runs(doc);
    // The guide opens with a heading, so the first run must be bold and larger than 10 points.
    QVERIFY(runs.front().bold && runs.front().points > 10);
}

void RichTextTest::shippedTemplatesMatchBuiltInText_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << "RavEzDesUK.rtf"
                             << "ZELVO\n\nGrowth and yield table\n\nby \n\nDate: \n\nLocality: "
                                "\n\nSpecies: \n\nStand type: \n\nSilvicultural objective: "
                                "\n\nAssumptions: \n\nTreatment: \n\nDetailed description: \n";
    QTest::newRow("Danish") << "RavEzDesDK.rtf"
                            << QString::fromUtf8(
                                   "ZELVO\n\nProduktionsoversigt\n\naf \n\nDato: \n\nLokalitet: "
                                   "\n\nTræart: \n\nBevoksningstype: \n\nDyrkningsmål: "
                                   "\n\nForudsætninger: \n\nBehandling: \n\nDetaljeret "
                                   "beskrivelse: \n");
}

// The template files are the rich-text form of the built-in template: the
// same lines, with the headings in bold.
void RichTextTest::shippedTemplatesMatchBuiltInText() {
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(LoadRichTextFile(DataFile(file), doc));
    QCOMPARE(doc.toPlainText(), expected);
    const std::vector<Run> runs = Runs(doc);
    // The first line of the template is the bold title.
    QVERIFY(runs.front().text == "ZELVO" && runs.front().bold);
    // Because the last run is not bold, text typed at the end of the template starts plain.
    QVERIFY(!runs.back().bold); // typing after the last heading is plain
}

ZELVO_TEST_MAIN(RichTextTest)
#include "rich_text_test.moc"
