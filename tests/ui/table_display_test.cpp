// Page 5 as the user sees it: the colour of each kind of cell read from the
// grids' picture, three grids that scroll together, column widths that use
// the page, the headings' hints and the font size.
#include "support/grid_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "thinning/page_tables.h"
#include "ui/main_window.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>

using namespace zelvo;

namespace {

constexpr int cT = 0, cHD1 = 1, cD1 = 2, cN1 = 3, cV1 = 5; // before thinning
constexpr int cN2 = 1, cG2 = 2, cV2 = 3;                   // thinning
constexpr int cD3 = 1, cN3 = 2;                            // remaining stand

const QColor KeyedIn(250, 250, 150), Blocked(190, 250, 190), Marked(250, 190, 190),
    G1Outside(190, 190, 190), Computed(200, 200, 250), AgeCell(170, 220, 220),
    AgeHeading(0, 150, 150), SelectedFocused(0, 100, 150), SelectedUnfocused(150, 150, 170),
    Disabled(230, 230, 230);
const QColor GreenText(0, 128, 0), RedText(220, 0, 0), BlueText(64, 64, 250),
    PurpleText(128, 0, 128);
// Smoothed glyphs reach their colour only nearly; no blend of black text with
// a background comes this near to any of the colours above.
constexpr int Near = 32;

int ColumnsWidth(const TStringGrid* g) {
    int w = 0;
    for (int c = 0; c < g->ColCount(); ++c)
        w += g->columnWidth(c);
    return w;
}

} // namespace

class TableDisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(true); }
    void cellColoursForEachDisplayState();
    void lockedGridsAreGrey();
    void gridsScrollTogether();
    void widthsFollowTheWindow_data();
    void widthsFollowTheWindow();
    void headingsNameTheirVariable();
    void fontSizeSetsRowsAndColumns();
};

void TableDisplayTest::cellColoursForEachDisplayState() {
    TypicalRun run;
    TStringGrid* before = run.Grid("sgBeforeThin");
    TStringGrid* thin = run.Grid("sgThinning");
    TStringGrid* rem = run.Grid("sgRemaining");
    const int r37 = GridRowOfAge(before, 37), r41 = GridRowOfAge(before, 41);
    const int r56 = GridRowOfAge(before, 56);
    // What the table computes, and the age column.
    ClickCell(rem, 8, r56); // dVtot: away from the cells looked at
    QCOMPARE(CellBackground(before, cT, 3), AgeCell);
    QCOMPARE(CellBackground(before, cT, 0), AgeHeading);
    QVERIFY(CellShows(before, cT, 0, Qt::white, 40));
    QCOMPARE(CellBackground(before, cD1, 0), before->palette().color(QPalette::Button));
    QCOMPARE(CellBackground(before, cV1, 1), Computed);
    QCOMPARE(CellBackground(before, cHD1, 2), Computed); // only the first year takes input
    QCOMPARE(CellBackground(thin, 4, r41), Computed);    // RS2
    QCOMPARE(CellBackground(before, cHD1, 1), Qt::white);
    QCOMPARE(CellBackground(thin, cN2, r56), Qt::white);
    QCOMPARE(CellBackground(rem, 8, r56), SelectedFocused);
    // Keyed in, and blocked by it.
    KeyIn(thin, cG2, r41, QStringLiteral("8"));
    QCOMPARE(CellBackground(thin, cG2, r41), SelectedFocused);
    QCOMPARE(CellBackground(rem, 8, r56), SelectedUnfocused);
    ClickCell(thin, cN2, r56);
    QCOMPARE(CellBackground(thin, cG2, r41), KeyedIn);
    QVERIFY(CellShows(thin, cG2, r41, GreenText, Near));
    QCOMPARE(CellBackground(thin, cV2, r41), Blocked);
    QCOMPARE(CellBackground(rem, cD3, r41), Blocked);
    QVERIFY(!CellShows(thin, cV2, r41, GreenText, Near));
    ClickCell(thin, cG2, r41);
    Action(run.P(), "miDelEntry")->trigger();
    // Out of its range: red figures on red.
    KeyIn(rem, cN3, r41, QStringLiteral("2"));
    ClickCell(thin, cN2, r56);
    QVERIFY(run.P().Marks().At(vD3, RowOfAge(41)));
    QCOMPARE(CellBackground(rem, cD3, r41), Marked);
    QVERIFY(CellShows(rem, cD3, r41, RedText, Near));
    ClickCell(rem, cN3, r41);
    Action(run.P(), "miDelEntry")->trigger();
    // Outside the data of the species' model: blue figures. A diameter of
    // 2 cm lies below beech's lower curve (3.3 cm at 10 m) and gives some
    // 47 000 stems, more than its data hold.
    KeyIn(before, cD1, 1, QStringLiteral("2"));
    ClickCell(before, cT, 2);
    QCOMPARE(CellBackground(before, cD1, 1), KeyedIn);
    QVERIFY(CellShows(before, cD1, 1, BlueText, Near));
    QVERIFY(StandTable[vN1][1] > 25000);
    QVERIFY(CellShows(before, cN1, 1, BlueText, Near));
    ClickCell(before, cD1, 1);
    Action(run.P(), "miDelEntry")->trigger();
    QVERIFY(!CellShows(before, cN1, 1, BlueText, Near));
    // A year whose G1 lies below the constraint thins nothing: its input
    // cells are grey, their figures purple.
    Find<QTabWidget>(*run.form, "pcTabSheets")->setCurrentIndex(3);
    TypeCell(run.Grid("sgConstraints"), 1, 1, QStringLiteral("38"));
    run.Grid("sgInitState")->setFocus(Qt::TabFocusReason);
    Find<QTabWidget>(*run.form, "pcTabSheets")->setCurrentIndex(4);
    QCOMPARE(ThinGMin, 38.0);
    ClickCell(thin, cN2, r56);
    QCOMPARE(CellBackground(thin, cN2, r37), G1Outside);
    QVERIFY(CellShows(thin, cN2, r37, PurpleText, Near));
    QCOMPARE(CellBackground(rem, cN3, r37), G1Outside);
    QCOMPARE(CellBackground(before, cN1, r37), Computed);
    QVERIFY(CellShows(before, cN1, r37, PurpleText, Near));
    QCOMPARE(CellBackground(thin, cN2, GridRowOfAge(before, 62)), Qt::white); // G1 of 39 thins
    QVERIFY(run.TakeErrors().isEmpty());
}

