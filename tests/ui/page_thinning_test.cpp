// Page 4: the thinning regime, the measure and its track bars, the first and
// last thinning, the age range and the constraints grid.
#include "support/ui_test_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/main_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <memory>

using namespace zelvo;

namespace {

// A window in English on page 4 with steps 1 to 6 done for the species.
struct Session : WindowSession {
    // Walks the window through the earlier pages for the given species, then opens the fourth tab.
    // The sink is emptied last, so no message from the walk reaches a test's checks.
    explicit Session(int species) {
        // Both the stored language flag and the menu handler are set, so the page texts begin in
        // English.
        SetEnglishActive(true);
        form->miEnglishClick();
        WalkPage3(*form, species);
        // Tab indices count from 0, so index 3 is page 4.
        Find<QTabWidget>(*form, "pcTabSheets")->setCurrentIndex(3);
        sink.entries.clear();
    }
    // The page is looked up by its object name on each call, so P() still works after a test has
    // switched tabs.
    TThinningPage& P() { return *Find<TThinningPage>(*form, "TabSheet4"); }
};

// Builds the out-of-range message word for word as the program shows it, in English or Danish,
// with three blanks around each half and CRLF between them. For example, RangeText("9.9", "10 -
// 60") gives "   The value entered (9.9) is out or range!   \r\n   The valid range is: 10 - 60
// ".
QString RangeText(const QString& text, const char* bounds, bool english = true) {
    return (english ? QStringLiteral("   The value entered (") + text +
                          QStringLiteral(") is out or range!   \r\n   The valid range is: ")
                    : QStringLiteral("   Den indtastede værdi (") + text +
                          QStringLiteral(") er uden for det tilladte interval!   \r\n"
                                         "   Det tilladte interval er: ")) +
           QLatin1String(bounds) + QStringLiteral("   ");
}

// These messages are compared whole, blanks included, so a single changed padding blank fails a
// test.
const QString InvalidEN =
    QStringLiteral("   Invalid character(s): String is not a valid number!   ");
const QString InvalidDK =
    QStringLiteral("   Ugyldig(e) tegn: Det indtastede er ikke et gyldigt tal!   ");
// Shown when a constraint's maximum does not exceed its minimum.
const QString MaxNotLargerEN =
    QStringLiteral("   One or more of the maximum values are not truely larger than the "
                   "corresponding minimum values!   ");
const QString MaxNotLargerDK =
    QStringLiteral("   En eller flere af de angivne maximumsværdier er ikke større end de "
                   "modsvarende minimumsværdier!   ");
// Headings of constraint row 4. The RS text stands there while the measure is basal area, and the
// G text while it is relative spacing.
const QString Row4RS = QStringLiteral(" Relative spacing after thinning (in per cent)");
const QString Row4G = QStringLiteral(" Target residual basal area after thinning (m2/ha)");

} // namespace

class PageThinningTest : public QObject {
    Q_OBJECT
  private slots:
    // Resets the default locale after each test, so a decimal comma left by a failed Danish step
    // cannot reach the next test.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void standardRegimes_data();
    void standardRegimes();
    void regimeItemsAlignTheirBasalAreas();
    void regimeFollowsSpecies();
    void typedResidualBasalArea_data();
    void typedResidualBasalArea();
    void measureSwitchKeepsTrackBarPositions();
    void fieldsMoveTrackBarsAndBarsOnlyWhenActive();
    void rejectedInputs_data();
    void rejectedInputs();
    void acceptedAges();
    void constraintsReadAndChecked();
    void constraintRowFourFollowsMeasure();
};

