// The large graph window (opened by double-click, pop-up menu and main menu,
// its title, its sizes, its axes) and the variable dialog's choices reaching
// the table grids.
#include "support/chart_support.h"
#include "support/ui_test_support.h"

#include "controls/input_checks.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "graphs/axis_form.h"
#include "graphs/chart.h"
#include "graphs/large_graph.h"
#include "graphs/page_graphs.h"
#include "graphs/variable_form.h"
#include "thinning/page_tables.h"
#include "ui/main_window.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace zelvo;

namespace {

// Looks up the large-graph window through Find by the name TGraphForm. Every test here reaches it
// this way, whether or not it is shown.
TGraphForm* Large(TForm1& f) {
    return Find<TGraphForm>(f, "TGraphForm");
}

QString Title(TForm1& f) {
    // Cell (0, 0) of Chart7's plot layout is expected to hold the title. qobject_cast gives null
    // when that cell holds anything else, and the helper then returns an empty string instead of
    // dereferencing null.
    auto* title = qobject_cast<QCPTextElement*>(Chart(*Large(f), 7)->plotLayout()->element(0, 0));
    return title ? title->text() : QString();
}

// Reads row 0 of every column, which holds the grid's column headings.
QStringList Headings(TStringGrid* g) {
    QStringList h;
    for (int c = 0; c < g->ColCount(); ++c)
        h << g->Cell(c, 0);
    return h;
}

// Toggles an item's check as a user does: the item current, then Space.
void ToggleItem(QListWidget* list, int item) {
    // Focus and the current row are set first, so that Space acts on the chosen item in the same
    // way a keyboard user's press would.
    list->setFocus();
    list->setCurrentRow(item);
    QTest::keyClick(list, Qt::Key_Space);
}

// The short wait lets the page's layout and charts take their sizes, so that later centre and
// axis-rect clicks land where they are meant to.
void ShowPage(TForm1& f, int index) {
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(index);
    QTest::qWait(10);
}

} // namespace

class LargeGraphTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(false); }
    void doubleClickOpensAChartLarge();
    void menusOpenTheLargeGraph();
    void titleNamesFileAndSpecies_data();
    void titleNamesFileAndSpecies();
    void sizesFollowTheWindow();
    void largeGraphFollowsAxesShiftsAndTable();
    void variableChoicesReachTheGrids();
    void heightDefinitionMovesTheHeightChecks();
};

void LargeGraphTest::doubleClickOpensAChartLarge() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowPage(f, 5);
    QVERIFY(!Large(f)->isVisible());
    // Double-clicks the centre of Chart3 on the graphs page.
    QTest::mouseDClick(Chart(f, 3), Qt::LeftButton, {}, Chart(f, 3)->rect().center());
    QVERIFY(Large(f)->isVisible());
    // The large graph takes over the clicked chart's variables, here age T on x and V3 on y,
    // together with its points.
    QCOMPARE(Large(f)->XVar(), int(vT));
    QCOMPARE(Large(f)->YVar(), int(vV3));
    TChart* c7 = Chart(*Large(f), 7);
    QCOMPARE(Data(c7), Data(Chart(f, 3)));
    QCOMPARE(c7->yAxis->label(), QStringLiteral("Volume of remaining stand (m3/ha), V3"));
    QCOMPARE(Large(f)->windowTitle(), QStringLiteral(" Click graph axes to select variables"));
    QCOMPARE(Title(f), QStringLiteral("Beech (Fagus sylvatica)"));
    // The choice is stored in the table settings at index 6 of graphY, the slot that belongs to
    // Chart7.
    QCOMPARE(f.Settings().graphY[6], int(vV3));
    // Switching language while the window is open relabels its title, window caption, axis label
    // and tool tip at once.
    f.miDanishClick();
    QCOMPARE(Title(f), QStringLiteral("Bøg (Fagus sylvatica)"));
    QCOMPARE(Large(f)->windowTitle(), QStringLiteral(" Klik på akserne for at vælge variabler"));
    QCOMPARE(c7->yAxis->label(), QStringLiteral("Vedmasse i blivende bestand (m3/ha), V3"));
    QCOMPARE(c7->toolTip(), QStringLiteral("Højre-klik for at se pop-up menuen"));
}

