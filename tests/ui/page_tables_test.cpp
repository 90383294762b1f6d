// Page 5: the table written from the engine's projection, the interval modes and the
// marks of values that cannot be shown.
#include "support/ui_test_support.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/table_rules.h"
#include "engine/thinning_solver.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <memory>

using namespace zelvo;

namespace {

// Expected text of a cell from the stand table as the engine computes it.
QString Expected(int grid, int v, int r, bool thinYear, int age) {
    const double x = StandTable[v][r];
    // A thinning year that removes nothing reads like a year without one.
    const bool removes =
        StandTable[vN2][r] != 0 || StandTable[vG2][r] != 0 || StandTable[vV2][r] != 0;
    if (grid == 1 && thinYear && !removes && !EnteredFlags[v][r] && v != vN2 && v != vG2 &&
        v != vV2)
        return QString();
    if (zelvo::ShowableValue(v, x)) return FormatFixed(x, zelvo::Decimals(v));
    if (grid == 0) return Tx(Txt::Error);
    const bool naVar =
        grid == 1 ? (v == vHD2 || v == vHg2 || v == vD2 || v == vF2 || v == vRS2 || v == vD2D3)
                  : (v == vHD3 || v == vHg3 || v == vD3 || v == vF3 || v == vRS3);
    if (thinYear && naVar && !EnteredFlags[v][r] && HigherPriorityAmountIsZero(v, r))
        return Tx(Txt::NotApplicable);
    if (grid == 1) return thinYear ? Tx(Txt::Error) : QString();
    if (age >= TableEndAge && v >= vCurHD && v <= vCurRS) return QString();
    return Tx(Txt::Error);
}

// Every shown cell against a projection made here with the same settings.
void CompareWithEngine(TForm1& f, const QList<int>& ages) {
    const TTablesPage& page = *Find<TTablesPage>(f, "TabSheet5");
    const zelvo::ColumnList* columns[] = {&page.Columns().beforeThin, &page.Columns().thinning,
                                          &page.Columns().remaining};
    ClearUnenteredValues();
    ProjectTable();
    TStringGrid* grids[] = {Find<TStringGrid>(page, "sgBeforeThin"),
                            Find<TStringGrid>(page, "sgThinning"),
                            Find<TStringGrid>(page, "sgRemaining")};
    for (TStringGrid* g : grids)
        QCOMPARE(g->RowCount(), ages.size() + 1);
    for (int i = 0; i < ages.size(); ++i) {
        const int r = RowOfAge(ages[i]);
        const bool thinYear = ThinYears.test(std::size_t(ages[i]));
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < grids[k]->ColCount(); ++c) {
                const int v = columns[k]->codes[c];
                QCOMPARE(grids[k]->Cell(c, i + 1), Expected(k, v, r, thinYear, ages[i]));
            }
    }
}

} // namespace

class PageTablesTest : public QObject {
    Q_OBJECT
  private slots:
    void typicalRunShowsTheEnginesTable();
    void intervalModesInTheWindow();
    void errorAndNotApplicableCells();
    void commandLineTableIsTheWindows();
    void captionsStandOverTheirGridsOnTheFirstVisit();
    void intervalControlsFollowTheModeWhenTheTablesOpenAgain();
};