// Rows for species 0 and 3, each with the three regime items. The expected bar positions fit (G −
// 10) / 2.5 for the basal area, so 35 gives 10 and 45 gives 14. For the modes they fit (mode −
// 0.80) / 0.02, so 0.95 gives 7.5, shown as 7.
void PageThinningTest::standardRegimes_data() {
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("g");
    QTest::addColumn<QString>("modeStart");
    QTest::addColumn<QString>("modeEnd");
    QTest::addColumn<QList<int>>("positions"); // intensity, mode start, mode end
    QTest::newRow("beech light") << 0 << 0 << "35"
                                 << "0.85"
                                 << "0.95" << QList<int>{10, 2, 7};
    QTest::newRow("beech heavy") << 0 << 1 << "25"
                                 << "0.90"
                                 << "1.00" << QList<int>{6, 5, 10};
    QTest::newRow("beech very heavy") << 0 << 2 << "15"
                                      << "0.95"
                                      << "1.00" << QList<int>{2, 7, 10};
    QTest::newRow("spruce light") << 3 << 0 << "45"
                                  << "0.85"
                                  << "0.95" << QList<int>{14, 2, 7};
    QTest::newRow("spruce heavy") << 3 << 1 << "35"
                                  << "0.90"
                                  << "1.00" << QList<int>{10, 5, 10};
    QTest::newRow("spruce very heavy") << 3 << 2 << "25"
                                       << "0.95"
                                       << "1.00" << QList<int>{6, 7, 10};
}

// Choosing the standard regime (preset 0) enables the regime items. One click on an item must then
// fill the target field, both first/last fields and the two mode fields, write the matching
// globals, set the bars and enable the age range, all without a message.
void PageThinningTest::standardRegimes() {
    QFETCH(int, species);
    QFETCH(int, item);
    QFETCH(QString, g);
    QFETCH(QString, modeStart);
    QFETCH(QString, modeEnd);
    QFETCH(QList<int>, positions);
    Session s(species);
    QCOMPARE(int(CurSpecies), species);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    QVERIFY(Find<TRadioGroup>(s.P(), "rgTargetG")->isEnabled());
    ClickItem(Find<TRadioGroup>(s.P(), "rgTargetG"), item);
    QCOMPARE(Find<TEdit>(s.P(), "edtTargetG")->text(), g);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), g);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIend")->text(), g);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMstart")->text(), modeStart);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), modeEnd);
    QCOMPARE(GTargetStart, g.toDouble());
    QCOMPARE(GTargetEnd, g.toDouble());
    QCOMPARE(ThinModeStart, modeStart.toDouble());
    QCOMPARE(ThinModeEnd, modeEnd.toDouble());
    // Picking a regime leaves the measure on basal area.
    QVERIFY(MeasureIsBasalArea);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinIstart")->value(), positions[0]);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinIend")->value(), positions[0]);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinMstart")->value(), positions[1]);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinMend")->value(), positions[2]);
    // The item text carries the species' own basal area, e.g. "(35 m2/ha)" for light beech.
    QVERIFY(Find<TRadioGroup>(s.P(), "rgTargetG")
                ->Item(item)
                .endsWith(QStringLiteral("(") + g + QStringLiteral(" m2/ha)")));
    QVERIFY(Find<QGroupBox>(s.P(), "gbAgeRange")->isEnabled());
    QVERIFY(s.Errors().isEmpty());
}

// The three items are padded with blanks so that their brackets line up. The pixel width of each
// text before "(" may differ from the first item's by at most one blank's width in the group's
// font.
void PageThinningTest::regimeItemsAlignTheirBasalAreas() {
    Session s(0);
    const QFontMetrics m(Find<TRadioGroup>(s.P(), "rgTargetG")->font());
    QList<int> brackets;
    for (int i = 0; i < 3; ++i) {
        const QString item = Find<TRadioGroup>(s.P(), "rgTargetG")->Item(i);
        // Two blanks are required before the bracket, since the padding goes there.
        QVERIFY2(item.contains(QStringLiteral("  (")), qPrintable(item));
        brackets << m.horizontalAdvance(item.left(item.indexOf(QLatin1Char('('))));
    }
    const int blank = m.horizontalAdvance(QLatin1Char(' '));
    QVERIFY(std::abs(brackets[0] - brackets[1]) <= blank);
    QVERIFY(std::abs(brackets[0] - brackets[2]) <= blank);
}

