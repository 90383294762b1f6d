// Page 6: the six charts hold the table, the axis dialog changes them, the
// vertical shifts follow the menu, and a chart reaches the clipboard, files
// and the printer; charts survive tables that are hard to draw.
#include "support/chart_support.h"
#include "support/grid_support.h"
#include "support/ui_test_support.h"

#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "graphs/axis_form.h"
#include "graphs/chart.h"
#include "graphs/page_graphs.h"
#include "ui/main_window.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>

using namespace zelvo;

namespace {

// The points of Y against the age as the charts must draw them: rows whose
// values are not above -1e5 left out; at a thinning age of a remaining-stand
// variable with shifts, first the value before the thinning; thinned
// amounts half a year early.
QList<QPointF> AgainstAge(int y, bool shifts) {
    QList<QPointF> points;
    for (int age = TableStartAge; age <= TableEndAge; ++age) {
        // Row 1 holds TableStartAge; for example, with a start of 20, age 22 is row 3.
        const int r = age - TableStartAge + 1;
        const double x = StandTable[vT][r];
        const double v = StandTable[y][r];
        // The negated test also drops NaN, which fails every comparison.
        if (!(x > -1e5 && v > -1e5)) continue;
        // Variables 19 to 26 are the remaining-stand ones and y - 18 is the same quantity before
        // the thinning, as the V1 and V3 pair at a thinning age shows in the first test.
        if (shifts && y >= 19 && y <= 26 && ThinYears.test(age))
            points << QPointF(x, StandTable[y - 18][r]) << QPointF(x, v);
        else if (y == vN2 || y == vG2 || y == vV2)
            points << QPointF(x - 0.5, v);
        else
            points << QPointF(x, v);
    }
    return points;
}

// The first thinning age at which stems are removed.
int FirstRealThinning() {
    // Returns -1 when no thinning year removes any stems.
    for (int age = TableStartAge; age <= TableEndAge; ++age)
        if (ThinYears.test(age) && StandTable[vN2][RowOfAge(age)] > 0) return age;
    return -1;
}

void ShowGraphsPage(TForm1& f) {
    // Index 5 is the sixth tab, counting from 0.
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(5);
    // The short wait lets the events of the tab switch run before the charts are read.
    QTest::qWait(10);
}

// Clicks an axis where its line runs: the bottom axis under the plot's
// middle, the left axis beside it.
void ClickAxis(TChart* c, bool horizontal) {
    // Replotting first gives axisRect its current geometry before the click point is computed from
    // it.
    c->replot(QCustomPlot::rpImmediateRefresh);
    const QRect r = c->axisRect()->rect();
    // The point lies one pixel outside the plot rectangle: below its bottom edge, or left of its
    // left edge.
    const QPoint at =
        horizontal ? QPoint(r.center().x(), r.bottom() + 1) : QPoint(r.left() - 1, r.center().y());
    QTest::mouseClick(c, Qt::LeftButton, {}, at);
}

void ChooseInAxisForm(TForm1& f, int code) {
    auto* form = Find<TAxisForm>(f, "TAxisForm");
    QVERIFY(form->isVisible());
    auto* list = Child<QListWidget>(form, "lbAxisVariable");
    // The list row equals the variable code, as the dialog opening on row vN3 shows.
    QListWidgetItem* item = list->item(code);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QTest::mouseClick(Child<QPushButton>(form, "btnOK"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
}

QAction* PageItem(TForm1& f, const char* name) {
    return Child<QAction>(Find<TGraphsPage>(f, "TabSheet6"), name);
}

} // namespace

class GraphsTest : public QObject {
    Q_OBJECT
  private slots:
    // init runs before every test slot, so each one starts from the same language setting.
    void init() { SetEnglishActive(false); }
    void defaultChartsHoldTheTable();
    void axisDialogChangesAChart();
    void verticalShiftsFollowTheMenuItem();
    void hoveringAPointShowsItsValues();
    void copyPutsAPictureOnTheClipboard();
    void savesPngPdfAndSvg();
    void printsToAPdfPrinter();
    void badTablesNeverBreakAChart_data();
    void badTablesNeverBreakAChart();
    void chartsStandInTwoRowsOfThree();
    void hiddenChartsShowTheLatestTable();
};

void GraphsTest::defaultChartsHoldTheTable() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowGraphsPage(f);
    // The six y variables the charts show by default, in chart order 1 to 6.
    const int ys[6] = {vHD3, vN3, vV3, vD3, vG3, vRS3};
    const char* titles[6] = {
        "Dom. height of remaining stand (m), HD3",   "Stem number of remaining stand (/ha), N3",
        "Volume of remaining stand (m3/ha), V3",     "Diameter of remaining stand (cm), D3",
        "Basal area of remaining stand (m2/ha), G3", "Rel. spacing of rem. stand (%), RS3"};
    for (int k = 1; k <= 6; ++k) {
        TChart* c = Chart(f, k);
        QCOMPARE(c->xAxis->label(), QStringLiteral("Age (years), T"));
        QCOMPARE(c->yAxis->label(), QString::fromUtf8(titles[k - 1]));
        QCOMPARE(Data(c), AgainstAge(ys[k - 1], true));
        QCOMPARE(c->Series()->lineStyle(), QCPGraph::lsLine);
        QCOMPARE(c->Series()->scatterStyle().shape(), QCPScatterStyle::ssNone);
        // Ages 20 to 80 with one year of margin on each side.
        QCOMPARE(c->xAxis->range(), QCPRange(19, 81));
        for (const QPointF& p : Data(c))
            QVERIFY(c->yAxis->range().contains(p.y()));
    }
    // 61 ages and a second point at each of the 14 thinning ages 20, 22, 24,
    // 27, 30, 33, 37, 41, 45, 50, 56, 62, 69 and 77.
    QCOMPARE(Data(Chart(f, 1)).size(), 75);
    // The volume drops at a thinning that removes trees.
    const int age = FirstRealThinning();
    const QList<QPointF> v = Data(Chart(f, 3));
    // At the first real thinning the before-thinning volume comes first and the remaining volume
    // right after it, lower.
    const int i = int(v.indexOf(QPointF(age, StandTable[vV1][RowOfAge(age)])));
    QVERIFY(i >= 0);
    QCOMPARE(v[i + 1], QPointF(age, StandTable[vV3][RowOfAge(age)]));
    QVERIFY(v[i + 1].y() < v[i].y());
    QCOMPARE(f.Settings().graphY, (std::array<int, 7>{19, 22, 24, 21, 23, 26, 19}));
    QVERIFY(run.sink.entries.empty());
    // The language switch relabels the charts and their menu.
    f.miDanishClick();
    QCOMPARE(Chart(f, 1)->yAxis->label(), QStringLiteral("Overhøjde i blivende bestand (m), HD3"));
    QCOMPARE(Chart(f, 6)->xAxis->label(), QStringLiteral("Alder (år), T"));
    QCOMPARE(PageItem(f, "miCopyGraph")->text(),
             QStringLiteral("&Kopier graf til udklipsholderen"));
    QCOMPARE(Chart(f, 2)->toolTip(), QStringLiteral("Højre-klik for at se pop-up menuen"));
}

void GraphsTest::axisDialogChangesAChart() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowGraphsPage(f);
    auto* axisForm = Find<TAxisForm>(f, "TAxisForm");
    auto* list = Child<QListWidget>(axisForm, "lbAxisVariable");
    // The left axis of chart 2: the dialog opens on its variable, in English.
    ClickAxis(Chart(f, 2), false);
    QVERIFY(axisForm->isVisible());
    QCOMPARE(axisForm->windowTitle(),
             QStringLiteral(" Select the variable to be shown on the axis"));
    // 46 variables, so the last row is 45.
    QCOMPARE(list->count(), 46);
    QCOMPARE(list->item(45)->text(), QStringLiteral("Cum. volume incr. (m3/ha), dVtot"));
    QCOMPARE(list->currentRow(), int(vN3));
    QCOMPARE(axisForm->TargetChart(), 2);
    // Kind 2 marks the left axis; the bottom axis gives kind 1 further down.
    QCOMPARE(axisForm->TargetKind(), 2);
    // Thinned stems: stairs half a year before each age.
    ChooseInAxisForm(f, vN2);
    TChart* c = Chart(f, 2);
    QCOMPARE(c->yAxis->label(), QStringLiteral("Stem number, thinned trees (/ha), N2"));
    // Thinned amounts are drawn as left steps, each half a year before its age, so the first point
    // sits at 19.5.
    QCOMPARE(c->Series()->lineStyle(), QCPGraph::lsStepLeft);
    QCOMPARE(Data(c), AgainstAge(vN2, true));
    QCOMPARE(Data(c).first(), QPointF(19.5, StandTable[vN2][1]));
    QCOMPARE(f.Settings().graphY[1], int(vN2));
    // The bottom axis: diameter against thinned stems gives markers only.
    ClickAxis(c, true);
    QCOMPARE(axisForm->TargetKind(), 1);
    ChooseInAxisForm(f, vD3);
    QCOMPARE(c->xAxis->label(), QStringLiteral("Diameter of remaining stand (cm), D3"));
    QCOMPARE(c->Series()->lineStyle(), QCPGraph::lsNone);
    QCOMPARE(c->Series()->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    // Against diameter there is one point per age and no before-thinning pair.
    QCOMPARE(Data(c).size(), 61);
    // The range now fits the diameters, not the ages 19 to 81.
    QVERIFY(c->xAxis->range().lower > 1 && c->xAxis->range().upper < 100);
    // OK without a selection, and the close box, change nothing.
    ClickAxis(c, true);
    // OK with nothing selected leaves the stored x variable as it was.
    list->clearSelection();
    QTest::mouseClick(Child<QPushButton>(axisForm, "btnOK"), Qt::LeftButton);
    QCOMPARE(f.Settings().graphX[1], int(vD3));
    ClickAxis(c, true);
    // A row chosen and then dropped by the close box is not applied.
    list->setCurrentRow(vG3);
    axisForm->close();
    QCOMPARE(f.Settings().graphX[1], int(vD3));
    QCOMPARE(c->xAxis->label(), QStringLiteral("Diameter of remaining stand (cm), D3"));
    // The other charts kept theirs.
    QCOMPARE(Chart(f, 1)->yAxis->label(),
             QStringLiteral("Dom. height of remaining stand (m), HD3"));
}

void GraphsTest::verticalShiftsFollowTheMenuItem() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowGraphsPage(f);
    QAction* shifts = Action(f, "miVertShiftGraph");
    // Vertical shifts are on when the page first shows.
    QVERIFY(shifts->isChecked());
    const int age = FirstRealThinning();
    QVERIFY(age > 0);
    const int r = RowOfAge(age);
    QVERIFY(StandTable[vV1][r] > StandTable[vV3][r]);
    auto atAge = [&f, age] {
        QList<double> ys;
        for (const QPointF& p : Data(Chart(f, 3)))
            if (p.x() == age) ys << p.y();
        return ys;
    };
    // With shifts on, the thinning age has two points: the volume before thinning, then the
    // remaining volume.
    QCOMPARE(atAge(), (QList<double>{StandTable[vV1][r], StandTable[vV3][r]}));
    shifts->trigger();
    QVERIFY(!shifts->isChecked());
    // With shifts off, only the remaining volume is left at that age.
    QCOMPARE(atAge(), (QList<double>{StandTable[vV3][r]}));
    QCOMPARE(Data(Chart(f, 3)), AgainstAge(vV3, false));
    // Chart 1 also drops its 14 extra points, from 75 to 61.
    QCOMPARE(Data(Chart(f, 1)).size(), 61);
    shifts->trigger();
    QCOMPARE(Data(Chart(f, 3)), AgainstAge(vV3, true));
}