void PageTablesTest::typicalRunShowsTheEnginesTable() {
    TypicalRun run;
    TForm1& f = *run.form;
    QVERIFY(f.FinalStepOpen());
    QCOMPARE(GTargetStart, 35.0);
    QCOMPARE(TableStartAge, 20);
    QCOMPARE(TableEndAge, 80);
    // Thinnings only, every age/10 years: 20, 22, 24, 27, ... 77, and 80.
    QCOMPARE(Find<TEdit>(run.P(), "edtThinYear")->text(),
             QStringLiteral("20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, "));
    const QList<int> ages{20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, 80};
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(0, 0), QStringLiteral(" T"));
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(4, 0), QStringLiteral(" RS2"));
    QCOMPARE(Find<TStringGrid>(run.P(), "sgRemaining")->Cell(8, 0), QStringLiteral(" dVtot"));
    for (int i = 0; i < ages.size(); ++i)
        QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(0, i + 1),
                 QString::number(ages[i]));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(!Find<TStringGrid>(f, "sgInitState")->Cell(1, 0).isEmpty());
    QVERIFY(!Find<QWidget>(run.P(), "shError")->isVisible());
    QVERIFY(run.sink.entries.empty());
    QVERIFY(run.P().grab().save(run.dir.Path(QStringLiteral("typical_table.png"))));
    CompareWithEngine(f, ages);
    // The light regime removes nothing at 20: the thinning's sizes stay
    // blank, as in a year without a thinning, beside the amounts of 0.
    QCOMPARE(StandTable[vN2][1], 0.0);
    QVERIFY(ShowableValue(vD2, StandTable[vD2][1]));
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(0, 1), QString()); // D2
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(1, 1), QStringLiteral("0"));
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(2, 1), QStringLiteral("0.00"));
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(4, 1), QString()); // RS2
    // A switch of language rewrites the headings.
    f.miDanishClick();
    QCOMPARE(Find<TStringGrid>(run.P(), "sgRemaining")->Cell(5, 0), QStringLiteral(" RTA3"));
    f.miEnglishClick();
    // The initial-state grid shows the first row.
    QCOMPARE(Find<TStringGrid>(f, "sgInitState")->Cell(1, 2), FormatFixed(StandTable[vN1][1], 0));
    QCOMPARE(Find<TStringGrid>(f, "sgInitState")->Cell(1, 3), FormatFixed(StandTable[vG1][1], 2));

    // All years: one row per age.
    ClickItem(Find<TRadioGroup>(run.P(), "rgShowYears"), 0);
    QList<int> all;
    for (int a = 20; a <= 80; ++a)
        all << a;
    CompareWithEngine(f, all);
}

void PageTablesTest::intervalModesInTheWindow() {
    TypicalRun run;
    TTablesPage& p = run.P();
    ClickItem(Find<TRadioGroup>(p, "rgThinInterval"), 0);
    QVERIFY(Find<TEdit>(p, "edtThinInterval1")->isEnabled() &&
            !Find<TEdit>(p, "edtThinInterval2")->isEnabled());
    QVERIFY(!Find<TEdit>(p, "edtThinYear")->isEnabled());
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text(),
             QStringLiteral("20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, "));
    QCOMPARE(Find<TStringGrid>(p, "sgBeforeThin")->RowCount(), 14);
    Type(Find<TEdit>(p, "edtThinInterval1"), QStringLiteral("200"));
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text(), QStringLiteral("20, "));
    QCOMPARE(Find<TStringGrid>(p, "sgBeforeThin")->RowCount(), 3); // 20 and 80
    Type(Find<TEdit>(p, "edtThinInterval1"), QStringLiteral("0"));
    QCOMPARE(run.sink.entries.size(), std::size_t(1));
    QCOMPARE(run.sink.entries[0].text, Tx(Txt::ValueEntered) + QStringLiteral("0") +
                                           Tx(Txt::OutOfRangeValidRange) +
                                           QStringLiteral("1 - 200   "));
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text(), QStringLiteral("20, ")); // unchanged
    Type(Find<TEdit>(p, "edtThinInterval1"), QStringLiteral("30"));
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text(), QStringLiteral("20, 50, 80, "));
    QCOMPARE(run.sink.entries.size(), std::size_t(1));
    run.sink.entries.clear();
    // Free list: any non-digit separates; the field is rewritten.
    ClickItem(Find<TRadioGroup>(p, "rgThinInterval"), 2);
    QVERIFY(Find<TEdit>(p, "edtThinYear")->isEnabled() &&
            !Find<TEdit>(p, "edtThinInterval1")->isEnabled());
    Type(Find<TEdit>(p, "edtThinYear"), QStringLiteral("30;34 40x45"));
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text(), QStringLiteral("30, 34, 40, 45, "));
    QCOMPARE(Find<TStringGrid>(p, "sgBeforeThin")->RowCount(), 7); // 20, 30, 34, 40, 45, 80
    Type(Find<TEdit>(p, "edtThinYear"), QStringLiteral("90"));
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text(), QStringLiteral("90, "));
    QCOMPARE(Find<TStringGrid>(p, "sgBeforeThin")->RowCount(), 3);
    ClickItem(Find<TRadioGroup>(p, "rgThinInterval"), 1);
    Type(Find<TEdit>(p, "edtThinInterval2"), QStringLiteral("5"));
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text().left(16), QStringLiteral("20, 25, 31, 39, "));
    QVERIFY(run.sink.entries.empty());
    // A later start age moves the marks with it.
    Type(Find<TEdit>(*run.form, "edtStartAge"), QStringLiteral("30"));
    QCOMPARE(Find<TEdit>(p, "edtThinYear")->text().left(8), QStringLiteral("30, 37, "));
    QCOMPARE(Find<TStringGrid>(p, "sgBeforeThin")->Cell(0, 2), QStringLiteral("37"));
}

