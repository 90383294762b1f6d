// Page 5: the thinning list, the rows shown, the table writing and its marks.
#include "support/ui_test_support.h"

#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/thinning_solver.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "thinning/table_rules.h"
#include "thinning/table_writer.h"
#include "ui/controls/input_checks.h"
#include "ui/controls/input_field.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/string_grid.h"
#include "ui/controls/texts.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QRadioButton>
#include <memory>

using namespace zelvo;

namespace {

std::vector<int> Ages(const thinning::ThinList& l) {
    return {l.ages, l.ages + l.count};
}



// The typical run: beech, stand height 20 m (Hdom) at 40 years, total volume,
// light thinning, ages 20 to 80, no constraint, initial state accepted.
struct TypicalRun {
    TempWorkDir dir;
    RecorderSink sink;
    std::unique_ptr<TForm1> form;
    TypicalRun() {
        if (!CopyDataFile(QStringLiteral("ZelvoPar.drc"))) qFatal("no parameter file");
        form = std::make_unique<TForm1>();
        form->resize(1100, 700);
        form->show();
        QTest::qWait(20);
        form->miEnglishClick();
        TSitePage* p3 = form->TabSheet3;
        form->pcTabSheets->setCurrentIndex(2);
        ClickItem(p3->rgSpecies, 0);
        ClickItem(p3->rgSiteQuality, 1);
        ClickItem(p3->rgHeight, 0);
        Type(p3->edtStandHeight, QStringLiteral("20"));
        Type(p3->edtStandAge, QStringLiteral("40"));
        form->EnableStep(5);
        ClickItem(p3->rgVolume, 0);
        sink.entries.clear(); // the site estimation's own warnings
        form->pcTabSheets->setCurrentIndex(3);
        TThinningPage* p4 = form->TabSheet4;
        ClickItem(p4->rgPreset, 0);
        ClickItem(p4->rgTargetG, 0);
        Type(p4->edtStartAge, QStringLiteral("20"));
        Type(p4->edtEndAge, QStringLiteral("80"));
        p4->sgConstraints->setFocus(Qt::TabFocusReason);
        p4->sgInitState->setFocus(Qt::TabFocusReason);
        form->pcTabSheets->setCurrentIndex(4);
    }
    TTablesPage& P() { return *form->TabSheet5; }
};

// Expected text of a cell from the stand table as the engine computes it.
QString Expected(int grid, int v, int r, bool thinYear, int age) {
    const double x = StandTable[v][r];
    if (thinning::ShowableValue(v, x)) return FormatFixed(x, thinning::Decimals(v));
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
    TTableWriter& w = *f.TableWriter;
    ClearUnenteredValues();
    ProjectTable();
    TStringGrid* grids[] = {f.TabSheet5->sgBeforeThin, f.TabSheet5->sgThinning,
                            f.TabSheet5->sgRemaining};
    for (TStringGrid* g : grids)
        QCOMPARE(g->RowCount(), ages.size() + 1);
    for (int i = 0; i < ages.size(); ++i) {
        const int r = RowOfAge(ages[i]);
        const bool thinYear = ThinYears.test(std::size_t(ages[i]));
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < grids[k]->ColCount(); ++c) {
                const int v = w.CodeOfColumn(grids[k], c);
                QCOMPARE(grids[k]->Cell(c, i + 1), Expected(k, v, r, thinYear, ages[i]));
            }
    }
}

} // namespace

class PageTablesTest : public QObject {
    Q_OBJECT
  private slots:
    void decimals_data();
    void decimals();
    void showableValue_data();
    void showableValue();
    void thinList_data();
    void thinList();
    void thinListMarksOnlyTableAges();
    void shownRows_data();
    void shownRows();
    void errorMarks();
    void typicalRunShowsTheEnginesTable();
    void intervalModesInTheWindow();
    void errorAndNotApplicableCells();
};

