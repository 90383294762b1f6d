// Page 5 and the initial-state grid of page 4: values keyed in with the
// keyboard and the mouse, the checks and their messages in both languages,
// blocked entries, deleting and clearing entries, manual and automatic
// updating and the inputs locked while entries exist.
#include "support/grid_support.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/table_settings.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace zelvo;

namespace {

// Columns of the grids as the program starts.
constexpr int cHD1 = 1, cD1 = 2, cN1 = 3, cV1 = 5;          // before thinning
constexpr int cD2 = 0, cN2 = 1, cG2 = 2, cV2 = 3;           // thinning
constexpr int cD3 = 1, cN3 = 2, cG3 = 3, cV3 = 4, cRS3 = 5; // remaining stand

struct Both {
    const char* english;
    const char* danish;
    QString In(bool english) const { return QString::fromUtf8(english ? this->english : danish); }
};

// The messages, as the user reads them.
const Both OnlyFirstYear = {
    "   This variable can only be assigned a value in   \r\n   the first year of the growth and "
    "yield table!   ",
    "   Denne variabel kan kun tilskrives en værdi   \r\n   i produktionsoversigtens første år!  "
    " "};
const Both Computed = {"   This variable is computed and cannot be assigned a value!   ",
                       "   Denne variabel beregnes og kan ikke tilskrives en værdi!   "};
const Both OnlyThinningYears = {
    "   This variable can only be assigned a value in years of thinning!   ",
    "   Denne variabel kan kun tilskrives en værdi i år hvor der udføres tynding!   "};
const Both BlockedText = {
    "   Because of previous specifications this variable is blocked this year!   ",
    "   På grund af tidligere indtastninger er denne variabel blokeret!   "};
const Both InvalidText = {"   Invalid character(s): String is not a valid number!   ",
                          "   Ugyldig(e) tegn: Det indtastede er ikke et gyldigt tal!   "};
const Both G2OutOfRange = {
    "   The value entered, \"150\", is out of range!   \r\n   The allowed range of G2 is: [0; "
    "100]   ",
    "   Den indtastede værdi, \"150\", er uden for det tilladte interval!   \r\n   Det tilladte "
    "interval for G2 er: [0; 100]   "};
const Both G2Exceeds = {"   With the value entered for G2, \"40\", the thinning would exceed what "
                        "existed before thinning!   ",
                        "   Med den indtastede værdi af G2, \"40\", ville udhugningen overstige "
                        "det der fandtes før tynding!   "};
const Both N3MoreToRemain = {"   With the value entered for N3, \"5000\", you require more to "
                             "remain than existed before thinning!   ",
                             "   Med den indtastede værdi af N3, \"5000\", kræver du at mere skal "
                             "efterlades end der fandtes før tynding!   "};
const Both G1Overruled = {
    "   Please note that this year the basal area before thinning   \r\n   is not within the G1 "
    "range specified. However, the constraint   \r\n   is overruled by the thinning you "
    "entered!   ",
    "   Bemærk at dette år er grundfladen før tynding uden for   \r\n   det angivne G1 interval. "
    "Din tyndingsspecifikation   \r\n   sætter denne, tidligere angivne begrænsning ud af "
    "kraft!   "};
const Both V2Violated = {
    "   With the value entered for V2, \"60\", you violate the V2 constraints specified!   ",
    "   Med den indtastede værdi af V2, \"60\", opstår der konflikt med de angivne V2 "
    "begrænsninger!   "};
const Both G2G1Violated = {
    "   With the value entered for G2, \"10\", the ratio G2/G1 violates the constraints!   ",
    "   Med den indtastede værdi af G2, \"10\", vil G2/G1 være i konflikt med de angivne "
    "begrænsninger!   "};
const Both RS3Violated = {
    "   With the value entered for RS3, \"25\", you violate the RS3 constraints specified!   ",
    "   Med den indtastede værdi af RTA3, \"25\", opstår der konflikt med de angivne RTA3 "
    "begrænsninger!   "};
const Both G3Violated = {
    "   With the value entered for G3, \"15\", you violate the G3 constraints specified!   ",
    "   Med den indtastede værdi af G3, \"15\", opstår der konflikt med de angivne G3 "
    "begrænsninger!   "};
const Both G2ViolatesG3 = {
    "   With the value entered for G2, \"%1\", you violate the G3 constraints specified!   ",
    "   Med den indtastede værdi af G2, \"%1\", opstår der konflikt med de angivne G3 "
    "begrænsninger!   "};

QTabWidget* Tabs(const TypicalRun& run) {
    return Find<QTabWidget>(*run.form, "pcTabSheets");
}

// Bounds typed into the constraints grid of page 4: {column, row, text}.
struct Bound {
    int col, row;
    const char* text;
};
void SetConstraints(TypicalRun& run, std::initializer_list<Bound> bounds) {
    Tabs(run)->setCurrentIndex(3);
    for (const Bound& b : bounds)
        TypeCell(run.Grid("sgConstraints"), b.col, b.row, QLatin1String(b.text));
    run.Grid("sgInitState")->setFocus(Qt::TabFocusReason); // leaving the grid reads it
    Tabs(run)->setCurrentIndex(4);
}

// The whole stand table, to compare two projections.
std::vector<double> Snapshot() {
    std::vector<double> all;
    for (int v = 0; v < NumVars; ++v)
        for (int r = 1; r <= RowOfAge(TableEndAge); ++r)
            all.push_back(StandTable[v][r]);
    return all;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

int EntryCount() {
    int n = 0;
    for (auto& column : EnteredFlags)
        for (bool f : column)
            n += f;
    return n;
}

} // namespace

class TableEditingTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(true); }

    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void refusalsSpeak_data() { Languages(); }
    void refusalsSpeak();
    void keyedValuesAtTheirBounds_data() { Languages(); }
    void keyedValuesAtTheirBounds();
    void constraintWarningsKeepTheValue_data() { Languages(); }
    void constraintWarningsKeepTheValue();
    void spacingMeasureWarnsOfTheBasalAreaLeft_data() { Languages(); }
    void spacingMeasureWarnsOfTheBasalAreaLeft();
    void blockedEntry();
    void deleteEntryRestoresTheTable();
    void clearTable();
    void manualAndAutomaticUpdate();
    void entriesLockTheInputsTheyRestOn();
    void initialStateEntries_data() { Languages(); }
    void initialStateEntries();
    void badInputStoresNothing();
    void leavingACellTakesItsValueEscapeDropsIt();
    void takenSettingsBringTheirEntries();
    void typicalRunWithAKeyedInThinningIsTheCommandLinesTable();

  private:
    void Languages() {
        QTest::addColumn<bool>("english");
        QTest::newRow("English") << true;
        QTest::newRow("Danish") << false;
    }
};