// A keyed-in stem number of 0 is admissible but leaves the diameter and all
// that follows from it uncomputable; a G1 constraint that no stand reaches
// removes nothing, so the thinned trees' sizes have no meaning.
void PageTablesTest::errorAndNotApplicableCells() {
    TypicalRun run;
    TForm1& f = *run.form;
    TStringGrid* c = Find<TStringGrid>(f, "sgConstraints");
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(3);
    c->setFocus(Qt::TabFocusReason);
    c->SetCell(1, 1, QStringLiteral("1000"));
    Find<TEdit>(f, "edtEndAge")->setFocus(Qt::TabFocusReason);
    QCOMPARE(ThinGMin, 1000.0);
    Find<TTablesPage>(f, "TabSheet5")->WriteTables();
    const QList<int> ages{20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, 80};
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(0, 2), QString());           // D2 at 22
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(1, 2), QStringLiteral("0")); // N2
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(4, 2), QString());           // RS2
    CompareWithEngine(f, ages);

    EnteredFlags[vN1][1] = true;
    StandTable[vN1][1] = 0;
    Find<TTablesPage>(f, "TabSheet5")->WriteTables();
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(2, 1), Tx(Txt::Error)); // D1
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(3, 1), QStringLiteral("0"));
    QCOMPARE(Find<TStringGrid>(f, "sgInitState")->Cell(1, 1), Tx(Txt::Error));
    CompareWithEngine(f, ages);
    // A switch of language rewrites the marks in the new language.
    f.miDanishClick();
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(2, 1), QStringLiteral("FEJL"));
    QCOMPARE(Find<TStringGrid>(f, "sgInitState")->Cell(1, 1), QStringLiteral("FEJL"));
    f.miEnglishClick();
    // Only years that remove stems are checked when thinnings alone are
    // shown, and here nothing is removed; with all years the later rows
    // count, and the error line appears.
    QVERIFY(Find<QLabel>(run.P(), "lblErrorMsgs")->text().isEmpty());
    ClickItem(Find<TRadioGroup>(run.P(), "rgShowYears"), 0);
    QCOMPARE(Find<QLabel>(run.P(), "lblErrorMsgs")->text(), Tx(Txt::TableErrorLine));
    QVERIFY(run.P().Marks().At(vD1, 2));
    QList<int> all;
    for (int a = 20; a <= 80; ++a)
        all << a;
    CompareWithEngine(f, all);
}