void PageTablesTest::decimals_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("decimals");
    const std::pair<int, int> cases[] = {
        {vT, 0},  {vN1, 0},   {vN2, 0},    {vN3, 0},     {vIter, 0},  {vHD1, 1},   {vHg2, 1},
        {vD3, 1}, {vV1, 1},   {vRS2, 1},   {vCurN, 1},   {vMeanN, 1}, {vCumN, 1},  {vCumV, 1},
        {vG1, 2}, {vG3, 2},   {vCurHD, 2}, {vMeanRS, 2}, {vCurV, 2},  {vCumG, 2},  {vF1, 3},
        {vF3, 3}, {vD2D1, 3}, {vD2D3, 3},  {vCurG, 3},   {vCurF, 3},  {vMeanG, 3}, {vMeanF, 3}};
    for (auto [code, dec] : cases)
        QTest::addRow("%s", Vars[code].englishSymbol) << code << dec;
}

void PageTablesTest::decimals() {
    QFETCH(int, code);
    QFETCH(int, decimals);
    QCOMPARE(thinning::Decimals(code), decimals);
}

void PageTablesTest::showableValue_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("showable");
    // G1 0..100: from -0.1 to 1000. dN/dt -400..0: from -4000 to 0.
    QTest::newRow("G1 at the lower display limit") << int(vG1) << -0.1 << true;
    QTest::newRow("G1 below it") << int(vG1) << -0.1001 << false;
    QTest::newRow("G1 at ten times the maximum") << int(vG1) << 1000.0 << true;
    QTest::newRow("G1 above it") << int(vG1) << 1000.5 << false;
    QTest::newRow("HD1 just below its minimum") << int(vHD1) << 1.25 << true;
    QTest::newRow("HD1 zero") << int(vHD1) << 0.0 << false; // 1.3 - 0.055
    QTest::newRow("dN/dt at ten times the minimum") << int(vCurN) << -4000.0 << true;
    QTest::newRow("dN/dt below it") << int(vCurN) << -4000.5 << false;
    QTest::newRow("dN/dt above ten times zero") << int(vCurN) << 0.01 << false;
    QTest::newRow("Undefined") << int(vN1) << Undefined << false;
    QTest::newRow("iterations") << int(vIter) << 3.0 << true;
}

void PageTablesTest::showableValue() {
    QFETCH(int, code);
    QFETCH(double, x);
    QFETCH(bool, showable);
    QCOMPARE(thinning::ShowableValue(code, x), showable);
}

void PageTablesTest::thinList_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("freeText");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::newRow("fixed 5") << 0 << 5 << "" << 20 << 80
                             << "20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, ";
    QTest::newRow("fixed 200") << 0 << 200 << "" << 20 << 80 << "20, ";
    QTest::newRow("fixed 0 counts as 1") << 0 << 0 << "" << 20 << 23 << "20, 21, 22, 23, ";
    // round(4.5) = 4 gives 45; round(5.5) = 6 skips 55.
    QTest::newRow("proportional 10")
        << 1 << 10 << "" << 20 << 80 << "20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, ";
    QTest::newRow("proportional 200") << 1 << 200 << "" << 20 << 23 << "20, 21, 22, 23, ";
    QTest::newRow("free, mixed separators")
        << 2 << 0 << "30;34 40x45" << 20 << 80 << "30, 34, 40, 45, ";
    QTest::newRow("free, bare commas") << 2 << 0 << "30,34,40" << 20 << 80 << "30, 34, 40, ";
    QTest::newRow("free, outside the table") << 2 << 0 << "90" << 20 << 80 << "90, ";
    QTest::newRow("free, empty") << 2 << 0 << "" << 20 << 80 << "";
    QTest::newRow("free, no digits") << 2 << 0 << "a, b" << 20 << 80 << "";
    QTest::newRow("free, decimal point separates") << 2 << 0 << "30.5" << 20 << 80 << "30, 5, ";
    QTest::newRow("free, overlong number saturates")
        << 2 << 0 << "99999999999999999999, 30" << 20 << 80 << "2147483647, 30, ";
}