// Every refusal: one message, nothing stored, the cell shows its value again.
void TableEditingTest::refusalsSpeak() {
    QFETCH(bool, english);
    TypicalRun run;
    if (!english) run.form->miDanishClick();
    run.TakeErrors(); // the species' site-class warning, given again in Danish
    TStringGrid* before = run.Grid("sgBeforeThin");
    TStringGrid* thin = run.Grid("sgThinning");
    TStringGrid* rem = run.Grid("sgRemaining");
    const int r22 = GridRowOfAge(before, 22), r41 = GridRowOfAge(before, 41);
    const int r80 = GridRowOfAge(before, 80);
    const QString hd1At22 = before->Cell(cHD1, r22);
    struct Case {
        TStringGrid* grid;
        int col, row;
        const char* typed;
        Both message;
    };
    const Case cases[] = {
        {before, cHD1, r22, "15", OnlyFirstYear},
        {before, cV1, 1, "100", Computed}, // three keys, one message
        {thin, 4, r41, "9", Computed},     // RS2
        {thin, cN2, r80, "100", OnlyThinningYears},
        {thin, cG2, r41, "abc", InvalidText},
        {thin, cG2, r41, "150", G2OutOfRange},
        {thin, cG2, r22, "40", G2Exceeds},
        {rem, cN3, r41, "5000", N3MoreToRemain},
    };
    const std::vector<double> table = Snapshot();
    for (const Case& c : cases) {
        const QString shown = c.grid->Cell(c.col, c.row);
        KeyIn(c.grid, c.col, c.row, QString::fromUtf8(c.typed));
        QCOMPARE(run.TakeErrors(), QStringList{c.message.In(english)});
        QCOMPARE(c.grid->Cell(c.col, c.row), shown);
        QCOMPARE(EntryCount(), 0);
        QVERIFY(SameBits(Snapshot(), table));
    }
    QCOMPARE(before->Cell(cHD1, r22), hd1At22);
    QVERIFY(!Action(*run.form, "miClearTable")->isEnabled());
}