void LargeGraphTest::menusOpenTheLargeGraph() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowPage(f, 5);
    TChart* c5 = Chart(f, 5);
    OpenMenuOf(c5);
    auto* page = Find<TGraphsPage>(f, "TabSheet6");
    // The page's pop-up is hidden by hand, and its item is then triggered directly instead of
    // being clicked.
    Child<QMenu>(page, "pmCopy")->hide();
    Child<QAction>(page, "miOpenLarge")->trigger();
    QVERIFY(Large(f)->isVisible());
    // Opened from Chart5's menu, the large graph takes Chart5's y variable, G3.
    QCOMPARE(Large(f)->YVar(), int(vG3));
    QCOMPARE(Data(Chart(*Large(f), 7)), Data(c5));
    // Hidden, it comes back from the main menu with the same chart.
    Large(f)->close();
    QVERIFY(!Large(f)->isVisible());
    // The main-menu item stays enabled while the window is closed, so the window can be reopened
    // with its last chart.
    QVERIFY(Action(f, "miLargeGraph")->isEnabled());
    Action(f, "miLargeGraph")->trigger();
    QVERIFY(Large(f)->isVisible());
    QCOMPARE(Large(f)->YVar(), int(vG3));
    // Its own pop-up menu copies Chart7.
    TChart* c7 = Chart(*Large(f), 7);
    OpenMenuOf(c7);
    auto* own = Child<QMenu>(Large(f), "pmCopy");
    QVERIFY(own->isVisible());
    own->hide();
    // The clipboard is cleared first, so the size check can only pass on an image written by
    // miCopyGraph.
    QApplication::clipboard()->clear();
    Child<QAction>(Large(f), "miCopyGraph")->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(), c7->size());
    // A new table hides the window and takes the default variables back.
    run.sink.choices = {RecorderSink::Answer::No}; // the table was never saved
    // miNew hides the window and sets the large graph's y variable back to its default, HD3.
    Action(f, "miNew")->trigger();
    QVERIFY(!Large(f)->isVisible());
    QCOMPARE(Large(f)->YVar(), int(vHD3));
}

void LargeGraphTest::titleNamesFileAndSpecies_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    const QString beech = QStringLiteral("Beech (Fagus sylvatica)");
    // Without a file name, the title is the species name alone.
    QTest::newRow("never saved") << QString() << beech;
    // A drive path is shortened to the drive, "...", and the file name, followed by " :    " and
    // the species. For example, "C:\a\b\beech.zelvo" becomes "C:\...\beech.zelvo :    Beech (Fagus
    // sylvatica)".
    QTest::newRow("drive and folders")
        << QStringLiteral("C:\\a\\b\\beech.zelvo")
        << QStringLiteral("C:\\...\\beech.zelvo :    Beech (Fagus sylvatica)");
    // With the file directly on a drive root, the expected title keeps only "C:\" before the
    // species.
    QTest::newRow("drive root") << QStringLiteral("C:\\beech.zelvo")
                                << QStringLiteral("C:\\ :    Beech (Fagus sylvatica)");
    QTest::newRow("one folder") << QStringLiteral("D:\\stands\\beech.zelvo")
                                << QStringLiteral(
                                       "D:\\...\\beech.zelvo :    Beech (Fagus sylvatica)");
    // A path without a drive letter is kept whole.
    QTest::newRow("no drive") << QStringLiteral("/home/forester/beech.zelvo")
                              << QStringLiteral("/home/forester/beech.zelvo :    Beech (Fagus "
                                                "sylvatica)");
}

void LargeGraphTest::titleNamesFileAndSpecies() {
    QFETCH(QString, file);
    QFETCH(QString, title);
    // The free function is checked first. The same title must then appear in the chart of a live
    // window.
    QCOMPARE(LargeGraphTitle(file, QStringLiteral("Beech (Fagus sylvatica)")), title);
    TypicalRun run;
    TForm1& f = *run.form;
    f.SetCurrentFileName(file);
    // The window caption is rebuilt from the new file name before the large graph opens and takes
    // its title.
    f.SetFormCaption();
    Large(f)->resize(900, 500);
    Action(f, "miLargeGraph")->trigger();
    QCOMPARE(Title(f), title);
}

