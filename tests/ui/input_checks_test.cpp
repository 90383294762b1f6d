// Zelvo: the shared number and range checks in a Danish and an English locale.
#include "support/ui_test_support.h"

#include "controls/input_checks.h"
#include "controls/messages.h"
#include "controls/texts.h"
#include "engine/model_state.h"

#include <QLocale>
#include <QStringList>
#include <QtTest>

namespace {

// Sets the language flag and the default locale together, because parsing follows the locale while
// the message texts follow the flag. The Danish locale reads a comma as the decimal sign and a
// point as a group separator, which is why "12,5" passes and "12.5" fails there.
void UseLanguage(bool english) {
    SetEnglishActive(english);
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Danish, QLocale::Denmark));
}

// The not-a-number text. A float refusal adds two blanks and the quoted input, as in BadEN + "
// \"1,5\"". An integer refusal and the range checks use it with nothing added.
const QString BadEN = QStringLiteral("   Invalid character(s): String is not a valid number!   ");
const QString BadDK =
    QStringLiteral("   Ugyldig(e) tegn: Det indtastede er ikke et gyldigt tal!   ");

} // namespace

// Every slot works on the global model state and on the messages gathered by rec, so each case
// depends on init clearing both first.
class InputChecksTest : public QObject {
    Q_OBJECT
  private:
    // Collects the messages the checks report. Tests compare rec.Texts() with the one expected
    // message, or with an empty list when the input is accepted.
    RecorderSink rec;

  private slots:
    // Runs before every test function and every data row. It resets the model state so that the
    // ages set in ranges() do not carry over into later cases, and it empties the message list.
    void init() {
        zelvo::ResetModelState();
        rec.entries.clear();
    }