void PageTablesTest::thinList() {
    QFETCH(int, mode);
    QFETCH(int, interval);
    QFETCH(QString, freeText);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    const thinning::ThinList l = thinning::BuildThinList(
        thinning::IntervalMode(mode), interval, interval, freeText.toStdString(), start, end);
    QCOMPARE(QString::fromStdString(thinning::ThinListText(l)), text);
    for (int i = l.count; i < MaxRows; ++i)
        QCOMPARE(l.ages[i], -1);
}

void PageTablesTest::thinListMarksOnlyTableAges() {
    const thinning::ThinList l =
        thinning::BuildThinList(thinning::IntervalMode::Free, 0, 0, "19 20 30 80 81 300", 20, 80);
    QCOMPARE(Ages(l), (std::vector<int>{19, 20, 30, 80, 81, 300}));
    std::vector<int> marked;
    for (int i = 0; i < MaxRows; ++i)
        if (l.marks[i]) marked.push_back(20 + i);
    // 81 is inside the 250-row window of marks but beyond the end age; it
    // marks a row that no table shows.
    QCOMPARE(marked, (std::vector<int>{20, 30, 80, 81}));
    QVERIFY(l.years.test(19) && l.years.test(81) && l.years.count() == 5);
    // At most 250 ages are taken from a free list.
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "30,";
    QCOMPARE(thinning::BuildThinList(thinning::IntervalMode::Free, 0, 0, many, 20, 80).count, 250);
}

void PageTablesTest::shownRows_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("ages");
    QTest::newRow("30, 40") << "30, 40" << 20 << 80 << QList<int>{20, 30, 40, 80};
    QTest::newRow("first and last listed") << "20, 50, 80" << 20 << 80 << QList<int>{20, 50, 80};
    QTest::newRow("two years") << "" << 20 << 21 << QList<int>{20, 21};
    QTest::newRow("beyond the end") << "30, 90" << 20 << 80 << QList<int>{20, 30, 80};
}

void PageTablesTest::shownRows() {
    QFETCH(QString, list);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, ages);
    const thinning::ThinList l =
        thinning::BuildThinList(thinning::IntervalMode::Free, 0, 0, list.toStdString(), start, end);
    int rows[MaxRows];
    const int n = thinning::ShownRows(l, start, end, true, rows);
    QList<int> shown;
    for (int i = 0; i < n; ++i)
        shown << start + rows[i] - 1;
    QCOMPARE(shown, ages);
    QCOMPARE(thinning::ShownRows(l, start, end, false, rows), end - start + 1);
}

// Marks follow the shown variables and the kind of year: thinning values
// count only in years that remove stems.
void PageTablesTest::errorMarks() {
    ResetModelState();
    TableStartAge = 20;
    TableEndAge = 24;
    for (int v = 0; v < NumVars; ++v)
        for (int r = 1; r <= 5; ++r)
            StandTable[v][r] = (VarMin(v) + VarMax(v)) / 2;
    const thinning::ThinList l =
        thinning::BuildThinList(thinning::IntervalMode::Free, 0, 0, "21, 22", 20, 24);
    StandTable[vN2][3] = 0;    // age 22 listed but nothing removed
    StandTable[vG1][1] = 120;  // first year, shown column
    StandTable[vG2][2] = 150;  // age 21, a thinning
    StandTable[vG2][3] = 150;  // age 22, no stems removed
    StandTable[vG2][4] = 150;  // age 23, not a thinning year
    StandTable[vCurV][5] = 99; // last year's current increment
    StandTable[vCurV][4] = 99; // an earlier one
    StandTable[vHg1][1] = 99;  // not shown
    thinning::TableColumns cols = thinning::DefaultColumns();
    cols.remaining.codes[++cols.remaining.last] = vCurV;
    thinning::ErrorMarks m;
    QVERIFY(thinning::ComputeErrorMarks(cols, l, false, m));
    QVERIFY(m.At(vG1, 1));
    QVERIFY(m.At(vG2, 2));
    QVERIFY(!m.At(vG2, 3));
    QVERIFY(!m.At(vG2, 4));
    QVERIFY(m.At(vCurV, 4));
    QVERIFY(!m.At(vCurV, 5));
    QVERIFY(!m.At(vHg1, 1));
    // Thinnings only: only years that remove stems are marked.
    QVERIFY(thinning::ComputeErrorMarks(cols, l, true, m));
    QVERIFY(!m.At(vG1, 1));
    QVERIFY(m.At(vG2, 2));
    QVERIFY(!m.At(vCurV, 4));
    StandTable[vG2][2] = 1;
    QVERIFY(!thinning::ComputeErrorMarks(cols, l, true, m));
}