void TableDisplayTest::lockedGridsAreGrey() {
    TempWorkDir dir;
    RecorderSink sink;
    QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
    TForm1 f;
    f.show();
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(4);
    QTest::qWait(20);
    TStringGrid* thin = Find<TStringGrid>(f, "sgThinning");
    QVERIFY(!thin->isEnabled());
    QCOMPARE(CellBackground(thin, 0, 1), Disabled);
    QCOMPARE(CellBackground(thin, 0, 0), Disabled);
}

// After a wheel turn, a key or a drag of the scroll bar the three grids
// show the same years.
void TableDisplayTest::gridsScrollTogether() {
    TypicalRun run(QSize(1024, 600));
    ClickItem(Find<TRadioGroup>(run.P(), "rgShowYears"), 0); // 61 years
    QTest::qWait(0);                                         // the grids lay out their new rows
    TStringGrid* grids[] = {run.Grid("sgBeforeThin"), run.Grid("sgThinning"),
                            run.Grid("sgRemaining")};
    auto level = [&grids] {
        const int top = FirstVisibleRow(grids[0]);
        return top == FirstVisibleRow(grids[1]) && top == FirstVisibleRow(grids[2]);
    };
    QCOMPARE(FirstVisibleRow(grids[0]), 1);
    int previous = 1;
    for (TStringGrid* g : grids) {
        g->setFocus(Qt::MouseFocusReason);
        TurnWheel(g, 2);

        QVERIFY(level());
        QVERIFY(FirstVisibleRow(g) > previous);
        previous = FirstVisibleRow(g);
    }
    TurnWheel(grids[1], -1);
    QVERIFY(level());
    QVERIFY(FirstVisibleRow(grids[1]) < previous);
    // The keyboard, down to the last year and back to the first.
    ClickCell(grids[0], 0, FirstVisibleRow(grids[0]));
    QTest::keyClick(grids[0], Qt::Key_End, Qt::ControlModifier);
    QVERIFY(level());
    QCOMPARE(grids[0]->Cell(0, grids[0]->rowAt(grids[0]->viewport()->height() - 2) + 1),
             QStringLiteral("80"));
    QTest::keyClick(grids[0], Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(level());
    QCOMPARE(FirstVisibleRow(grids[2]), 1);
    // The scroll bar on the right.
    grids[2]->verticalScrollBar()->setValue(grids[2]->verticalScrollBar()->maximum());
    QVERIFY(level());
    QVERIFY(FirstVisibleRow(grids[0]) > 30);
}

void TableDisplayTest::widthsFollowTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1600x1000") << QSize(1600, 1000);
}

