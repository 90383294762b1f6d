// Page 5: the table of the typical run cell by cell, the interval modes and the
// marks of values that cannot be shown.
#include "support/ui_test_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"
#include "engine/table_settings.h"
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

// The texts of one grid row, left to right.
QStringList RowTexts(const TStringGrid* g, int row) {
    QStringList texts;
    for (int c = 0; c < g->ColCount(); ++c)
        texts << g->Cell(c, row);
    return texts;
}

// The cells of a row, written with a point and in English; a decimal comma
// replaces the point, and the Danish marks replace the English ones.
QStringList Cells(const char* cells, bool english = true, bool comma = false) {
    QStringList texts = QString::fromUtf8(cells).split(QLatin1Char('|'));
    for (QString& t : texts) {
        if (t == QLatin1String("ERROR"))
            t = english ? t : QStringLiteral("FEJL");
        else if (t == QLatin1String("N.A."))
            t = english ? t : QStringLiteral("UDEF.");
        else if (comma)
            t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return texts;
}

// Data rows: each language, each decimal separator.
void LanguageAndSeparatorRows() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("comma");
    QTest::newRow("English, point") << true << false;
    QTest::newRow("Danish, comma") << false << true;
}

// Sets the interface language and the decimal separator of the numbers.
void UseLanguageAndSeparator(TForm1& f, bool english, bool comma) {
    QLocale::setDefault(comma ? QLocale(QLocale::Danish, QLocale::Denmark)
                              : QLocale(QLocale::English, QLocale::UnitedStates));
    if (english)
        f.miEnglishClick();
    else
        f.miDanishClick();
}

// The remaining grid with two current increments (two and three decimals)
// in its last columns, the default columns before them.
void AddCurrentIncrements(TTablesPage& p) {
    zelvo::TableSettings s;
    p.WriteSettings(s);
    s.columns.remaining.codes[++s.columns.remaining.last] = vCurHD;
    s.columns.remaining.codes[++s.columns.remaining.last] = vCurG;
    p.TakeSettings(s);
    p.WriteTables();
}

} // namespace

class PageTablesTest : public QObject {
    Q_OBJECT
  private slots:
    // A failed test leaves no decimal comma behind for the next one.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void typicalRunShowsItsTable();
    void typicalRunCells_data();
    void typicalRunCells();
    void everyVariableWithItsDecimals_data();
    void everyVariableWithItsDecimals();
    void intervalModesInTheWindow();
    void errorAndNotApplicableCells_data();
    void errorAndNotApplicableCells();
    void commandLineTableIsTheWindows();
    void captionsStandOverTheirGridsOnTheFirstVisit();
    void intervalControlsFollowTheModeWhenTheTablesOpenAgain();
};

void PageTablesTest::typicalRunShowsItsTable() {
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
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->RowCount(), ages.size() + 1);
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(0, 0), QStringLiteral(" T"));
    QCOMPARE(Find<TStringGrid>(run.P(), "sgThinning")->Cell(4, 0), QStringLiteral(" RS2"));
    QCOMPARE(Find<TStringGrid>(run.P(), "sgRemaining")->Cell(8, 0), QStringLiteral(" dVtot"));
    for (int i = 0; i < ages.size(); ++i)
        QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(0, i + 1),
                 QString::number(ages[i]));
    QVERIFY(!Find<QWidget>(run.P(), "shError")->isVisible());
    QVERIFY(Find<QLabel>(run.P(), "lblErrorMsgs")->text().isEmpty());
    QVERIFY(run.sink.entries.empty());
    // A switch of language rewrites the headings.
    f.miDanishClick();
    QCOMPARE(Find<TStringGrid>(run.P(), "sgRemaining")->Cell(5, 0), QStringLiteral(" RTA3"));
    f.miEnglishClick();
    // The initial-state grid shows the first year: HD1, D1, N1, G1, RS1.
    const QStringList initial = Cells("10.5|6.7|4297|14.93|17.9");
    for (int row = 0; row < 5; ++row)
        QCOMPARE(Find<TStringGrid>(f, "sgInitState")->Cell(1, row), initial[row]);
    // All years: one row per age.
    ClickItem(Find<TRadioGroup>(run.P(), "rgShowYears"), 0);
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->RowCount(), 62);
    QCOMPARE(Find<TStringGrid>(run.P(), "sgBeforeThin")->Cell(0, 61), QStringLiteral("80"));
}

void PageTablesTest::typicalRunCells_data() {
    LanguageAndSeparatorRows();
}