void PageTablesTest::typicalRunShowsTheEnginesTable() {
    TypicalRun run;
    TForm1& f = *run.form;
    QVERIFY(f.FinalStepOpen());
    QCOMPARE(GTargetStart, 35.0);
    QCOMPARE(TableStartAge, 20);
    QCOMPARE(TableEndAge, 80);
    // Thinnings only, every age/10 years: 20, 22, 24, 27, ... 77, and 80.
    QCOMPARE(run.P().edtThinYear->text(),
             QStringLiteral("20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, "));
    const QList<int> ages{20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, 80};
    QCOMPARE(run.P().sgBeforeThin->Cell(0, 0), QStringLiteral(" T"));
    QCOMPARE(run.P().sgThinning->Cell(4, 0), QStringLiteral(" RS2"));
    QCOMPARE(run.P().sgRemaining->Cell(8, 0), QStringLiteral(" dVtot"));
    for (int i = 0; i < ages.size(); ++i)
        QCOMPARE(run.P().sgBeforeThin->Cell(0, i + 1), QString::number(ages[i]));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(!f.TabSheet4->sgInitState->Cell(1, 0).isEmpty());
    QVERIFY(!run.P().shError->isVisible());
    QVERIFY(run.sink.entries.empty());
    QVERIFY(run.P().grab().save(QStringLiteral("/tmp/zelvo_typical_table.png")));
    CompareWithEngine(f, ages);
    // A switch of language rewrites the table: the marks and headings of
    // the new language replace the old ones, whichever way it is called.
    QCOMPARE(run.P().sgThinning->Cell(4, 1), QStringLiteral("N.A."));
    f.miDanishClick();
    QCOMPARE(run.P().sgThinning->Cell(4, 1), QStringLiteral("UDEF."));
    QCOMPARE(run.P().sgRemaining->Cell(5, 0), QStringLiteral(" RTA3"));
    f.miEnglishClick();
    // The initial-state grid shows the first row.
    QCOMPARE(f.TabSheet4->sgInitState->Cell(1, 2), FormatFixed(StandTable[vN1][1], 0));
    QCOMPARE(f.TabSheet4->sgInitState->Cell(1, 3), FormatFixed(StandTable[vG1][1], 2));

    // All years: one row per age.
    ClickItem(run.P().rgShowYears, 0);
    QList<int> all;
    for (int a = 20; a <= 80; ++a)
        all << a;
    CompareWithEngine(f, all);
}