// The bounds of the keyed-in values, each at the bound and one step
// outside: outside, the range message names the variable and its bounds;
// at the bound the range check passes, and the value is stored or meets the
// next check (more than existed before thinning).
void TableEditingTest::keyedValuesAtTheirBounds() {
    QFETCH(bool, english);
    TypicalRun run;
    SpeakLanguage(*run.form, english);
    run.TakeErrors();
    TStringGrid* before = run.Grid("sgBeforeThin");
    TStringGrid* thin = run.Grid("sgThinning");
    TStringGrid* rem = run.Grid("sgRemaining");
    const int r41 = GridRowOfAge(before, 41);
    auto outside = [english](const char* typed, const char* symbolEN, const char* symbolDK,
                             const char* bounds) {
        QString value = QString::fromLatin1(typed);
        if (!english) value.replace('.', ',');
        return english ? "   The value entered, \"" + value +
                             "\", is out of range!   \r\n   The allowed range of " +
                             QLatin1String(symbolEN) + " is: " + QLatin1String(bounds) + "   "
                       : "   Den indtastede værdi, \"" + value +
                             "\", er uden for det tilladte interval!   \r\n   Det tilladte "
                             "interval for " +
                             QLatin1String(symbolDK) + " er: " + QLatin1String(bounds) + "   ";
    };
    // A head naming the variable and the value, a tail saying what is wrong.
    auto impossible = [english](const char* symbol, const char* typed, bool thinned) {
        const QString head = english ? "   With the value entered for %1, \"%2\""
                                     : "   Med den indtastede værdi af %1, \"%2\"";
        const QString tail =
            english ? (thinned ? ", the thinning would exceed what existed before thinning!   "
                               : ", you require more to remain than existed before thinning!   ")
                    : (thinned ? ", ville udhugningen overstige det der fandtes før tynding!   "
                               : ", kræver du at mere skal efterlades end der fandtes før "
                                 "tynding!   ");
        return head.arg(symbol, typed) + tail;
    };
    struct Case {
        TStringGrid* grid;
        int col, row, code;
        const char* typed;
        QString message; // empty: stored
    };
    const Case cases[] = {
        {before, cN1, 1, vN1, "25001", outside("25001", "N1", "N1", "[0; 25000]")},
        {before, cN1, 1, vN1, "-1", outside("-1", "N1", "N1", "[0; 25000]")},
        {before, cN1, 1, vN1, "25000", {}},
        {thin, cG2, r41, vG2, "-0.1", outside("-0.1", "G2", "G2", "[0; 100]")},
        {thin, cG2, r41, vG2, "0", {}},
        {thin, cG2, r41, vG2, "100", impossible("G2", "100", true)},
        {thin, cG2, r41, vG2, "100.1", outside("100.1", "G2", "G2", "[0; 100]")},
        {thin, cD2, r41, vD2, "0.9", outside("0.9", "D2", "D2", "[1; 200]")},
        {thin, cD2, r41, vD2, "200.1", outside("200.1", "D2", "D2", "[1; 200]")},
        {thin, cD2, r41, vD2, "1", {}},
        {rem, cN3, r41, vN3, "25001", outside("25001", "N3", "N3", "[0; 25000]")},
        {rem, cN3, r41, vN3, "25000", impossible("N3", "25000", false)},
        {rem, cRS3, r41, vRS3, "4.9", outside("4.9", "RS3", "RTA3", "[5; 200]")},
        {rem, cRS3, r41, vRS3, "200.1", outside("200.1", "RS3", "RTA3", "[5; 200]")},
        {rem, cRS3, r41, vRS3, "200", {}},
    };
    for (const Case& c : cases) {
        QString typed = QString::fromLatin1(c.typed);
        if (!english) typed.replace('.', ',');
        const int row = c.grid == before ? 1 : RowOfAge(41);
        const double kept = StandTable[c.code][row];
        KeyIn(c.grid, c.col, c.row, typed);
        if (c.message.isEmpty()) {
            QCOMPARE(run.TakeErrors(), QStringList());
            QVERIFY(EnteredFlags[c.code][row]);
            QCOMPARE(StandTable[c.code][row], QString::fromLatin1(c.typed).toDouble());
            Action(*run.form, "miDeleteEntry")->trigger();
        } else {
            QCOMPARE(run.TakeErrors(), QStringList{c.message});
            QCOMPARE(StandTable[c.code][row], kept);
        }
        QCOMPARE(EntryCount(), 0);
    }
}

// A value that breaks a constraint is kept after its warning.
void TableEditingTest::constraintWarningsKeepTheValue() {
    QFETCH(bool, english);
    TypicalRun run;
    // G1 at least 37, V2 at most 50, G2/G1 at most 20 %, RS3 at most 20 %.
    SetConstraints(run, {{1, 1, "37"}, {2, 2, "50"}, {2, 3, "20"}, {2, 4, "20"}});
    QCOMPARE(ThinGMin, 37.0);
    QCOMPARE(RS3Max, 20.0);
    if (!english) run.form->miDanishClick();
    run.TakeErrors();
    TStringGrid* ages = run.Grid("sgBeforeThin");
    TStringGrid* thin = run.Grid("sgThinning");
    struct Case {
        TStringGrid* grid;
        int col, age, code;
        const char* typed;
        double value;
        Both message;
    };
    // Each against the table without entries: G1 is 32.7 m2/ha at 41 years
    // and 39 to 40 m2/ha from 50 years on.
    const Case cases[] = {
        {thin, cG2, 41, vG2, "1", 1, G1Overruled},
        {thin, cV2, 56, vV2, "60", 60, V2Violated},
        {thin, cG2, 62, vG2, "10", 10, G2G1Violated}, // about 25 % of G1
        {run.Grid("sgRemaining"), cRS3, 69, vRS3, "25", 25, RS3Violated},
    };
    for (const Case& c : cases) {
        const int row = GridRowOfAge(ages, c.age);
        KeyIn(c.grid, c.col, row, QLatin1String(c.typed));
        QCOMPARE(run.TakeErrors(), QStringList{c.message.In(english)});
        QVERIFY(EnteredFlags[c.code][RowOfAge(c.age)]);
        QCOMPARE(StandTable[c.code][RowOfAge(c.age)], c.value);
        QCOMPARE(run.form->ThinEntryCount(), 1);
        QVERIFY(run.form->ThinEntriesExist());
        QVERIFY(!run.form->OtherEntriesExist());
        Action(*run.form, "miDeleteEntry")->trigger();
        QCOMPARE(EntryCount(), 0);
    }
}