// The typical run's table, cell by cell, written out from its stand values
// rounded to each variable's decimals. Columns: T HD1 D1 N1 G1 V1 | D2 N2 G2
// V2 RS2 | HD3 D3 N3 G3 V3 RS3 mdHD/dt mdV/dt dVtot, then dHD/dt and dG/dt.
void PageTablesTest::typicalRunCells() {
    QFETCH(bool, english);
    QFETCH(bool, comma);
    TypicalRun run;
    UseLanguageAndSeparator(*run.form, english, comma);
    AddCurrentIncrements(run.P());
    const TStringGrid* before = run.Grid("sgBeforeThin");
    const TStringGrid* thin = run.Grid("sgThinning");
    const TStringGrid* rem = run.Grid("sgRemaining");
    const struct {
        int gridRow;
        const char *before, *thinning, *remaining;
    } rows[] = {
        {1, "20|10.5|6.7|4297|14.93|90.8", nullptr,
         "10.5|6.7|4297|14.93|90.8|17.9|0.53|4.54|90.8|0.55|1.074"},
        {2, "22|11.6|7.5|3918|17.10|113.3", nullptr,
         "11.6|7.5|3918|17.10|113.3|16.6|0.53|5.15|113.3|0.54|1.114"},
        {8, "41|20.3|15.0|2077|36.89|399.6", "13.3|136|1.89|20.2|47.1",
         "20.3|15.2|1941|35.00|379.4|12.4|0.49|9.75|399.6|0.35|0.865"},
        {14, "77|28.9|29.1|597|39.81|620.9", "27.5|81|4.81|74.5|41.5",
         "28.9|29.4|516|35.00|546.4|16.4|0.37|11.74|904.0|0.16|0.593"},
        // The last year is no thinning year; its current increments are
        // blank, not errors.
        {15, "80|29.3|30.5|504|36.76|585.3", "|0|0.00|0.0|",
         "29.3|30.5|504|36.76|585.3|16.3|0.37|11.79|943.0||"},
    };
    for (const auto& r : rows) {
        QCOMPARE(RowTexts(before, r.gridRow), Cells(r.before, english, comma));
        QCOMPARE(RowTexts(rem, r.gridRow), Cells(r.remaining, english, comma));
        if (r.thinning) QCOMPARE(RowTexts(thin, r.gridRow), Cells(r.thinning, english, comma));
    }
    // 20 and 22 are thinning years in which the light regime removes
    // nothing (G1 14.93 and 17.10 lie below its 35): the amounts are 0.
    QCOMPARE(RowTexts(thin, 1).mid(1, 3), Cells("0|0.00|0.0", english, comma));
    QCOMPARE(RowTexts(thin, 2).mid(1, 3), Cells("0|0.00|0.0", english, comma));
    // A thinning year that removes nothing reads like a year without a
    // thinning: the diameter the regime's ratio gives (0.85 of D1 6.65) and
    // the spacing stay out of sight.
    QCOMPARE(RowTexts(thin, 1), Cells("|0|0.00|0.0|", english, comma));
    QCOMPARE(Find<TStringGrid>(*run.form, "sgInitState")->Cell(1, 3),
             Cells("14.93", english, comma)[0]);
}

void PageTablesTest::everyVariableWithItsDecimals_data() {
    LanguageAndSeparatorRows();
}