void GraphsTest::hoveringAPointShowsItsValues() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowGraphsPage(f);
    TChart* c = Chart(f, 1);
    c->replot(QCustomPlot::rpImmediateRefresh);
    const int r = RowOfAge(40); // no thinning at 40
    // Two pixels right of and above the point at age 40, close enough to count as hovering it.
    const QPoint at(int(c->xAxis->coordToPixel(40)) + 2,
                    int(c->yAxis->coordToPixel(StandTable[vHD3][r])) - 2);
    QHelpEvent near(QEvent::ToolTip, at, c->mapToGlobal(at));
    QApplication::sendEvent(c, &near);
    QCOMPARE(QToolTip::text(),
             QStringLiteral("T = 40 [Years]\nHD3 = %1 [m]").arg(StandTable[vHD3][r], 0, 'f', 1));
    // Far from any point the chart shows its general tooltip instead.
    QHelpEvent far(QEvent::ToolTip, QPoint(3, 3), c->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(c, &far);
    QCOMPARE(QToolTip::text(), QStringLiteral("Right-click to see the pop-up menu"));
    QToolTip::hideText();
}

void GraphsTest::copyPutsAPictureOnTheClipboard() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowGraphsPage(f);
    // Clearing first makes sure the image found below comes from this copy.
    QApplication::clipboard()->clear();
    // Opening the context menu on chart 4 makes it the menu's chart, and the copy then acts on
    // chart 4.
    OpenMenuOf(Chart(f, 4));
    auto* page = Find<TGraphsPage>(f, "TabSheet6");
    QCOMPARE(page->GraphMenuChart(), 4);
    auto* menu = Child<QMenu>(page, "pmCopy");
    QVERIFY(menu->isVisible());
    // The menu is hidden and the action triggered directly.
    menu->hide();
    PageItem(f, "miCopyGraph")->trigger();
    const QImage image = QApplication::clipboard()->image();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), Chart(f, 4)->size());
    // The black curve and axes are drawn, not a blank picture.
    int dark = 0;
    // Counts pixels darker than gray level 64; more than 100 means curve and axes were drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 64;
    QVERIFY(dark > 100);
}