// The chosen regime survives a change of species and takes its new value.
void PageThinningTest::regimeFollowsSpecies() {
    // Beech heavy is 25 and spruce heavy 35 in standardRegimes, so the item index must stay at 1
    // while its value and text change to the new species.
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgTargetG"), 1);
    QCOMPARE(GTargetStart, 25.0);
    // Page 3 holds the species choice.
    Find<QTabWidget>(*s.form, "pcTabSheets")->setCurrentIndex(2);
    ClickItem(Find<TRadioGroup>(*s.form, "rgSpecies"), 3);
    QCOMPARE(int(CurSpecies), 3);
    QCOMPARE(Find<TRadioGroup>(s.P(), "rgTargetG")->ItemIndex(), 1);
    QCOMPARE(GTargetStart, 35.0);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("35"));
    QVERIFY(Find<TRadioGroup>(s.P(), "rgTargetG")->Item(1).endsWith(QStringLiteral("(35 m2/ha)")));
}

// Typed basal areas for beech. An item of -1 means that no regime item is selected.
void PageThinningTest::typedResidualBasalArea_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("modeStart");
    QTest::addColumn<QString>("modeEnd");
    // Beech: P0 = 35, P2 = 15. 92.5 rounds to 92, 98.75 to 99; 101 is cut to 100.
    QTest::newRow("25 is the heavy regime") << "25" << 1 << "0.90"
                                            << "1.00";
    QTest::newRow("20") << "20" << -1 << "0.92"
                        << "0.99";
    // 40 lies a quarter of the 35-to-15 span beyond the light regime, and the line goes on past
    // it: 0.85 − 0.025 = 0.825 and 0.95 − 0.0125 = 0.9375, shown as 0.82 and 0.94.
    QTest::newRow("40") << "40" << -1 << "0.82"
                        << "0.94";
    QTest::newRow("10") << "10" << -1 << "0.98"
                        << "1.00";
    // A value that differs from 35 only in the fourth decimal still selects the light item and its
    // modes.
    QTest::newRow("35.0005 is the light regime") << "35.0005" << 0 << "0.85"
                                                 << "0.95";
}

void PageThinningTest::typedResidualBasalArea() {
    QFETCH(QString, text);
    QFETCH(int, item);
    QFETCH(QString, modeStart);
    QFETCH(QString, modeEnd);
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    Type(Find<TEdit>(s.P(), "edtTargetG"), text);
    QCOMPARE(Find<TRadioGroup>(s.P(), "rgTargetG")->ItemIndex(), item);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMstart")->text(), modeStart);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), modeEnd);
    // For rows that select an item the stored target is not checked, so 35.0005 passes whether it
    // is kept as typed or taken as 35.
    if (item < 0) QCOMPARE(GTargetStart, text.toDouble());
    QVERIFY(s.Errors().isEmpty());
}

// Position 6 is 25 m2/ha on the basal-area scale and 22 % on the spacing scale.
void PageThinningTest::measureSwitchKeepsTrackBarPositions() {
    // Preset 1 is the first/last thinning, in which the four bars take input.
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    for (TTrackBar* t :
         {Find<TTrackBar>(s.P(), "tbThinIstart"), Find<TTrackBar>(s.P(), "tbThinIend"),
          Find<TTrackBar>(s.P(), "tbThinMstart"), Find<TTrackBar>(s.P(), "tbThinMend")}) {
        // Each bar gets the focus before it moves. fieldsMoveTrackBarsAndBarsOnlyWhenActive shows
        // that a bar moved while a field holds the focus writes nothing.
        t->setFocus(Qt::TabFocusReason);
        t->setValue(6);
    }
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("25"));
    // Mode position 6 is 0.80 + 6 × 0.02 = 0.92, and both mode fields read it.
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), QStringLiteral("0.92"));
    QCOMPARE(GTargetEnd, 25.0);
    QCOMPARE(ThinModeStart, 0.92);
    // Switching to relative spacing redraws the first/last fields from the spacing pair, with one
    // decimal. The basal-area pair is kept for the way back.
    ClickItem(Find<TRadioGroup>(s.P(), "rgMeasure"), 1);
    QVERIFY(!MeasureIsBasalArea);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("22.0"));
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIend")->text(), QStringLiteral("22.0"));
    QCOMPARE(RSTargetStart, 22.0);
    QCOMPARE(GTargetStart, 25.0); // the other pair stays
    QCOMPARE(Find<QLabel>(s.P(), "lblThinIset")->text(), QStringLiteral("RS%"));
    QCOMPARE(Find<QLabel>(s.P(), "lblThinIstart")->text(), QStringLiteral(" %"));
    // lblI3 is a scale label: it reads 50% on the spacing scale and 60 m2/ha on the basal-area
    // scale.
    QCOMPARE(Find<QLabel>(s.P(), "lblI3")->text(), QStringLiteral("50%"));
    QCOMPARE(Find<TStringGrid>(s.P(), "sgConstraints")->Cell(0, 4), Row4G);
    ClickItem(Find<TRadioGroup>(s.P(), "rgMeasure"), 0);
    // Back on basal area, the kept 25 returns to the field.
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("25"));
    QCOMPARE(Find<QLabel>(s.P(), "lblI3")->text(), QStringLiteral("60 m2/ha"));
    QCOMPARE(Find<TStringGrid>(s.P(), "sgConstraints")->Cell(0, 4), Row4RS);
}