void TableEditingTest::spacingMeasureWarnsOfTheBasalAreaLeft() {
    QFETCH(bool, english);
    TypicalRun run;
    Tabs(run)->setCurrentIndex(3);
    ClickItem(Find<TRadioGroup>(*run.form, "rgPreset"), 1);
    ClickItem(Find<TRadioGroup>(*run.form, "rgMeasure"), 1);
    Type(Find<TEdit>(*run.form, "edtThinIstart"), QStringLiteral("15"));
    Type(Find<TEdit>(*run.form, "edtThinIend"), QStringLiteral("15"));
    SetConstraints(run, {{1, 4, "20"}});
    QVERIFY(!MeasureIsBasalArea);
    QCOMPARE(G3Min, 20.0);
    if (!english) run.form->miDanishClick();
    run.TakeErrors();
    TStringGrid* ages = run.Grid("sgBeforeThin");
    KeyIn(run.Grid("sgRemaining"), cG3, GridRowOfAge(ages, 41), QStringLiteral("15"));
    QCOMPARE(run.TakeErrors(), QStringList{G3Violated.In(english)});
    QVERIFY(EnteredFlags[vG3][RowOfAge(41)]);
    Action(*run.form, "miDeleteEntry")->trigger();
    // Whole numbers that leave at least 20.5 m2/ha, above the 20 asked for,
    // and at most 19.5, below it.
    const double g1 = StandTable[vG1][RowOfAge(45)];
    QVERIFY2(g1 > 21, qPrintable(QString::number(g1)));
    const QString leaves20 = QString::number(int(std::floor(g1 - 20.5)));
    const QString leaves19 = QString::number(int(std::ceil(g1 - 19.5)));
    KeyIn(run.Grid("sgThinning"), cG2, GridRowOfAge(ages, 45), leaves20);
    QCOMPARE(run.TakeErrors(), QStringList());
    KeyIn(run.Grid("sgThinning"), cG2, GridRowOfAge(ages, 45), leaves19);
    QCOMPARE(run.TakeErrors(), QStringList{G2ViolatesG3.In(english).arg(leaves19)});
    QVERIFY(EnteredFlags[vG2][RowOfAge(45)]);
    // The spacing drives this regime: an RS3 entry is not held to bounds.
    KeyIn(run.Grid("sgRemaining"), cRS3, GridRowOfAge(ages, 50), QStringLiteral("40"));
    QCOMPARE(run.TakeErrors(), QStringList());
}

// Two values prescribe a thinning; a third one is refused while typing and
// when the cell is left.
void TableEditingTest::blockedEntry() {
    TypicalRun run;
    TStringGrid* thin = run.Grid("sgThinning");
    TStringGrid* rem = run.Grid("sgRemaining");
    const int r41 = GridRowOfAge(run.Grid("sgBeforeThin"), 41);
    KeyIn(thin, cN2, r41, QStringLiteral("300"));
    KeyIn(thin, cG2, r41, QStringLiteral("6"));
    QCOMPARE(run.TakeErrors(), QStringList());
    QCOMPARE(thin->Cell(cN2, r41), QStringLiteral("300"));
    QCOMPARE(thin->Cell(cG2, r41), QStringLiteral("6.00"));
    const double v2 = StandTable[vV2][RowOfAge(41)];
    for (auto [grid, col] : {std::pair{thin, cV2},
                             {thin, cD2},
                             {rem, cD3},
                             {rem, cN3},
                             {rem, cG3},
                             {rem, cV3},
                             {rem, cRS3}}) {
        const QString shown = grid->Cell(col, r41);
        KeyIn(grid, col, r41, QStringLiteral("12"));
        QCOMPARE(run.TakeErrors(), QStringList{BlockedText.english});
        QCOMPARE(grid->Cell(col, r41), shown);
    }
    QCOMPARE(StandTable[vV2][RowOfAge(41)], v2);
    QCOMPARE(EntryCount(), 2);
    // A blocked cell looks so; the keyed-in cells are yellow.
    ClickCell(thin, cD2, GridRowOfAge(run.Grid("sgBeforeThin"), 45));
    QCOMPARE(CellBackground(thin, cV2, r41), QColor(190, 250, 190));
    QCOMPARE(CellBackground(rem, cN3, r41), QColor(190, 250, 190));
    QCOMPARE(CellBackground(thin, cN2, r41), QColor(250, 250, 150));
}

// Deleting the entry that made a year unsolvable gives back the table as
// it was, to the last bit, and the error marks go.
void TableEditingTest::deleteEntryRestoresTheTable() {
    TypicalRun run;
    TStringGrid* rem = run.Grid("sgRemaining");
    const std::vector<double> table = Snapshot();
    const int r41 = GridRowOfAge(run.Grid("sgBeforeThin"), 41);
    const int r62 = GridRowOfAge(run.Grid("sgBeforeThin"), 62);
    QVERIFY(!Find<QWidget>(run.P(), "shError")->isVisible());
    // Trees of 10 cm left at 41 years where the mean tree has 15 cm: at the
    // regime's 35 m2/ha that would take more stems than stand there, so the
    // thinning cannot be solved.
    KeyIn(rem, cD3, r41, QStringLiteral("10"));
    QCOMPARE(run.TakeErrors(), QStringList());
    QVERIFY(Find<QWidget>(run.P(), "shError")->isVisible());
    Action(*run.form, "miDeleteEntry")->trigger();
    QVERIFY(SameBits(Snapshot(), table));
    QVERIFY(!Find<QWidget>(run.P(), "shError")->isVisible());
    // Two stems left: the stand after the thinning falls apart.
    KeyIn(rem, cN3, r41, QStringLiteral("2"));
    QCOMPARE(run.TakeErrors(), QStringList());
    QCOMPARE(Find<QLabel>(run.P(), "lblErrorMsgs")->text(),
             QStringLiteral("One or more values are too high/low (figures in red) or could not be "
                            "calculated! - Please check your specifications."));
    QVERIFY(run.P().Marks().At(vD3, RowOfAge(41))); // 234.5 cm
    QCOMPARE(run.Grid("sgBeforeThin")->Cell(cHD1, GridRowOfAge(run.Grid("sgBeforeThin"), 45)),
             QStringLiteral("ERROR"));
    QVERIFY(!SameBits(Snapshot(), table));
    // The keyed-in cell is current: both delete items are offered.
    QVERIFY(Action(*run.form, "miDeleteEntry")->isEnabled());
    QVERIFY(Action(run.P(), "miDelEntry")->isEnabled());
    ClickCell(rem, cG3, r41);
    QVERIFY(!Action(*run.form, "miDeleteEntry")->isEnabled());
    ClickCell(rem, cN3, r41);
    QVERIFY(Action(*run.form, "miDeleteEntry")->isEnabled());
    Action(*run.form, "miDeleteEntry")->trigger();
    QCOMPARE(EntryCount(), 0);
    QVERIFY(SameBits(Snapshot(), table));
    QVERIFY(!Find<QWidget>(run.P(), "shError")->isVisible());
    QVERIFY(Find<QLabel>(run.P(), "lblErrorMsgs")->text().isEmpty());
    QVERIFY(!Action(*run.form, "miDeleteEntry")->isEnabled());
    QVERIFY(!run.form->ThinEntriesExist());
    QVERIFY(run.form->TableChanged());
    // The pop-up item deletes too.
    KeyIn(run.Grid("sgThinning"), cG2, r62, QStringLiteral("7"));
    QVERIFY(Action(run.P(), "miDelEntry")->isEnabled());
    Action(run.P(), "miDelEntry")->trigger();
    QVERIFY(SameBits(Snapshot(), table));
}