void GraphsTest::savesPngPdfAndSvg() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowGraphsPage(f);
    DialogRecorder dialogs;
    const QString png = run.dir.Path(QStringLiteral("height.png"));
    const QString pdf = run.dir.Path(QStringLiteral("height.PDF"));
    const QString svg = run.dir.Path(QStringLiteral("height.svg"));
    const QString bare = run.dir.Path(QStringLiteral("stems"));
    const QString nowhere = run.dir.Path(QStringLiteral("no-folder/height.png"));
    // The recorder answers the five save dialogs with these names in order, one per trigger.
    dialogs.fileNames = {png, pdf, svg, bare, nowhere};
    OpenMenuOf(Chart(f, 1));
    Child<QMenu>(Find<TGraphsPage>(f, "TabSheet6"), "pmCopy")->hide();
    for (int i = 0; i < 5; ++i)
        PageItem(f, "miSaveGraph")->trigger();
    QCOMPARE(dialogs.titles.first(), QStringLiteral(" Save the graph as: "));
    QVERIFY(ReadTextFile(png).startsWith("\x89PNG"));
    // An upper-case extension still selects PDF.
    QVERIFY(ReadTextFile(pdf).startsWith("%PDF"));
    QVERIFY(ReadTextFile(pdf).size() > 1000);
    const QByteArray svgText = ReadTextFile(svg);
    QVERIFY(svgText.contains("<svg"));
    QVERIFY(svgText.contains("Dom. height of remaining stand (m), HD3"));
    // A name without an extension gets ".png" and a PNG file.
    QVERIFY(ReadTextFile(bare + QStringLiteral(".png")).startsWith("\x89PNG"));
    // Only the save into the missing folder fails, with a single message.
    QCOMPARE(run.sink.Texts(), QStringList{QStringLiteral("   The graph could not be written to "
                                                          "the file:   \r\n   ") +
                                           nowhere + QStringLiteral("   ")});
    // Cancelling writes nothing.
    PageItem(f, "miSaveGraph")->trigger();
    // The message count stays at the one from the missing folder.
    QCOMPARE(run.sink.entries.size(), std::size_t(1));
}