// Fonts step with the chart's size (7 points below a 400-pixel diagonal,
// 12 above 1000 with a height above 500), markers and lines with its diagonal.
void LargeGraphTest::sizesFollowTheWindow() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowPage(f, 5);
    Action(f, "miLargeGraph")->trigger();
    TChart* c7 = Chart(*Large(f), 7);
    // The tick-label font of Chart7's x axis stands for every size-dependent font here.
    auto fontOf = [c7] { return c7->xAxis->tickLabelFont().pointSize(); };
    Large(f)->resize(240, 240);
    // The resize reaches the chart through the event loop, so QTRY waits for the new size.
    QTRY_COMPARE(c7->size(), QSize(240, 240));
    // A 240 × 240 chart has a diagonal of about 339 pixels, below 400, so fonts drop to 7 points
    // and the series pen to width 1.
    QCOMPARE(fontOf(), 7);
    QCOMPARE(c7->yAxis->labelFont().pointSize(), 7);
    QCOMPARE(c7->Series()->pen().width(), 1);
    Large(f)->resize(1600, 1000);
    // A 1600 × 1000 chart has a diagonal of about 1887 pixels and a height above 500, so fonts
    // reach 12 points, and the series and axis pens grow to width 3.
    QTRY_COMPARE(c7->size(), QSize(1600, 1000));
    QCOMPARE(fontOf(), 12);
    QCOMPARE(c7->Series()->pen().width(), 3);
    QCOMPARE(c7->xAxis->basePen().width(), 3);
    // The graph font factor: 12 x 1.2 here, 8 x 1.2 on page 6.
    f.SetGraphFontSizes(1.2);
    // 12 × 1.2 = 14.4, shown as 14 points.
    QCOMPARE(fontOf(), 14);
    // The page charts start from 8 points, and 8 × 1.2 = 9.6 gives 10, so the factor also reaches
    // page 6's charts.
    QCOMPARE(Chart(f, 1)->yAxis->labelFont().pointSize(), 10);
    QCOMPARE(Chart(f, 1)->xAxis->tickLabelFont().pointSize(), 10);
    // A factor of 1.0 brings back both the 12-point large graph and the 8-point page charts.
    f.SetGraphFontSizes(1.0);
    QCOMPARE(fontOf(), 12);
    QCOMPARE(Chart(f, 6)->xAxis->labelFont().pointSize(), 8);
}

void LargeGraphTest::largeGraphFollowsAxesShiftsAndTable() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowPage(f, 5);
    Action(f, "miLargeGraph")->trigger();
    TChart* c7 = Chart(*Large(f), 7);
    // Default: dominant height with its 14 thinning ages doubled.
    QCOMPARE(Data(c7).size(), 75);
    // The axis dialog for Chart7 changes the large graph only.
    c7->replot(QCustomPlot::rpImmediateRefresh);
    const QRect r = c7->axisRect()->rect();
    // One pixel left of the axis rect, at its vertical middle, is on the y axis, and a click there
    // opens the axis dialog for Chart7.
    QTest::mouseClick(c7, Qt::LeftButton, {}, QPoint(r.left() - 1, r.center().y()));
    auto* axisForm = Find<TAxisForm>(f, "TAxisForm");
    QVERIFY(axisForm->isVisible());
    QCOMPARE(axisForm->TargetChart(), 7);
    // The dialog's rows are indexed by variable code, so row vN3 picks N3.
    Child<QListWidget>(axisForm, "lbAxisVariable")->setCurrentRow(vN3);
    QTest::mouseClick(Child<QPushButton>(axisForm, "btnOK"), Qt::LeftButton);
    QCOMPARE(Large(f)->YVar(), int(vN3));
    QCOMPARE(c7->yAxis->label(), QStringLiteral("Stem number of remaining stand (/ha), N3"));
    // Chart1 keeps its own y variable, which shows that the dialog changed only the large graph.
    QCOMPARE(Chart(f, 1)->yAxis->label(),
             QStringLiteral("Dom. height of remaining stand (m), HD3"));
    // The vertical shifts apply to the visible large graph at once.
    Action(f, "miVertShiftGraph")->trigger();
    // With vertical shifts turned off, the 14 doubled thinning ages collapse: 75 − 14 = 61 points.
    // Turning shifts back on restores 75.
    QCOMPARE(Data(c7).size(), 61);
    Action(f, "miVertShiftGraph")->trigger();
    QCOMPARE(Data(c7).size(), 75);
    // A rewritten table redraws it: every fifth year gives 13 thinning ages.
    ShowPage(f, 4);
    ClickItem(Find<TRadioGroup>(f, "rgThinInterval"), 0);
    // A five-year interval gives 13 thinning ages, so 61 + 13 points. The large graph is redrawn
    // without being reopened.
    QCOMPARE(Data(c7).size(), 61 + 13);
    // The last point sits at age 80 and reads row 61 of the N3 table.
    QCOMPARE(Data(c7).last(), QPointF(80, StandTable[vN3][61]));
}

