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

void UseLanguage(bool english) {
    SetEnglishActive(english);
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Danish, QLocale::Denmark));
}

const QString BadEN = QStringLiteral("   Invalid character(s): String is not a valid number!   ");
const QString BadDK =
    QStringLiteral("   Ugyldig(e) tegn: Det indtastede er ikke et gyldigt tal!   ");

} // namespace

class InputChecksTest : public QObject {
    Q_OBJECT
  private:
    RecorderSink rec;

  private slots:
    void init() {
        zelvo::ResetModelState();
        rec.entries.clear();
    }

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
        QCOMPARE(CheckInteger(text, &v), ok);
        QCOMPARE(v, ok ? value : -99);
        // The integer message carries no quoted text.
        QCOMPARE(rec.Texts(), ok ? QStringList() : QStringList{english ? BadEN : BadDK});
    }

    void ranges_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        const QString none;
        const QString en1 = "   The value entered (";
        const QString en2 = ") is out or range!   \r\n   The valid range is: ";
        const QString dk1 = "   Den indtastede værdi (";
        const QString dk2 =
            ") er uden for det tilladte interval!   \r\n   Det tilladte interval er: ";
        QTest::newRow("height low bound") << true << 7 << "6" << true << none;
        QTest::newRow("height high bound") << true << 7 << "50" << true << none;
        QTest::newRow("height below")
            << true << 7 << "5.9" << false << en1 + "5.9" + en2 + "6 - 50   ";
        QTest::newRow("site class zero") << true << 6 << "0" << true << none;
        QTest::newRow("a0 below dk")
            << false << 10 << "0,0009" << false << dk1 + "0,0009" + dk2 + "0,001 - 1,5   ";
        QTest::newRow("a0 above en")
            << true << 10 << "1.6" << false << en1 + "1.6" + en2 + "0.001 - 1.5   ";
        QTest::newRow("g correction dk")
            << false << 12 << "2,01" << false << dk1 + "2,01" + dk2 + "0,5 - 2   ";
        QTest::newRow("soil") << true << 11 << "100" << true << none;
        QTest::newRow("age above")
            << true << 9 << "221" << false << en1 + "221" + en2 + "15 - 220   ";
        QTest::newRow("mode") << true << 15 << "0.79" << false
                              << en1 + "0.79" + en2 + "0.8 - 1.2   ";
        // Start age 20 and end age 80 set in ranges() below.
        QTest::newRow("start age") << true << 1 << "80" << false << en1 + "80" + en2 + "16 - 79   ";
        QTest::newRow("end age") << true << 2 << "20" << false << en1 + "20" + en2 + "21 - 250   ";
        QTest::newRow("first thinning") << true << 4 << "60" << true << none;
        QTest::newRow("last thinning")
            << true << 5 << "30" << false << en1 + "30" + en2 + "31 - 250   ";
        QTest::newRow("unknown code") << true << 99 << "-1000001" << false
                                      << en1 + "-1000001" + en2 + "-1000000 - 1000000   ";
        QTest::newRow("not a number") << true << 7 << "x" << false << BadEN;
    }
    void ranges() {
        QFETCH(bool, english);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        UseLanguage(english);
        zelvo::TableStartAge = 20;
        zelvo::TableEndAge = 80;
        zelvo::ThinStartAge = 30;
        zelvo::ThinEndAge = 70;
        double v = -99;
        QCOMPARE(CheckRange(RangeCode(code), text, &v), ok);
        if (!ok) QCOMPARE(v, -99.0);
        QCOMPARE(rec.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The bounds that depend on the settings are read when the check runs.
    void rangesFollowSettings() {
        UseLanguage(true);
        zelvo::TableEndAge = 100;
        QVERIFY(CheckRange(RangeCode::TableStartAge, "99"));
        zelvo::TableEndAge = 99;
        QVERIFY(!CheckRange(RangeCode::TableStartAge, "99"));
        QCOMPARE(RangeOf(RangeCode::InitialHeight).min, zelvo::VarMin(zelvo::vHD1));
        QCOMPARE(RangeOf(RangeCode::InitialSpacing).max, zelvo::VarMax(zelvo::vRS1));
    }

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
        QVERIFY(CheckRangeA(RangeCode::StandHeight, "49.5", true, &v));
        QCOMPARE(v, 49.5);
        QVERIFY(!CheckRangeA(RangeCode::StandHeight, "50.5", true));
        QVERIFY(rec.Texts().value(0).startsWith("   A value entered or derived (50.5) is out"));
    }

    void digits() {
        for (const char* yes : {"0", "5", "9"})
            QVERIFY(CharIsNumber(yes));
        for (const char* no : {"a", "/", ":", " ", "", "12", ","})
            QVERIFY(!CharIsNumber(no));
        QVERIFY(CharIsNumber(QChar('7')));
        QVERIFY(!CharIsNumber(QChar(0x0663))); // an Arabic-Indic digit is not one of the ten
    }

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