void TableEditingTest::clearTable() {
    TypicalRun run;
    TForm1& f = *run.form;
    const std::vector<double> table = Snapshot();
    QAction* clear = Action(f, "miClearTable");
    QVERIFY(!clear->isEnabled());
    // Without entries nothing is asked.
    clear->trigger();
    QVERIFY(run.sink.entries.empty());
    KeyIn(run.Grid("sgThinning"), cG2, GridRowOfAge(run.Grid("sgBeforeThin"), 41), "8");
    KeyIn(run.Grid("sgBeforeThin"), cN1, 1, "3000");
    QCOMPARE(f.ThinEntryCount(), 1);
    QCOMPARE(f.OtherEntryCount(), 1);
    QVERIFY(clear->isEnabled());
    // Clearing is for the tables page; elsewhere the item rests.
    f.miThinClick();
    QVERIFY(!clear->isEnabled());
    f.miGYtableClick();
    QVERIFY(clear->isEnabled());
    run.sink.answers = {false, true};
    clear->trigger();
    QCOMPARE(run.sink.entries.size(), std::size_t(1));
    QCOMPARE(run.sink.entries[0].kind, QStringLiteral("yesno"));
    QCOMPARE(run.sink.entries[0].text,
             QStringLiteral("   Clear the thinning specification that you have entered in the "
                            "tables?   "));
    QCOMPARE(run.sink.entries[0].title, QStringLiteral("   Clear thinning specification?   "));
    QCOMPARE(EntryCount(), 2); // No
    f.miDanishClick();
    run.sink.entries.resize(1); // the species' site-class warning, given again in Danish
    clear->trigger();
    QCOMPARE(run.sink.entries[1].text,
             QStringLiteral("   Vil du slette den hugstbeskrivelse som du har indtastet i "
                            "tabellerne?   "));
    QCOMPARE(run.sink.entries[1].title, QStringLiteral("   Slet hugstbeskrivelse?   "));
    QCOMPARE(EntryCount(), 0); // Yes
    QCOMPARE(f.ThinEntryCount() + f.OtherEntryCount(), 0);
    QVERIFY(!clear->isEnabled());
    QVERIFY(SameBits(Snapshot(), table));
    QVERIFY(Find<QWidget>(run.P(), "rgThinInterval")->isEnabled());
}

// With automatic updating off a value shows only in its cell until an
// update command projects the table.
void TableEditingTest::manualAndAutomaticUpdate() {
    TypicalRun run;
    TForm1& f = *run.form;
    QAction* automatic = Action(f, "miAutoUpdate");
    QVERIFY(automatic->isChecked());
    QVERIFY(!Action(f, "miUpdatem")->isEnabled());
    QVERIFY(!Action(run.P(), "miUpdate")->isEnabled());
    automatic->trigger();
    QVERIFY(!automatic->isChecked());
    QVERIFY(Action(f, "miUpdatem")->isEnabled());
    QVERIFY(Action(run.P(), "miUpdate")->isEnabled());
    TStringGrid* thin = run.Grid("sgThinning");
    const int r41 = GridRowOfAge(run.Grid("sgBeforeThin"), 41);
    const QString n2 = thin->Cell(cN2, r41);
    const std::vector<double> table = Snapshot();
    KeyIn(thin, cG2, r41, QStringLiteral("8"));
    QCOMPARE(thin->Cell(cG2, r41), QStringLiteral("8.00"));
    QCOMPARE(thin->Cell(cN2, r41), n2);
    QVERIFY(EnteredFlags[vG2][RowOfAge(41)]);
    Action(f, "miUpdatem")->trigger();
    QVERIFY(thin->Cell(cN2, r41) != n2);
    const std::vector<double> updated = Snapshot();
    ClearUnenteredValues();
    ProjectTable();
    QVERIFY(SameBits(Snapshot(), updated));
    QCOMPARE(thin->Cell(cN2, r41), FormatFixed(StandTable[vN2][RowOfAge(41)], 0));
    // Deleting waits for the update as well; the pop-up item updates.
    ClickCell(thin, cG2, r41);
    Action(run.P(), "miDelEntry")->trigger();
    QVERIFY(!SameBits(Snapshot(), table));
    Action(run.P(), "miUpdate")->trigger();
    QVERIFY(SameBits(Snapshot(), table));
    // The update items belong to the tables page.
    f.miThinClick();
    QVERIFY(!Action(f, "miUpdatem")->isEnabled());
    f.miGYtableClick();
    QVERIFY(Action(f, "miUpdatem")->isEnabled());
    automatic->trigger();
    QVERIFY(!Action(f, "miUpdatem")->isEnabled());
    QVERIFY(!Action(run.P(), "miUpdate")->isEnabled());
    KeyIn(thin, cG2, r41, QStringLiteral("8"));
    QCOMPARE(thin->Cell(cN2, r41), QString(FormatFixed(StandTable[vN2][RowOfAge(41)], 0)));
    QVERIFY(thin->Cell(cN2, r41) != n2);
}