// A typed value moves its track bar; a bar moved by the program while a field
// has the focus does not overwrite the settings.
void PageThinningTest::fieldsMoveTrackBarsAndBarsOnlyWhenActive() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    // 33 gives (33 − 10) / 2.5 = 9.2, so the bar goes to 9 while the field keeps the typed text.
    Type(Find<TEdit>(s.P(), "edtThinIstart"), QStringLiteral("33"));
    QCOMPARE(GTargetStart, 33.0);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinIstart")->value(), 9); // round(9.2)
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("33"));
    // 1.13 gives (1.13 − 0.80) / 0.02, which in floating point falls just under 16.5 and so rounds
    // to 16.
    Type(Find<TEdit>(s.P(), "edtThinMend"), QStringLiteral("1.13"));
    QCOMPARE(ThinModeEnd, 1.13);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinMend")->value(),
             16); // round(16.5), computed just below the half
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), QStringLiteral("1.13"));
    QVERIFY(s.Errors().isEmpty());
}

// One row per field and measure. Each row types eight texts: below, low, above and high in
// English, then the same four in Danish.
void PageThinningTest::rejectedInputs_data() {
    QTest::addColumn<int>("preset"); // 0 standard regime, 1 first/last thinning
    QTest::addColumn<bool>("spacing");
    QTest::addColumn<QString>("field");
    // The texts typed one after the other, each in its language, with the
    // message it gives (empty: accepted).
    QTest::addColumn<QList<bool>>("english");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("messages");
    struct Limit {
        int preset;
        bool spacing;
        const char* field;
        const char *low, *below, *high, *above, *boundsEN, *boundsDK;
    };
    // Columns are preset, spacing, field, lowest accepted value, one step below, highest accepted
    // value, one step above, and the bounds as each language writes them. Only the mode bounds
    // carry a decimal separator, so only they differ between the languages.
    const Limit limits[] = {
        {0, false, "edtTargetG", "10", "9.9", "60", "60.1", "10 - 60", "10 - 60"},
        {1, false, "edtThinIstart", "10", "9.9", "60", "60.1", "10 - 60", "10 - 60"},
        {1, false, "edtThinIend", "10", "9.9", "60", "60.1", "10 - 60", "10 - 60"},
        {1, true, "edtThinIstart", "10", "9.9", "50", "50.1", "10 - 50", "10 - 50"},
        {1, true, "edtThinIend", "10", "9.9", "50", "50.1", "10 - 50", "10 - 50"},
        {1, false, "edtThinMstart", "0.8", "0.79", "1.2", "1.21", "0.8 - 1.2", "0,8 - 1,2"},
        {1, false, "edtThinMend", "0.8", "0.79", "1.2", "1.21", "0.8 - 1.2", "0,8 - 1,2"},
        {1, false, "edtThinStart", "16", "15", "79", "80", "16 - 79", "16 - 79"},
        {1, false, "edtThinEnd", "21", "20", "250", "251", "21 - 250", "21 - 250"},
        {1, false, "edtStartAge", "16", "15", "79", "80", "16 - 79", "16 - 79"},
        {1, false, "edtEndAge", "21", "20", "250", "251", "21 - 250", "21 - 250"},
    };
    for (const Limit& l : limits) {
        QList<bool> languages;
        QStringList texts, messages;
        for (const bool english : {true, false}) {
            auto typed = [english](const char* text) {
                // Danish input uses a decimal comma, so the point in each text becomes a comma.
                return english ? QString::fromLatin1(text)
                               : QString::fromLatin1(text).replace('.', ',');
            };
            const char* bounds = english ? l.boundsEN : l.boundsDK;
            // One language flag for each of the four texts pushed next.
            languages << english << english << english << english;
            texts << typed(l.below) << typed(l.low) << typed(l.above) << typed(l.high);
            // The message quotes the text as typed, comma included. It is empty for the two texts
            // at the bounds.
            messages << RangeText(typed(l.below), bounds, english) << QString()
                     << RangeText(typed(l.above), bounds, english) << QString();
        }
        QTest::addRow("%s%s", l.field, l.spacing ? " spacing" : "")
            << l.preset << l.spacing << QString::fromLatin1(l.field) << languages << texts
            << messages;
    }
    // "abc" gives the invalid-number message followed by two blanks and the quoted text. "0.9"
    // typed with a point in Danish is also no number, so it is refused as such and not as lying
    // outside 10 - 60.
    QTest::newRow("not numbers") << 1 << false << "edtThinIend" << QList<bool>{true, false}
                                 << QStringList{"abc", "0.9"}
                                 << QStringList{InvalidEN + QStringLiteral("  \"abc\""),
                                                InvalidDK + QStringLiteral("  \"0.9\"")};
    // Ages must be whole numbers: "20.5" is refused as no number, and here the message carries no
    // quoted text.
    QTest::newRow("ages not integers")
        << 1 << false << "edtThinStart" << QList<bool>{true, false} << QStringList{"20.5", "x"}
        << QStringList{InvalidEN, InvalidDK};
}