void PageTablesTest::intervalModesInTheWindow() {
    TypicalRun run;
    TTablesPage& p = run.P();
    ClickItem(p.rgThinInterval, 0);
    QVERIFY(p.edtThinInterval1->isEnabled() && !p.edtThinInterval2->isEnabled());
    QVERIFY(!p.edtThinYear->isEnabled());
    QCOMPARE(p.edtThinYear->text(),
             QStringLiteral("20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, "));
    QCOMPARE(p.sgBeforeThin->RowCount(), 14);
    Type(p.edtThinInterval1, QStringLiteral("200"));
    QCOMPARE(p.edtThinYear->text(), QStringLiteral("20, "));
    QCOMPARE(p.sgBeforeThin->RowCount(), 3); // 20 and 80
    Type(p.edtThinInterval1, QStringLiteral("0"));
    QCOMPARE(run.sink.entries.size(), std::size_t(1));
    QCOMPARE(run.sink.entries[0].text, Tx(Txt::ValueEntered) + QStringLiteral("0") +
                                           Tx(Txt::OutOfRangeValidRange) +
                                           QStringLiteral("1 - 200   "));
    QCOMPARE(p.edtThinYear->text(), QStringLiteral("20, ")); // unchanged
    Type(p.edtThinInterval1, QStringLiteral("30"));
    QCOMPARE(p.edtThinYear->text(), QStringLiteral("20, 50, 80, "));
    QCOMPARE(run.sink.entries.size(), std::size_t(1));
    run.sink.entries.clear();
    // Free list: any non-digit separates; the field is rewritten.
    ClickItem(p.rgThinInterval, 2);
    QVERIFY(p.edtThinYear->isEnabled() && !p.edtThinInterval1->isEnabled());
    Type(p.edtThinYear, QStringLiteral("30;34 40x45"));
    QCOMPARE(p.edtThinYear->text(), QStringLiteral("30, 34, 40, 45, "));
    QCOMPARE(p.sgBeforeThin->RowCount(), 7); // 20, 30, 34, 40, 45, 80
    Type(p.edtThinYear, QStringLiteral("90"));
    QCOMPARE(p.edtThinYear->text(), QStringLiteral("90, "));
    QCOMPARE(p.sgBeforeThin->RowCount(), 3);
    ClickItem(p.rgThinInterval, 1);
    Type(p.edtThinInterval2, QStringLiteral("5"));
    QCOMPARE(p.edtThinYear->text().left(16), QStringLiteral("20, 25, 31, 39, "));
    QVERIFY(run.sink.entries.empty());
    // A later start age moves the marks with it.
    Type(run.form->TabSheet4->edtStartAge, QStringLiteral("30"));
    QCOMPARE(p.edtThinYear->text().left(8), QStringLiteral("30, 37, "));
    QCOMPARE(p.sgBeforeThin->Cell(0, 2), QStringLiteral("37"));
}

// A keyed-in stem number of 0 is admissible but leaves the diameter and all
// that follows from it uncomputable; a G1 constraint that no stand reaches
// removes nothing, so the thinned trees' sizes have no meaning.
void PageTablesTest::errorAndNotApplicableCells() {
    TypicalRun run;
    TForm1& f = *run.form;
    TStringGrid* c = f.TabSheet4->sgConstraints;
    f.pcTabSheets->setCurrentIndex(3);
    c->setFocus(Qt::TabFocusReason);
    c->SetCell(1, 1, QStringLiteral("1000"));
    f.TabSheet4->edtEndAge->setFocus(Qt::TabFocusReason);
    QCOMPARE(ThinGMin, 1000.0);
    f.TableWriter->WriteTables();
    const QList<int> ages{20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, 80};
    QCOMPARE(run.P().sgThinning->Cell(0, 2), Tx(Txt::NotApplicable)); // D2 at 22
    QCOMPARE(run.P().sgThinning->Cell(1, 2), QStringLiteral("0"));    // N2
    QCOMPARE(run.P().sgThinning->Cell(4, 2), Tx(Txt::NotApplicable)); // RS2
    CompareWithEngine(f, ages);

    EnteredFlags[vN1][1] = true;
    StandTable[vN1][1] = 0;
    f.TableWriter->WriteTables();
    QCOMPARE(run.P().sgBeforeThin->Cell(2, 1), Tx(Txt::Error)); // D1
    QCOMPARE(run.P().sgBeforeThin->Cell(3, 1), QStringLiteral("0"));
    QCOMPARE(f.TabSheet4->sgInitState->Cell(1, 1), Tx(Txt::Error));
    CompareWithEngine(f, ages);
    // Only years that remove stems are checked when thinnings alone are
    // shown, and here nothing is removed; with all years the later rows
    // count, and the error line appears.
    QVERIFY(run.P().lblErrorMsgs->text().isEmpty());
    ClickItem(run.P().rgShowYears, 0);
    QCOMPARE(run.P().lblErrorMsgs->text(), Tx(Txt::TableErrorLine));
    QVERIFY(f.TableWriter->Marks.At(vD1, 2));
    QList<int> all;
    for (int a = 20; a <= 80; ++a)
        all << a;
    CompareWithEngine(f, all);
}

ZELVO_TEST_MAIN(PageTablesTest)

#include "page_tables_test.moc"