void GraphsTest::printsToAPdfPrinter() {
    TypicalRun run;
    TForm1& f = *run.form;
    ShowGraphsPage(f);
    DialogRecorder dialogs;
    OpenMenuOf(Chart(f, 5));
    Child<QMenu>(Find<TGraphsPage>(f, "TabSheet6"), "pmCopy")->hide();
    PageItem(f, "miPrintGraph")->trigger(); // cancelled
    QCOMPARE(dialogs.prints, 1);
    // With a print file set, the next print goes into that PDF.
    dialogs.printFile = run.dir.Path(QStringLiteral("printed.pdf"));
    PageItem(f, "miPrintGraph")->trigger();
    QCOMPARE(dialogs.prints, 2);
    const QByteArray printed = ReadTextFile(dialogs.printFile);
    QVERIFY(printed.startsWith("%PDF"));
    QVERIFY(printed.size() > 1000);
    // Printer setup opens its own dialog, counted apart from prints.
    PageItem(f, "miPrinterSetup")->trigger();
    QCOMPARE(dialogs.setups, 1);
    QVERIFY(run.sink.entries.empty());
}

// Tables the projection can leave behind: a single age, equal values,
// nothing computable, huge and negative values.
void GraphsTest::badTablesNeverBreakAChart_data() {
    QTest::addColumn<int>("endAge");
    QTest::addColumn<double>("even");
    QTest::addColumn<double>("odd");
    // An end age equal to the start age of 20 leaves a single row.
    QTest::newRow("one age") << 20 << 12.5 << 12.5;
    QTest::newRow("all equal") << 80 << 7.0 << 7.0;
    QTest::newRow("all undefined") << 80 << Undefined << Undefined;
    // -1e5 is not above -1e5, so every value here is left out, like Undefined.
    QTest::newRow("unfilled") << 80 << -1e5 << Undefined;
    QTest::newRow("huge and negative") << 80 << 1e12 << -99999.0;
    // HUGE_VAL is infinite and 1e300 lies beyond the drawn range.
    QTest::newRow("beyond any stand") << 80 << 1e300 << HUGE_VAL;
}