// Each field of page 4 at its bounds and one step outside: a value at a
// bound is stored, one outside is refused with the range message in the
// language of the moment, the focus back in the field and nothing stored.
// The ages are those of the session: table 20 to 80, thinnings 20 to 80.
void PageThinningTest::rejectedInputs() {
    QFETCH(int, preset);
    QFETCH(bool, spacing);
    QFETCH(QString, field);
    QFETCH(QList<bool>, english);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, messages);
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), preset);
    if (spacing) ClickItem(Find<TRadioGroup>(s.P(), "rgMeasure"), 1);
    Find<TEdit>(s.P(), preset == 0 ? "edtTargetG" : "edtThinIstart")
        ->setFocus(Qt::TabFocusReason); // opens the age range
    // Every bound in rejectedInputs_data rests on these four ages.
    QCOMPARE(TableStartAge, 20);
    QCOMPARE(TableEndAge, 80);
    QCOMPARE(ThinStartAge, 20);
    QCOMPARE(ThinEndAge, 80);
    // Maps each field name to the global it writes, so a step is checked in the model and not only
    // in the field.
    struct Stored {
        const char* field;
        std::function<double()> value;
    };
    const Stored stored[] = {
        {"edtTargetG", [] { return GTargetStart; }},
        {"edtThinIstart", [=] { return spacing ? RSTargetStart : GTargetStart; }},
        {"edtThinIend", [=] { return spacing ? RSTargetEnd : GTargetEnd; }},
        {"edtThinMstart", [] { return ThinModeStart; }},
        {"edtThinMend", [] { return ThinModeEnd; }},
        {"edtThinStart", [] { return double(ThinStartAge); }},
        {"edtThinEnd", [] { return double(ThinEndAge); }},
        {"edtStartAge", [] { return double(TableStartAge); }},
        {"edtEndAge", [] { return double(TableEndAge); }},
    };
    std::function<double()> value;
    for (const Stored& st : stored)
        if (field == QLatin1String(st.field)) value = st.value;
    // Fails at once on a field name that the map lacks, rather than calling an empty function.
    QVERIFY(value);
    auto* e = s.form->findChild<TEdit*>(field);
    QVERIFY(e && e->isEnabled());
    for (int i = 0; i < texts.size(); ++i) {
        // The language changes only at the first step and where the flag changes, that is, once
        // after the four English texts.
        if (i == 0 || english[i] != english[i - 1]) SpeakLanguage(*s.form, english[i]);
        s.sink.entries.clear();
        // Read before typing, so after a refusal it holds the value of the last accepted step. For
        // example, it holds the low bound when "above" is typed.
        const double before = value();
        Type(e, texts[i]);
        if (messages[i].isEmpty()) {
            QVERIFY2(s.Errors().isEmpty(), qPrintable(texts[i]));
            QCOMPARE(value(), QString(texts[i]).replace(',', '.').toDouble());
            continue;
        }
        // A refusal gives exactly one message, returns the focus to the field with its whole text
        // selected, and stores nothing.
        QCOMPARE(s.Errors(), QStringList{messages[i]});
        QCOMPARE(QApplication::focusWidget(), e);
        QCOMPARE(e->selectedText(), texts[i]);
        QCOMPARE(value(), before);
    }
}