// An entry in the first year locks the site and the start age; a keyed-in
// thinning locks the regime, the volume, the end age and the thinning years
// too. Deleting the last one gives them back.
void TableEditingTest::entriesLockTheInputsTheyRestOn() {
    TypicalRun run;
    TForm1& f = *run.form;
    auto enabled = [&f](std::initializer_list<const char*> names) {
        QList<bool> on;
        for (const char* n : names)
            on << Find<QWidget>(f, n)->isEnabled();
        return on;
    };
    const auto site = {"rgSpecies",   "rgSiteQuality", "rgHeight",   "edtStandHeight",
                       "edtStandAge", "gbSiteQuality", "edtStartAge"};
    const auto regime = {"rgVolume",  "edtGcorrection", "rgPreset",        "rgTargetG",
                         "edtEndAge", "rgThinInterval", "edtThinInterval2"};
    const QList<bool> all(7, true), none(7, false);
    QCOMPARE(enabled(site), all);
    QCOMPARE(enabled(regime), all);
    KeyIn(run.Grid("sgBeforeThin"), cN1, 1, QStringLiteral("3000"));
    QCOMPARE(enabled(site), none);
    QCOMPARE(enabled(regime), all);
    KeyIn(run.Grid("sgThinning"), cG2, GridRowOfAge(run.Grid("sgBeforeThin"), 41), "8");
    QCOMPARE(enabled(site), none);
    QCOMPARE(enabled(regime), none);
    QVERIFY(!Find<QWidget>(f, "edtThinYear")->isEnabled());
    // A new language names the species again; the locks hold.
    f.miDanishClick();
    QCOMPARE(enabled(site), none);
    QCOMPARE(enabled(regime), none);
    f.miEnglishClick();
    run.TakeErrors(); // the species' site-class warning, given again
    Action(f, "miDeleteEntry")->trigger();
    QCOMPARE(enabled(regime), all);
    QCOMPARE(enabled(site), none);
    QVERIFY(!Find<QWidget>(f, "edtThinYear")->isEnabled()); // not the free list's mode
    ClickCell(run.Grid("sgBeforeThin"), cN1, 1);
    Action(f, "miDeleteEntry")->trigger();
    QCOMPARE(enabled(site), all);
    QCOMPARE(run.TakeErrors(), QStringList());
}