void GraphsTest::badTablesNeverBreakAChart() {
    QFETCH(int, endAge);
    QFETCH(double, even);
    QFETCH(double, odd);
    // The tests fill the global table directly, without running a projection.
    ResetModelState();
    TableStartAge = 20;
    TableEndAge = endAge;
    // A thinning at 20 makes the charts add before-thinning points there.
    ThinYears.set(20);
    // Odd rows get `odd` and even rows `even`; the age column is then rewritten, so x runs 20, 21,
    // ... whatever the values are.
    for (int r = 1; r <= MaxRows; ++r)
        for (int v = 1; v < NumVars; ++v)
            StandTable[v][r] = r % 2 ? odd : even;
    for (int r = 1; r <= MaxRows; ++r)
        StandTable[vT][r] = 19 + r;
    TGraphsPage page;
    page.resize(908, 608);
    page.show();
    // Enabled charts show the table; disabled ones show only their titles, as checked at the end.
    page.SetChartsEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int k = 1; k <= 6; ++k) {
        TChart* c = Chart(page, k);
        c->replot(QCustomPlot::rpImmediateRefresh);
        for (QCPAxis* a : {c->xAxis, c->yAxis}) {
            QVERIFY(std::isfinite(a->range().lower) && std::isfinite(a->range().upper));
            // The axes must stay finite and have lower below upper, even when all values are equal
            // or none is plotted.
            QVERIFY2(a->range().lower < a->range().upper, qPrintable(a->label()));
            QVERIFY(!a->label().isEmpty());
        }
        for (const QPointF& p : Data(c))
            QVERIFY(std::isfinite(p.y()) && p.y() > -1e5 && p.y() < 1e100);
        QVERIFY(!c->grab().isNull());
    }
    if (endAge == 20) QCOMPARE(Data(Chart(page, 1)).size(), 2); // HD1 then HD3 at age 20
    // Locked charts show their titles and no points.
    page.SetChartsEnabled(false);
    QVERIFY(Data(Chart(page, 1)).isEmpty());
    QVERIFY(!Chart(page, 1)->yAxis->label().isEmpty());
}