void PageThinningTest::acceptedAges() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    Type(Find<TEdit>(s.P(), "edtThinStart"), QStringLiteral("16"));
    // rejectedInputs refuses 20 in this field, yet 17 is accepted here. So the last thinning's
    // lower bound follows the first thinning at one year past it: 17 after 16, and 21 after the
    // session's 20.
    Type(Find<TEdit>(s.P(), "edtThinEnd"), QStringLiteral("17"));
    QCOMPARE(ThinStartAge, 16);
    QCOMPARE(ThinEndAge, 17);
    Type(Find<TEdit>(s.P(), "edtEndAge"), QStringLiteral("100"));
    Type(Find<TEdit>(s.P(), "edtStartAge"), QStringLiteral("25"));
    QCOMPARE(TableStartAge, 25);
    QCOMPARE(TableEndAge, 100);
    // The start age typed here is recorded in the settings as set by the user.
    QVERIFY(s.form->Settings().ages.startAgeByUser);
    // The & marks the label's keyboard shortcut, and the label follows the new start age.
    QCOMPARE(Find<QLabel>(s.P(), "lblInitState")->text(),
             QStringLiteral("S&tand state before thinning at age 25:"));
    QVERIFY(s.Errors().isEmpty());
}

// Column 1 holds minimums and column 2 maximums. Rows 1 to 4 bound G, V, the thinned percentage
// and, under basal area, RS3. Row 1 has no maximum, hence the N.A. cell.
void PageThinningTest::constraintsReadAndChecked() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgTargetG"), 0);
    Find<TEdit>(s.P(), "edtStartAge")->setFocus(Qt::TabFocusReason);
    TStringGrid* g = Find<TStringGrid>(s.P(), "sgConstraints");
    QVERIFY(g->isEnabled());
    QCOMPARE(g->Cell(2, 1), QStringLiteral("N.A."));
    // Leaving the grid with every cell empty: no bound.
    g->setFocus(Qt::TabFocusReason);
    // The grid is read when the focus leaves it. An empty cell means no bound and is stored as
    // −10000 for a minimum and 10000 for a maximum.
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QVERIFY(s.Errors().isEmpty());
    for (double b : {ThinGMin, ThinVMin, ThinPctMin, RS3Min, G3Min})
        QCOMPARE(b, -10000.0);
    for (double b : {ThinGMax, ThinVMax, ThinPctMax, RS3Max, G3Max})
        QCOMPARE(b, 10000.0);
    // Reading only empty cells does not count as a change of the table.
    QVERIFY(!s.form->TableChanged());

    g->setFocus(Qt::TabFocusReason);
    // SetCell fills cells without typing, and they are read at the focus change below.
    g->SetCell(1, 1, QStringLiteral("18"));
    g->SetCell(1, 2, QStringLiteral("20"));
    g->SetCell(2, 2, QStringLiteral("90.5"));
    g->SetCell(2, 3, QStringLiteral("30"));
    g->SetCell(1, 4, QStringLiteral("12"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QVERIFY(s.Errors().isEmpty());
    QCOMPARE(ThinGMin, 18.0);
    QCOMPARE(ThinVMin, 20.0);
    QCOMPARE(ThinVMax, 90.5);
    // Row 3's minimum stays empty, so it keeps the no-bound value.
    QCOMPARE(ThinPctMin, -10000.0);
    QCOMPARE(ThinPctMax, 30.0);
    QCOMPARE(RS3Min, 12.0);
    QCOMPARE(RS3Max, 10000.0);
    QVERIFY(s.form->TableChanged());

    // Equal bounds of the relative spacing are no range.
    g->setFocus(Qt::TabFocusReason);
    // Under the basal-area measure row 4 bounds RS3, whose maximum must be strictly greater than
    // its minimum.
    g->SetCell(1, 4, QStringLiteral("30"));
    g->SetCell(2, 4, QStringLiteral("30"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QCOMPARE(s.Errors(), QStringList{MaxNotLargerEN});
    // The minimum is stored before the check refuses the pair, and the focus goes back to the
    // grid.
    QCOMPARE(RS3Min, 30.0); // kept as read
    QCOMPARE(QApplication::focusWidget(), g);

    s.sink.entries.clear();
    g->SetCell(2, 4, QString());
    // The text ends in the letter O, not a zero, so the cell is no number.
    g->SetCell(1, 2, QStringLiteral("2O"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    // Row 4 is not read after the fault, so its equal bounds are reported too.
    QCOMPARE(s.Errors(), (QStringList{InvalidEN, MaxNotLargerEN}));
    QCOMPARE(ThinVMin, 20.0);
    QCOMPARE(ThinVMax, 90.5); // not read after the fault

    // The N.A. cell cannot be chosen; a minimum can.
    g->SetCell(1, 2, QString());
    g->setFocus(Qt::TabFocusReason);
    g->SetCurrentCell(1, 1);
    // Model rows start one below the grid's rows, as the second click shows: model row 2 lands on
    // Row() 3. Model row 0, column 2 is the N.A. cell, and clicking it leaves the current cell at
    // (1, 1).
    const QRect na = g->visualRect(g->model()->index(0, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, na.center());
    QCOMPARE(g->Col(), 1);
    QCOMPARE(g->Row(), 1);
    const QRect max3 = g->visualRect(g->model()->index(2, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, max3.center());
    QCOMPARE(g->Col(), 2);
    QCOMPARE(g->Row(), 3);
}

// Row 4 bounds the measure that does not drive the thinning.
void PageThinningTest::constraintRowFourFollowsMeasure() {
    // With preset 1 and the basal-area measure, row 4 bounds RS3. After the switch to spacing it
    // bounds G3, its cells are cleared and the old RS3 bound goes back to no bound.
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    Find<TEdit>(s.P(), "edtThinIstart")->setFocus(Qt::TabFocusReason);
    Find<TEdit>(s.P(), "edtStartAge")->setFocus(Qt::TabFocusReason);
    TStringGrid* g = Find<TStringGrid>(s.P(), "sgConstraints");
    QVERIFY(g->isEnabled());
    QCOMPARE(g->Cell(0, 4), Row4RS);
    g->setFocus(Qt::TabFocusReason);
    g->SetCell(1, 4, QStringLiteral("14"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QCOMPARE(RS3Min, 14.0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgMeasure"), 1);
    QCOMPARE(g->Cell(0, 4), Row4G);
    QVERIFY(g->Cell(1, 4).isEmpty());
    // Clearing row 4 on the switch counts as a change of the table.
    QVERIFY(s.form->TableChanged());
    QCOMPARE(RS3Min, -10000.0);
    g->setFocus(Qt::TabFocusReason);
    g->SetCell(1, 4, QStringLiteral("30"));
    g->SetCell(2, 4, QStringLiteral("30"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QVERIFY(s.Errors().isEmpty()); // equal basal-area bounds are accepted
    // Both equal values are stored, while RS3 keeps its no-bound maximum.
    QCOMPARE(G3Min, 30.0);
    QCOMPARE(G3Max, 30.0);
    QCOMPARE(RS3Max, 10000.0);
}

ZELVO_TEST_MAIN(PageThinningTest)
#include "page_thinning_test.moc"