// Every column shows, and no grid stands half empty: extra width widens the
// columns of all three.
void TableDisplayTest::widthsFollowTheWindow() {
    QFETCH(QSize, size);
    TypicalRun run(size);
    QTest::qWait(20);
    for (const char* name : {"sgBeforeThin", "sgThinning", "sgRemaining"}) {
        TStringGrid* g = run.Grid(name);
        QCOMPARE(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const int room = g->viewport()->width();
        QVERIFY2(ColumnsWidth(g) <= room, name);
        QVERIFY2(ColumnsWidth(g) >= room - 20, name);
    }
    // The thinning years' field shows its first years.
    QCOMPARE(Find<TEdit>(run.P(), "edtThinYear")->cursorPosition(), 0);
    // Columns wider than the page: each grid scrolls sideways, all alike so
    // that their rows stay level.
    run.P().SetTableFontSize(12);
    TableSettings s;
    run.P().WriteSettings(s);
    for (int c = vHD3; c <= vCumV; ++c)
        s.columns.remaining.codes[c - vHD3] = c;
    s.columns.remaining.last = vCumV - vHD3;
    run.P().TakeSettings(s);
    run.P().WriteTables();
    for (const char* name : {"sgBeforeThin", "sgThinning", "sgRemaining"})
        QCOMPARE(run.Grid(name)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(run.Grid("sgBeforeThin")->viewport()->height(),
             run.Grid("sgRemaining")->viewport()->height());
}

void TableDisplayTest::headingsNameTheirVariable() {
    TypicalRun run;
    TStringGrid* before = run.Grid("sgBeforeThin");
    TStringGrid* rem = run.Grid("sgRemaining");
    auto hint = [](TStringGrid* g, int col) {
        return g->model()->headerData(col, Qt::Horizontal, Qt::ToolTipRole).toString();
    };
    QCOMPARE(hint(before, cN1), QStringLiteral("Stem number before thinning (/ha), N1"));
    QCOMPARE(hint(rem, 5), QStringLiteral("Rel. spacing of rem. stand (%), RS3"));
    run.form->miDanishClick();
    QCOMPARE(hint(before, cN1), QStringLiteral("Stamtal før tynding (/ha), N1"));
    QCOMPARE(hint(rem, 5), QStringLiteral("Rel. træafst., blivende bestand (%), RTA3"));
    QCOMPARE(hint(run.Grid("sgThinning"), cV2), QStringLiteral("Vedmasse i tyndingen (m3/ha), V2"));
}

// The font work sets the size; rows and columns grow with it.
void TableDisplayTest::fontSizeSetsRowsAndColumns() {
    TypicalRun run;
    TStringGrid* before = run.Grid("sgBeforeThin");
    QCOMPARE(before->rowHeight(0), 20);
    run.P().SetTableFontSize(12);
    QCOMPARE(run.P().TableFontSize(), 12);
    for (const char* name : {"sgBeforeThin", "sgThinning", "sgRemaining"}) {
        QCOMPARE(run.Grid(name)->font().pointSize(), 12);
        QCOMPARE(run.Grid(name)->rowHeight(0), 24);
    }
    QCOMPARE(FirstVisibleRow(before), 1);
    // The numbers still fit their columns: the widest of each column is no
    // wider than the column.
    const QFontMetrics m(before->font());
    for (int c = 0; c < before->ColCount(); ++c)
        for (int r = 1; r < before->RowCount(); ++r)
            QVERIFY(m.horizontalAdvance(before->Cell(c, r)) < before->columnWidth(c));
}

ZELVO_TEST_MAIN(TableDisplayTest)

#include "table_display_test.moc"