// Values typed into the initial-state grid become the first table row.
void TableEditingTest::initialStateEntries() {
    QFETCH(bool, english);
    TypicalRun run;
    TForm1& f = *run.form;
    if (!english) f.miDanishClick();
    run.TakeErrors(); // the species' site-class warning, given again in Danish
    f.miThinClick();
    TStringGrid* init = run.Grid("sgInitState");
    TStringGrid* before = run.Grid("sgBeforeThin");
    const double g1 = StandTable[vG1][1];
    KeyIn(init, 1, 2, QStringLiteral("3000")); // N1
    QCOMPARE(run.TakeErrors(), QStringList());
    QVERIFY(EnteredFlags[vN1][1]);
    QCOMPARE(StandTable[vN1][1], 3000.0);
    // The basal area is that of 3000 stems of the diameter: pi/4 (D1/100)^2 N1.
    const double d1 = StandTable[vD1][1];
    QVERIFY(std::fabs(StandTable[vG1][1] - M_PI / 4 * d1 * d1 / 1e4 * 3000) < 1e-9);
    QVERIFY(std::fabs(g1 - StandTable[vG1][1]) > 1);
    QCOMPARE(init->Cell(1, 3), FormatFixed(StandTable[vG1][1], 2));
    QCOMPARE(before->Cell(cN1, 1), QStringLiteral("3000"));
    QCOMPARE(f.OtherEntryCount(), 1);
    QVERIFY(f.TableChanged());
    // D1 and N1 would fix G1: with G1 also keyed, D1 is blocked.
    KeyIn(init, 1, 3, QStringLiteral("20"));
    QCOMPARE(StandTable[vG1][1], 20.0);
    QCOMPARE(before->Cell(cD1, 1), QStringLiteral("9.2")); // 100 sqrt(4/pi 20/3000)
    QCOMPARE(init->Cell(1, 1), FormatFixed(100 * std::sqrt(4 / M_PI * 20 / 3000), 1));
    const QString shownD1 = init->Cell(1, 1);
    KeyIn(init, 1, 1, QStringLiteral("9"));
    QCOMPARE(run.TakeErrors(), QStringList{BlockedText.In(english)});
    QCOMPARE(init->Cell(1, 1), shownD1);
    QVERIFY(!EnteredFlags[vD1][1]);
    ClickCell(init, 1, 4);
    QCOMPARE(CellBackground(init, 1, 1), QColor(190, 250, 190));
    QCOMPARE(CellBackground(init, 1, 2), QColor(250, 250, 150));
    // Out of range: the derived-value message, nothing stored.
    KeyIn(init, 1, 2, QStringLiteral("30000"));
    const Both range = {"   A value entered or derived (30000) is out or range!   \r\n   The valid "
                        "range is: 0 - 25000   ",
                        "   En indtastet eller afledt værdi (30000) er uden for det tilladte "
                        "interval!   \r\n   Det tilladte interval er: 0 - 25000   "};
    QCOMPARE(run.TakeErrors(), QStringList{range.In(english)});
    QCOMPARE(StandTable[vN1][1], 3000.0);
    KeyIn(init, 1, 2, QStringLiteral("x"));
    QCOMPARE(run.TakeErrors(), QStringList{InvalidText.In(english)});
    QCOMPARE(StandTable[vN1][1], 3000.0);
    // The text stays to be mended, as in an input field.
    QCOMPARE(init->Cell(1, 2), QStringLiteral("x"));
    KeyIn(init, 1, 2, QStringLiteral("3000"));
    QCOMPARE(run.TakeErrors(), QStringList());
    QCOMPARE(init->Cell(1, 2), QStringLiteral("3000"));
    // A height of the first row; the mean height follows.
    KeyIn(init, 1, 0, QStringLiteral("12,5"));
    QCOMPARE(StandTable[vHD1][1], 12.5);
    QCOMPARE(before->Cell(cHD1, 1), QStringLiteral("12.5"));
    QCOMPARE(f.OtherEntryCount(), 3);
    // The pop-up item deletes the entry of the current row.
    ClickCell(init, 1, 3);
    QVERIFY(Action(run.P4(), "miDelInitEntry")->isEnabled());
    QVERIFY(Action(f, "miDeleteEntry")->isEnabled());
    Action(run.P4(), "miDelInitEntry")->trigger();
    QVERIFY(!EnteredFlags[vG1][1]);
    QVERIFY(std::fabs(StandTable[vG1][1] - M_PI / 4 * d1 * d1 / 1e4 * 3000) < 1e-9);
    QVERIFY(g1 != StandTable[vG1][1]);
    QCOMPARE(f.OtherEntryCount(), 2);
    ClickCell(init, 1, 4); // RS1 holds no entry
    QVERIFY(!Action(f, "miDeleteEntry")->isEnabled());
    QCOMPARE(run.TakeErrors(), QStringList());
}

// Whatever is typed, a value is kept whole or not at all, and a kept value
// lies in its range.
void TableEditingTest::badInputStoresNothing() {
    TypicalRun run;
    TStringGrid* thin = run.Grid("sgThinning");
    const int r41 = GridRowOfAge(run.Grid("sgBeforeThin"), 41);
    const std::vector<double> table = Snapshot();
    struct Case {
        const char* typed;
        bool kept;
        double value;
    };
    const Case cases[] = {{"1e999", false, 0}, {"-1e999", false, 0},  {"nan", false, 0},
                          {"inf", false, 0},   {".", false, 0},       {",", false, 0},
                          {"-", false, 0},     {"1.000,5", false, 0}, {"1,2,3", false, 0},
                          {"0x10", false, 0},  {"1e3", false, 0}, // out of range
                          {"  4 ", true, 4},   {"-0", true, 0},       {"12,5", true, 12.5},
                          {"2,5", true, 2.5},  {"+3", true, 3},       {"1e0", true, 1}};
    for (const Case& c : cases) {
        KeyIn(thin, cG2, r41, QString::fromUtf8(c.typed));
        QCOMPARE(run.TakeErrors().size(), c.kept ? 0 : 1);
        QCOMPARE(EnteredFlags[vG2][RowOfAge(41)], c.kept);
        if (c.kept) {
            QCOMPARE(StandTable[vG2][RowOfAge(41)], c.value);
            QVERIFY(!std::signbit(StandTable[vG2][RowOfAge(41)]));
            QCOMPARE(thin->Cell(cG2, r41), FormatFixed(c.value, 2));
            ClickCell(thin, cG2, r41);
            Action(run.P(), "miDelEntry")->trigger();
        }
        QVERIFY2(SameBits(Snapshot(), table), c.typed);
    }
    // Random strings of digits, separators, signs, letters and blanks.
    std::mt19937 random(12);
    const QString alphabet = QStringLiteral("0123456789.,-+eE x%æ");
    for (int i = 0; i < 40; ++i) {
        QString typed;
        const int length = 1 + int(random() % 8);
        for (int k = 0; k < length; ++k)
            typed += alphabet[int(random() % alphabet.size())];
        if (typed.trimmed().isEmpty()) continue;
        KeyIn(thin, cG2, r41, typed);
        if (EnteredFlags[vG2][RowOfAge(41)]) {
            const double x = StandTable[vG2][RowOfAge(41)];
            QVERIFY2(x >= 0 && x <= StandTable[vG1][RowOfAge(41)], qPrintable(typed));
            ClickCell(thin, cG2, r41);
            Action(run.P(), "miDelEntry")->trigger();
        }
        QVERIFY2(SameBits(Snapshot(), table), qPrintable(typed));
        const QStringList e = run.TakeErrors();
        QVERIFY2(e.size() <= 1, qPrintable(typed + QLatin1Char('|') + e.join(QLatin1Char('|'))));
    }
}