// The table that build.sh prints without a display (its arguments) is the
// window's table of the typical run, to the last digit.
void PageTablesTest::commandLineTableIsTheWindows() {
    TypicalRun run;
    ClickItem(Find<TRadioGroup>(run.P(), "rgShowYears"), 0);
    const QStringList typical = {"CurSpecies=0",
                                 "VolumeDef=0",
                                 "StandHeight=20@40",
                                 "TableStartAge=20",
                                 "TableEndAge=80",
                                 "MeasureIsBasalArea=1",
                                 "GTargetStart=35",
                                 "GTargetEnd=35",
                                 "ThinModeStart=0.85",
                                 "ThinModeEnd=0.95",
                                 "ThinYears=20,22,24,27,30,33,37,41,45,50,56,62,69,77"};
    auto project = [](const QStringList& arguments) {
        QProcess p;
        p.start(QStringLiteral(ZELVO_PROJECT), arguments);
        if (!p.waitForFinished() || p.exitCode() != 0) qFatal("zelvo-project failed");
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    };
    // Full precision: every value of every year.
    const QStringList exact = project(typical);
    QCOMPARE(exact.size(), 1 + 61 + 2); // heading, 61 years, ok line, end
    QCOMPARE(exact[62], QStringLiteral("ok=1"));
    for (int r = 1; r <= 61; ++r) {
        const QStringList values = exact[r].split(QLatin1Char('\t'));
        for (int v = 0; v < NumVars; ++v)
            QCOMPARE(values[v], QString::asprintf("%.17g", StandTable[v][r]));
    }
    // The readable table shows HD1 at 40 as the window's grid does.
    const QStringList text = project(QStringList{QStringLiteral("--text")} + typical);
    const QStringList row40 = text[21].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(row40[0], QStringLiteral("40"));
    const TStringGrid* before = Find<TStringGrid>(run.P(), "sgBeforeThin");
    QCOMPARE(before->Cell(0, 21), QStringLiteral("40"));
    QCOMPARE(before->Cell(1, 0), QStringLiteral(" HD1"));
    QCOMPARE(row40[1], before->Cell(1, 21));
}

// A page shown for the first time lays its grids out only then; each
// caption starts over its own grid, left of the next one.
void PageTablesTest::captionsStandOverTheirGridsOnTheFirstVisit() {
    TempWorkDir dir;
    RecorderSink sink;
    QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
    TForm1 f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(4);
    QTest::qWait(20);
    const QWidget* page = Find<QWidget>(f, "TabSheet5");
    const char* captions[] = {"lblBeforeThin", "lblThinning", "lblRemaining"};
    const char* grids[] = {"sgBeforeThin", "sgThinning", "sgRemaining"};
    for (int k = 0; k < 3; ++k) {
        const QWidget* caption = Find<QWidget>(*page, captions[k]);
        const QWidget* grid = Find<QWidget>(*page, grids[k]);
        const int left = caption->mapTo(page, QPoint(0, 0)).x();
        const int gridLeft = grid->mapTo(page, QPoint(0, 0)).x();
        QVERIFY2(left >= gridLeft && left < gridLeft + grid->width(), captions[k]);
        if (k < 2) {
            const QWidget* next = Find<QWidget>(*page, grids[k + 1]);
            QVERIFY2(left + caption->width() <= next->mapTo(page, QPoint(0, 0)).x(), captions[k]);
        }
    }
}

// A change of species sends the user through the initial state again,
// which opens the tables once more: only the controls of the chosen
// interval mode (age-proportional) may take input.
void PageTablesTest::intervalControlsFollowTheModeWhenTheTablesOpenAgain() {
    TypicalRun run;
    TForm1& f = *run.form;
    auto enabled = [&run] {
        QList<bool> on;
        for (const char* name : {"edtThinInterval1", "udThinInterval1", "edtThinInterval2",
                                 "udThinInterval2", "edtThinYear"})
            on << Find<QWidget>(run.P(), name)->isEnabled();
        return on;
    };
    const QList<bool> proportional{false, false, true, true, false};
    QCOMPARE(enabled(), proportional);
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(2);
    ClickItem(Find<TRadioGroup>(f, "rgSpecies"), 3);
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(3);
    Find<TStringGrid>(f, "sgInitState")->setFocus(Qt::TabFocusReason);
    QCOMPARE(Find<TRadioGroup>(run.P(), "rgThinInterval")->ItemIndex(), 1);
    QCOMPARE(enabled(), proportional);
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(4);
    QCOMPARE(enabled(), proportional);
}

ZELVO_TEST_MAIN(PageTablesTest)

#include "page_tables_test.moc"