    // The english column picks the locale through UseLanguage. The English rows show that leading
    // and trailing blanks and exponents are accepted, while a comma, an empty string and an
    // overflow such as "1e999" are refused. The Danish rows refuse "1.000", so group separators
    // are not accepted either.
    void floats_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("en point") << true << "12.5" << true << 12.5 << none;
        QTest::newRow("en blanks") << true << "  7 " << true << 7.0 << none;
        QTest::newRow("en exponent") << true << "1e3" << true << 1000.0 << none;
        QTest::newRow("en negative") << true << "-0.25" << true << -0.25 << none;
        QTest::newRow("en comma") << true << "1,5" << false << 0.0 << BadEN + "  \"1,5\"";
        QTest::newRow("en letters") << true << "abc" << false << 0.0 << BadEN + "  \"abc\"";
        QTest::newRow("en empty") << true << "" << false << 0.0 << BadEN + "  \"\"";
        QTest::newRow("en overflow") << true << "1e999" << false << 0.0 << BadEN + "  \"1e999\"";
        QTest::newRow("dk comma") << false << "12,5" << true << 12.5 << none;
        QTest::newRow("dk point") << false << "12.5" << false << 0.0 << BadDK + "  \"12.5\"";
        QTest::newRow("dk group") << false << "1.000" << false << 0.0 << BadDK + "  \"1.000\"";
        QTest::newRow("dk trailing") << false << "3,2x" << false << 0.0 << BadDK + "  \"3,2x\"";
    }
    void floats() {
        QFETCH(bool, english);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QFETCH(QString, message);
        UseLanguage(english);
        // The -99 marker shows whether a failed check wrote to v; on success v must hold the
        // parsed value instead.
        double v = -99;
        QCOMPARE(CheckFloat(text, &v), ok);
        QCOMPARE(v, ok ? value : -99.0); // nothing stored on failure
        QCOMPARE(rec.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void integers_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("en plain") << true << "50" << true << 50;
        QTest::newRow("en blanks") << true << " 42 " << true << 42;
        QTest::newRow("en fraction") << true << "50.5" << false << 0;
        QTest::newRow("en empty") << true << "" << false << 0;
        QTest::newRow("dk plain") << false << "120" << true << 120;
        QTest::newRow("dk fraction") << false << "12,0" << false << 0;
        QTest::newRow("dk group") << false << "1.000" << false << 0;
    }
    void integers() {
        QFETCH(bool, english);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        UseLanguage(english);
        int v = -99;
        // Both "50.5" and "12,0" fail, so an integer must contain no decimal sign, even when the
        // fraction is zero.
        QCOMPARE(CheckInteger(text, &v), ok);
        QCOMPARE(v, ok ? value : -99);
        // The integer message carries no quoted text.
        QCOMPARE(rec.Texts(), ok ? QStringList() : QStringList{english ? BadEN : BadDK});
    }

    // Every range code at its bounds and one step outside them, the table's
    // ages set as in ranges() below; a refusal names the bounds in the
    // language of the moment. Codes 16 to 20 are the checks of the initial
    // state and speak of a value entered or derived.
    void ranges_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        // low and high are the accepted bounds, and below and above lie one step outside them. The
        // bounds strings are the range as the refusal prints it, with a comma as the decimal sign
        // in Danish, for example "0,001 - 1,5" for code 10.
        struct Edge {
            int code;
            const char *low, *below, *high, *above, *boundsEN, *boundsDK;
        };
        // Start age 20, end age 80, first thinning 30, last thinning 70.
        const Edge edges[] = {
            {1, "16", "15", "79", "80", "16 - 79", "16 - 79"},
            {2, "21", "20", "250", "251", "21 - 250", "21 - 250"},
            {3, "1", "0", "200", "201", "1 - 200", "1 - 200"},
            {4, "16", "15", "69", "70", "16 - 69", "16 - 69"},
            {5, "31", "30", "250", "251", "31 - 250", "31 - 250"},
            {6, "0", "-0.1", "8", "8.1", "0 - 8", "0 - 8"},
            {7, "6", "5.9", "50", "50.1", "6 - 50", "6 - 50"},
            {8, "2", "1.9", "40", "40.1", "2 - 40", "2 - 40"},
            {9, "15", "14", "220", "221", "15 - 220", "15 - 220"},
            {10, "0.001", "0.0009", "1.5", "1.501", "0.001 - 1.5", "0,001 - 1,5"},
            {11, "0", "-0.01", "100", "100.01", "0 - 100", "0 - 100"},
            {12, "0.5", "0.49", "2", "2.01", "0.5 - 2", "0,5 - 2"},
            {13, "10", "9.9", "60", "60.1", "10 - 60", "10 - 60"},
            {14, "10", "9.9", "50", "50.1", "10 - 50", "10 - 50"},
            {15, "0.8", "0.79", "1.2", "1.21", "0.8 - 1.2", "0,8 - 1,2"},
            {16, "1.3", "1.29", "55", "55.1", "1.3 - 55", "1,3 - 55"},
            {17, "1", "0.9", "200", "200.1", "1 - 200", "1 - 200"},
            {18, "0", "-1", "25000", "25001", "0 - 25000", "0 - 25000"},
            {19, "0", "-0.1", "100", "100.1", "0 - 100", "0 - 100"},
            {20, "5", "4.9", "200", "200.1", "5 - 200", "5 - 200"},
            {99, "-1000000", "-1000001", "1000000", "1000001", "-1000000 - 1000000",
             "-1000000 - 1000000"},
        };
        // Each code gives five rows: the low bound and below it in English, the high bound and
        // above it in Danish, and above it again in English. This checks both bounds and both
        // message languages for every code.
        for (const Edge& e : edges) {
            // Codes 16 to 20 go through CheckRangeA and use the "entered or derived" opening of
            // the message.
            const bool derived = e.code >= 16 && e.code <= 20;
            // Builds the expected refusal. For Danish the input swaps '.' for ',' here and in the
            // row text, so code 10's "1.501" is typed and quoted as "1,501".
            auto refusal = [&](bool english, const char* text) {
                const QString entered = english ? QString::fromLatin1(text)
                                                : QString::fromLatin1(text).replace('.', ',');
                const QString head = english ? (derived ? "   A value entered or derived ("
                                                        : "   The value entered (")
                                             : (derived ? "   En indtastet eller afledt værdi ("
                                                        : "   Den indtastede værdi (");
                // The "\r\n" splits the message into two lines: the refused value, then the valid
                // range.
                const QString tail =
                    english ? ") is out or range!   \r\n   The valid range is: "
                            : ") er uden for det tilladte interval!   \r\n   Det tilladte interval "
                              "er: ";
                return head + entered + tail + (english ? e.boundsEN : e.boundsDK) + "   ";
            };
            auto row = [&](const char* what, bool english, const char* text, bool ok) {
                const QString entered = english ? QString::fromLatin1(text)
                                                : QString::fromLatin1(text).replace('.', ',');
                // Row names look like "code 10 above dk", which keeps them unique across codes,
                // cases and languages.
                QTest::addRow("code %d %s %s", e.code, what, english ? "en" : "dk")
                    << english << e.code << entered << ok
                    << (ok ? QString() : refusal(english, text));
            };
            row("low bound", true, e.low, true);
            row("below", true, e.below, false);
            row("high bound", false, e.high, true);
            row("above", false, e.above, false);
            row("above", true, e.above, false);
        }
        // When the input is not a number, the range check reports the bare not-a-number text,
        // without the quoted input that CheckFloat adds.
        QTest::newRow("not a number")
            << true << 7 << "x" << false
            << "   Invalid character(s): String is not a valid number!   ";
    }
    void ranges() {
        QFETCH(bool, english);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        UseLanguage(english);
        // These ages set the bounds of codes 1, 2, 4 and 5, as the edges show. The end age 80
        // gives code 1 the top 79, start age 20 gives code 2 the floor 21, last thinning 70 gives
        // code 4 the top 69, and first thinning 30 gives code 5 the floor 31.
        zelvo::TableStartAge = 20;
        zelvo::TableEndAge = 80;
        zelvo::ThinStartAge = 30;
        zelvo::ThinEndAge = 70;
        double v = -99;
        const bool derived = code >= 16 && code <= 20;
        // Passing true asks CheckRangeA to report its refusal; rangeA() shows that false refuses
        // without a message.
        QCOMPARE(derived ? CheckRangeA(RangeCode(code), text, true, &v)
                         : CheckRange(RangeCode(code), text, &v),
                 ok);
        // Only failures are checked for an untouched v, because the ranges data carries no parsed
        // value.
        if (!ok) QCOMPARE(v, -99.0);
        QCOMPARE(rec.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The bounds that depend on the settings are read when the check runs.
    void rangesFollowSettings() {
        // The upper bound of TableStartAge is TableEndAge minus one, so "99" passes with an end
        // age of 100 and fails with 99. Changing the global between the two calls proves the bound
        // is read on each call.
        UseLanguage(true);
        zelvo::TableEndAge = 100;
        QVERIFY(CheckRange(RangeCode::TableStartAge, "99"));
        zelvo::TableEndAge = 99;
        QVERIFY(!CheckRange(RangeCode::TableStartAge, "99"));
    }

    // The same refused input, 51 against the range 6 - 50, records nothing when reporting is off
    // and the Danish derived message when it is on.
    void rangeA() {
        UseLanguage(false);
        QVERIFY(!CheckRangeA(RangeCode::StandHeight, "51", false));
        QVERIFY(rec.Texts().isEmpty());
        QVERIFY(!CheckRangeA(RangeCode::StandHeight, "51", true));
        QCOMPARE(rec.Texts(),
                 QStringList{"   En indtastet eller afledt værdi (51) er uden for det tilladte "
                             "interval!   \r\n   Det tilladte interval er: 6 - 50   "});
        UseLanguage(true);
        rec.entries.clear();
        double v = 0;
        // With the English locale active, the point is the decimal sign, so 49.5 is parsed, falls
        // within 6 - 50 and is stored.
        QVERIFY(CheckRangeA(RangeCode::StandHeight, "49.5", true, &v));
        QCOMPARE(v, 49.5);
        QVERIFY(!CheckRangeA(RangeCode::StandHeight, "50.5", true));
        QCOMPARE(rec.Texts(),
                 QStringList{"   A value entered or derived (50.5) is out or range!   \r\n"
                             "   The valid range is: 6 - 50   "});
    }

    // Only one of the ten ASCII digits counts. '/' and ':' sit just outside '0'..'9' in ASCII and
    // are refused, and so are an empty string and a two-digit string.
    void digits() {
        for (const char* yes : {"0", "5", "9"})
            QVERIFY(CharIsNumber(yes));
        for (const char* no : {"a", "/", ":", " ", "", "12", ","})
            QVERIFY(!CharIsNumber(no));
        QVERIFY(CharIsNumber(QChar('7')));
        QVERIFY(!CharIsNumber(QChar(0x0663))); // an Arabic-Indic digit is not one of the ten
    }

    // FormatFixed keeps the given number of decimals, and FormatGeneral drops trailing zeros. Both
    // use the locale's decimal sign and never group thousands, as "1234,5" and "1000000" show.
    void formats() {
        UseLanguage(false);
        QCOMPARE(FormatFixed(0.0253, 4), "0,0253");
        QCOMPARE(FormatFixed(1234.5, 1), "1234,5");
        QCOMPARE(FormatGeneral(8.9), "8,9");
        QCOMPARE(FormatGeneral(16.4), "16,4");
        QCOMPARE(FormatGeneral(0.001), "0,001");
        UseLanguage(true);
        QCOMPARE(FormatFixed(2.0, 2), "2.00");
        QCOMPARE(FormatGeneral(1000000), "1000000");
        QCOMPARE(FormatGeneral(0.99), "0.99");
    }
};

ZELVO_TEST_MAIN(InputChecksTest)
#include "input_checks_test.moc"