// A value is taken when its cell or grid is left, as with Enter.
void TableEditingTest::leavingACellTakesItsValueEscapeDropsIt() {
    TypicalRun run;
    TStringGrid* thin = run.Grid("sgThinning");
    TStringGrid* ages = run.Grid("sgBeforeThin");
    const int r41 = GridRowOfAge(ages, 41), r45 = GridRowOfAge(ages, 45);
    ClickCell(thin, cG2, r41);
    QTest::keyClicks(thin, QStringLiteral("8"));
    ClickCell(thin, cG2, r45); // another cell
    QVERIFY(EnteredFlags[vG2][RowOfAge(41)]);
    QCOMPARE(StandTable[vG2][RowOfAge(41)], 8.0);
    QTest::keyClicks(thin, QStringLiteral("7"));
    ClickCell(run.Grid("sgRemaining"), 0, 1); // another grid
    QVERIFY(EnteredFlags[vG2][RowOfAge(45)]);
    QCOMPARE(thin->Cell(cG2, r45), QStringLiteral("7.00"));
    const QString shown = thin->Cell(cN2, GridRowOfAge(ages, 50));
    ClickCell(thin, cN2, GridRowOfAge(ages, 50));
    QTest::keyClicks(thin, QStringLiteral("9"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(thin->Cell(cN2, GridRowOfAge(ages, 50)), shown);
    ClickCell(thin, cG2, r41);
    QVERIFY(!EnteredFlags[vN2][RowOfAge(50)]);
    QCOMPARE(run.form->ThinEntryCount(), 2);
    QCOMPARE(run.TakeErrors(), QStringList());
}

// A table's settings carry its entries; a window that takes them counts
// them and locks what they rest on, as if they had been keyed in.
void TableEditingTest::takenSettingsBringTheirEntries() {
    TableSettings made;
    {
        TypicalRun run;
        KeyIn(run.Grid("sgThinning"), cG2, GridRowOfAge(run.Grid("sgBeforeThin"), 41), "8");
        KeyIn(run.Grid("sgBeforeThin"), cN1, 1, QStringLiteral("3000"));
        made = run.form->Settings();
    }
    QCOMPARE(made.entries.size(), std::size_t(2));
    QVERIFY((made.entries[0] == KeyedInValue{vN1, 1, 3000}));
    QVERIFY((made.entries[1] == KeyedInValue{vG2, RowOfAge(41), 8}));
    WindowSession w;
    TForm1& f = w.F();
    f.TakeSettings(made);
    QCOMPARE(f.OtherEntryCount(), 1);
    QCOMPARE(f.ThinEntryCount(), 1);
    QVERIFY(!Find<QWidget>(f, "rgSpecies")->isEnabled());
    f.EnableAll();
    QVERIFY(!Find<QWidget>(f, "rgSpecies")->isEnabled());
    QVERIFY(!Find<QWidget>(f, "rgPreset")->isEnabled());
    QVERIFY(f.Settings().entries == made.entries);
}

// The Overview's run: a larger thinned basal area keyed in at 41 years; the
// table is the one zelvo-project projects from the same settings and entry.
void TableEditingTest::typicalRunWithAKeyedInThinningIsTheCommandLinesTable() {
    TypicalRun run;
    ClickItem(Find<TRadioGroup>(run.P(), "rgShowYears"), 0);
    TStringGrid* thin = run.Grid("sgThinning");
    const int r41 = GridRowOfAge(run.Grid("sgBeforeThin"), 41);
    const QString before = thin->Cell(cN2, r41);
    KeyIn(thin, cG2, r41, QStringLiteral("8"));
    QVERIFY(thin->Cell(cN2, r41) != before);
    QVERIFY(!Find<QWidget>(run.P(), "shError")->isVisible());
    QProcess p;
    p.start(QStringLiteral(ZELVO_PROJECT),
            {"CurSpecies=0", "VolumeDef=0", "StandHeight=20@40", "TableStartAge=20",
             "TableEndAge=80", "MeasureIsBasalArea=1", "GTargetStart=35", "GTargetEnd=35",
             "ThinModeStart=0.85", "ThinModeEnd=0.95",
             "ThinYears=20,22,24,27,30,33,37,41,45,50,56,62,69,77", "E13@41=8"});
    QVERIFY(p.waitForFinished() && p.exitCode() == 0);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    QCOMPARE(lines[62], QStringLiteral("ok=1"));
    for (int r = 1; r <= 61; ++r) {
        const QStringList values = lines[r].split('\t');
        for (int v = 0; v < NumVars; ++v)
            QCOMPARE(values[v], QString::asprintf("%.17g", StandTable[v][r]));
    }
    QCOMPARE(thin->Cell(cN2, r41), FormatFixed(lines[22].split('\t')[vN2].toDouble(), 0));
}

ZELVO_TEST_MAIN(TableEditingTest)

#include "table_editing_test.moc"