// Two rows of three: edges at 8, 8 + (W - 8) div 3, ...; each chart
// (W - 26) div 3 wide and (H - 21) div 2 high.
void GraphsTest::chartsStandInTwoRowsOfThree() {
    ResetModelState();
    TGraphsPage page;
    page.resize(908, 608);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // With W = 908 and H = 608: 8 + (908 - 8) div 3 = 308, widths (908 - 26) div 3 = 294, heights
    // (608 - 21) div 2 = 293, second row at 8 + (608 - 8) div 2 = 308.
    const QRect expected[6] = {{8, 8, 294, 293},   {308, 8, 294, 293},   {608, 8, 294, 293},
                               {8, 308, 294, 293}, {308, 308, 294, 293}, {608, 308, 294, 293}};
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(Chart(page, k)->geometry(), expected[k - 1]);
    page.resize(301, 221);
    // With W = 301 and H = 221: x = 8 + 2 * (293 div 3) = 202, y = 8 + 213 div 2 = 114, width 275
    // div 3 = 91, height 200 div 2 = 100.
    QCOMPARE(Chart(page, 6)->geometry(), QRect(202, 114, 91, 100));
}

// Charts are laid out only while they can be seen: a table changed and a
// window resized while page 6 is hidden must show when the page comes back,
// the first time and any later time.
void GraphsTest::hiddenChartsShowTheLatestTable() {
    TypicalRun run;
    TForm1& f = *run.form;
    // Shows page 6 and compares chart 3 as shown with a fresh replot; equal pictures mean the
    // shown one was already up to date.
    auto shownEqualsFreshDrawing = [&f](const char* when) {
        ShowGraphsPage(f);
        TChart* c = Chart(f, 3);
        const QImage shown = c->grab().toImage();
        c->replot(QCustomPlot::rpImmediateRefresh);
        QVERIFY2(shown == c->grab().toImage(), when);
        // The viewport covering the whole widget means the layout matches the current size.
        QCOMPARE(c->viewport(), c->rect());
    };
    f.resize(1300, 740);
    // Keys 8 into column 2 of the thinning grid, in the row of age 45.
    KeyIn(run.Grid("sgThinning"), 2, GridRowOfAge(run.Grid("sgBeforeThin"), 45),
          QStringLiteral("8"));
    shownEqualsFreshDrawing("first visit");
    const QList<QPointF> before = Data(Chart(f, 3));
    // Switching to the fifth tab hides the charts while the window is resized and the table
    // changes.
    Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(4);
    f.resize(1008, 700);
    KeyIn(run.Grid("sgThinning"), 2, GridRowOfAge(run.Grid("sgBeforeThin"), 45),
          QStringLiteral("6"));
    // The grid shows the entry with two decimals, so it was accepted.
    QCOMPARE(run.Grid("sgThinning")->Cell(2, GridRowOfAge(run.Grid("sgBeforeThin"), 45)),
             QStringLiteral("6.00"));
    shownEqualsFreshDrawing("second visit");
    // The second visit shows the changed table, not the first visit's data.
    QVERIFY(Data(Chart(f, 3)) != before);
    QCOMPARE(run.TakeErrors(), QStringList());
}

ZELVO_TEST_MAIN(GraphsTest)
#include "graphs_test.moc"