// Every variable of the typical run's thinning at 41, each in a column of
// its own: the stand before thinning, the thinning and the ratios, the
// remaining stand, the current and mean increments and the totals.
void PageTablesTest::everyVariableWithItsDecimals() {
    QFETCH(bool, english);
    QFETCH(bool, comma);
    TypicalRun run;
    UseLanguageAndSeparator(*run.form, english, comma);
    zelvo::TableSettings s;
    run.P().WriteSettings(s);
    auto fill = [](zelvo::ColumnList& list, std::initializer_list<int> first, int from, int to) {
        list.last = -1;
        for (int code : first)
            list.codes[++list.last] = code;
        for (int code = from; code <= to; ++code)
            list.codes[++list.last] = code;
    };
    fill(s.columns.beforeThin, {vT}, vHD1, vRS1);
    fill(s.columns.thinning, {}, vHD2, vD2D3);
    fill(s.columns.remaining, {}, vHD3, vCumV);
    run.P().TakeSettings(s);
    run.P().WriteTables();
    const int row41 = 8;
    // T HD1 Hg1 D1 N1 G1 V1 F1 RS1
    QCOMPARE(RowTexts(run.Grid("sgBeforeThin"), row41),
             Cells("41|20.3|18.2|15.0|2077|36.89|399.6|0.594|12.0", english, comma));
    // HD2 Hg2 D2 N2 G2 V2 F2 RS2 D2/D1 D2/D3
    QCOMPARE(RowTexts(run.Grid("sgThinning"), row41),
             Cells("20.2|18.2|13.3|136|1.89|20.2|0.587|47.1|0.885|0.878", english, comma));
    // HD3 Hg3 D3 N3 G3 V3 F3 RS3, current HD Hg D N G V F RS, mean the same,
    // dNtot dGtot dVtot
    QCOMPARE(RowTexts(run.Grid("sgRemaining"), row41),
             Cells("20.3|18.2|15.2|1941|35.00|379.4|0.594|12.4|"
                   "0.35|0.35|0.37|-46.2|0.865|15.54|-0.002|-0.08|"
                   "0.49|0.44|0.37|-54.1|0.900|9.75|0.014|0.29|"
                   "-2220.1|36.89|399.6",
                   english, comma));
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
    QCOMPARE(run.sink.entries[0].text,
             QStringLiteral("   The value entered (0) is out or range!   \r\n"
                            "   The valid range is: 1 - 200   "));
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

void PageTablesTest::errorAndNotApplicableCells_data() {
    LanguageAndSeparatorRows();
}

// A G1 constraint that no stand reaches removes nothing, so the thinned
// trees' sizes have no meaning; a keyed-in stem number of 0 is admissible
// but leaves the diameter and all that follows from it uncomputable.
// Columns as in typicalRunCells.
void PageTablesTest::errorAndNotApplicableCells() {
    QFETCH(bool, english);
    QFETCH(bool, comma);
    TypicalRun run;
    TForm1& f = *run.form;
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(3);
    TypeCell(run.Grid("sgConstraints"), 1, 1, QStringLiteral("1000"));
    Find<TEdit>(f, "edtEndAge")->setFocus(Qt::TabFocusReason);
    QCOMPARE(ThinGMin, 1000.0);
    UseLanguageAndSeparator(f, english, comma);
    AddCurrentIncrements(run.P());
    const TStringGrid* before = run.Grid("sgBeforeThin");
    const TStringGrid* thin = run.Grid("sgThinning");
    const TStringGrid* rem = run.Grid("sgRemaining");
    QCOMPARE(RowTexts(thin, 2), Cells("|0|0.00|0.0|", english, comma));

    EnteredFlags[vN1][1] = true;
    StandTable[vN1][1] = 0;
    run.P().WriteTables();
    // Years 20 and 22 are thinning years: a remaining-stand size whose
    // higher-priority amount (G2) is 0 is not applicable; the rest fails.
    QCOMPARE(RowTexts(before, 1), Cells("20|10.5|ERROR|0|ERROR|ERROR", english, comma));
    QCOMPARE(RowTexts(rem, 1),
             Cells("10.5|N.A.|0|ERROR|ERROR|N.A.|0.53|ERROR|ERROR|ERROR|ERROR", english, comma));
    QCOMPARE(RowTexts(before, 2), Cells("22|ERROR|ERROR|ERROR|ERROR|ERROR", english, comma));
    QCOMPARE(
        RowTexts(rem, 2),
        Cells("N.A.|N.A.|ERROR|ERROR|ERROR|N.A.|ERROR|ERROR|ERROR|ERROR|ERROR", english, comma));
    QCOMPARE(RowTexts(thin, 1), Cells("|0|0.00|0.0|", english, comma));
    const QStringList initial = Cells("10.5|ERROR|0|ERROR|ERROR", english, comma);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(Find<TStringGrid>(f, "sgInitState")->Cell(1, row), initial[row]);
    // Only years that remove stems are checked when thinnings alone are
    // shown, and here nothing is removed; with all years the later rows
    // count, and the error line appears.
    QVERIFY(Find<QLabel>(run.P(), "lblErrorMsgs")->text().isEmpty());
    ClickItem(Find<TRadioGroup>(run.P(), "rgShowYears"), 0);
    QCOMPARE(Find<QLabel>(run.P(), "lblErrorMsgs")->text(),
             english
                 ? QStringLiteral("One or more values are too high/low (figures in red) or "
                                  "could not be calculated! - Please check your specifications.")
                 : QStringLiteral("En eller flere værdier er for høje/lave (tal angivet med "
                                  "rødt) eller kunne ikke beregnes! - Kontroller "
                                  "forudsætninger/indtastninger."));
    QVERIFY(run.P().Marks().At(vD1, 2));
    // Years without a thinning: the thinning's sizes are blank; every
    // remaining value fails except the last year's current increments.
    QCOMPARE(RowTexts(before, 60), Cells("79|ERROR|ERROR|ERROR|ERROR|ERROR", english, comma));
    QCOMPARE(RowTexts(thin, 60), Cells("|0|0.00|0.0|", english, comma));
    QCOMPARE(RowTexts(rem, 60), Cells("ERROR|ERROR|ERROR|ERROR|ERROR|ERROR|ERROR|ERROR|ERROR|"
                                      "ERROR|ERROR",
                                      english, comma));
    QCOMPARE(RowTexts(thin, 61), Cells("|0|0.00|0.0|", english, comma));
    QCOMPARE(RowTexts(rem, 61),
             Cells("ERROR|ERROR|ERROR|ERROR|ERROR|ERROR|ERROR|ERROR|ERROR||", english, comma));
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