void LargeGraphTest::variableChoicesReachTheGrids() {
    TypicalRun run;
    TForm1& f = *run.form;
    auto* dialog = Find<TVariableForm>(f, "TVariableForm");
    QVERIFY(Action(f, "miVariableSelection")->isEnabled());
    Action(f, "miVariableSelection")->trigger();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(),
             QStringLiteral(" Select variables to be shown in the growth and yield table"));
    auto* before = Child<QListWidget>(dialog, "clbBeforeThin");
    auto* thinning = Child<QListWidget>(dialog, "clbThinning");
    QCOMPARE(before->item(2)->text(), QStringLiteral("Height before thinning (m), Hg1"));
    QCOMPARE(thinning->item(10)->text(), QStringLiteral("Diameter ratio, D2/D3"));
    // Every thinning item off (D2, N2, G2, V2, RS2 are items 3, 4, 5, 6, 8),
    // Hg1 on; the close box applies.
    for (int item : {3, 4, 5, 6, 8})
        ToggleItem(thinning, item);
    ToggleItem(before, 2);
    // Closing the dialog by its close box applies the choices, just as OK would.
    dialog->close();
    QVERIFY(!dialog->isVisible());
    auto* sgBefore = Find<TStringGrid>(f, "sgBeforeThin");
    auto* sgThinning = Find<TStringGrid>(f, "sgThinning");
    QCOMPARE(Headings(sgThinning), QStringList{QStringLiteral(" ???")});
    QCOMPARE(Headings(sgBefore), (QStringList{" T", " HD1", " Hg1", " D1", " N1", " G1", " V1"}));
    // Hg1 is now column 2. Row 1 and the row of age 22 must show its values with one decimal.
    QCOMPARE(sgBefore->Cell(2, 1), FormatFixed(StandTable[vHg1][1], 1));
    QCOMPARE(sgBefore->Cell(2, 2), FormatFixed(StandTable[vHg1][RowOfAge(22)], 1));
    // The settings keep a single thinning column, at index 0, whose code is vIter.
    QCOMPARE(f.Settings().columns.thinning.last, 0);
    QCOMPARE(f.Settings().columns.thinning.codes[0], int(vIter));
    // Reopened, it shows what was applied; Esc applies too.
    Child<QAction>(Find<TTablesPage>(f, "TabSheet5"), "miSelectVariables")->trigger();
    QVERIFY(dialog->isVisible());
    QCOMPARE(before->item(2)->checkState(), Qt::Checked);
    QCOMPARE(thinning->item(3)->checkState(), Qt::Unchecked);
    // Turns item 4 (N2) back on. Esc then applies this change as well.
    ToggleItem(thinning, 4);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Headings(sgThinning), QStringList{QStringLiteral(" N2")});
    // A double-click on the captions above the grids opens it.
    QTest::mouseDClick(Find<QWidget>(f, "pnlLabels"), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(dialog->isVisible());
    dialog->close();
    // In Danish the headings follow the language.
    f.miDanishClick();
    // The heading codes stay the same in Danish; only the dialog's item texts change language.
    QCOMPARE(Headings(sgThinning), QStringList{QStringLiteral(" N2")});
    Action(f, "miVariableSelection")->trigger();
    QCOMPARE(thinning->item(4)->text(), QStringLiteral("Stamtal i tyndingen (/ha), N2"));
    dialog->close();
}

void LargeGraphTest::heightDefinitionMovesTheHeightChecks() {
    TypicalRun run;
    TForm1& f = *run.form;
    auto* sgBefore = Find<TStringGrid>(f, "sgBeforeThin");
    auto* sgRemaining = Find<TStringGrid>(f, "sgRemaining");
    ShowPage(f, 2);
    // Item 1 of rgHeight swaps HD1 for Hg1 in the before-thinning grid and changes the growth
    // column of the remaining-stand grid to mdHg/dt.
    ClickItem(Find<TRadioGroup>(f, "rgHeight"), 1);
    QCOMPARE(Headings(sgBefore), (QStringList{" T", " Hg1", " D1", " N1", " G1", " V1"}));
    QCOMPARE(Headings(sgRemaining), (QStringList{" Hg3", " D3", " N3", " G3", " V3", " RS3",
                                                 " mdHg/dt", " mdV/dt", " dVtot"}));
    QCOMPARE(sgBefore->Cell(1, 1), FormatFixed(StandTable[vHg1][1], 1));
    ClickItem(Find<TRadioGroup>(f, "rgHeight"), 0);
    QCOMPARE(Headings(sgBefore), (QStringList{" T", " HD1", " D1", " N1", " G1", " V1"}));
    // Column 6 of the remaining-stand grid is the height-growth column, and it follows the chosen
    // height.
    QCOMPARE(Headings(sgRemaining).at(6), QStringLiteral(" mdHD/dt"));
    // Both heights checked: a switch leaves them both.
    ShowPage(f, 4);
    Action(f, "miVariableSelection")->trigger();
    auto* dialog = Find<TVariableForm>(f, "TVariableForm");
    // Turns Hg1 on while HD is the chosen height, so both heights are checked before the switch.
    ToggleItem(Child<QListWidget>(dialog, "clbBeforeThin"), 2);
    dialog->close();
    ShowPage(f, 2);
    ClickItem(Find<TRadioGroup>(f, "rgHeight"), 1);
    QCOMPARE(Headings(sgBefore), (QStringList{" T", " HD1", " Hg1", " D1", " N1", " G1", " V1"}));
}

ZELVO_TEST_MAIN(LargeGraphTest)
#include "large_graph_test.moc"
