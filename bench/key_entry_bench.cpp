// Keying one value into the thinning grid and pressing Enter: the check,
// the projection of a 250-row table and the writing and painting of the
// three grids with all 46 variables shown, offscreen, as the event loop
// paints what changed.
#include "big_table.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include "controls/messages.h"
#include "controls/string_grid.h"
#include "engine/entry_rules.h"
#include "engine/model_state.h"
#include "engine/species_params.h"
#include "engine/table_settings.h"
#include "thinning/page_tables.h"

namespace {

// Counts the paintings of a grid: the measure holds only when the grids
// were painted.
struct PaintCounter final : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A message would wait for the user: it is counted instead.
struct CountingSink final : MessageSink {
    int count = 0;
    void Error(const QString&) override { ++count; }
    void Info(const QString&) override { ++count; }
    void Question(const QString&) override { ++count; }
    bool YesNo(const QString&, const QString&) override { return ++count, false; }
};

void BM_KeyInValue(benchmark::State& state) {
    CountingSink sink;
    SetMessageSink(&sink);
    QWidget window;
    TTablesPage page(&window);
    window.resize(1600, 1000);
    page.resize(window.size());
    window.show();
    window.activateWindow();
    SetUpBigTable(page, int(state.range(0)));
    // The window counts the entries after each one.
    QObject::connect(&page, &TTablesPage::entriesChanged,
                     [] { benchmark::DoNotOptimize(zelvo::CountEntries()); });
    auto* thin = page.findChild<TStringGrid*>(QStringLiteral("sgThinning"));
    auto* ages = page.findChild<TStringGrid*>(QStringLiteral("sgBeforeThin"));
    int age = 100;
    while (!zelvo::ThinYears.test(std::size_t(age)))
        ++age;
    int row = 1;
    while (row < ages->RowCount() && ages->Cell(0, row) != QString::number(age))
        ++row;
    PaintCounter painted;
    for (auto* g : page.findChildren<TStringGrid*>())
        g->viewport()->installEventFilter(&painted);
    thin->setFocus();
    thin->SetCurrentCell(4, row); // G2 in the first thinning year from 100 on
    QApplication::processEvents();
    const char* values[] = {"3", "4"};
    int i = 0;
    for (auto _ : state) {
        QTest::keyClicks(thin, QLatin1String(values[i++ % 2]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents(); // the editor hands its text over
        QApplication::processEvents(); // and the window paints what changed
    }
    SetMessageSink(nullptr);
    if (!zelvo::EnteredFlags[zelvo::vG2][zelvo::RowOfAge(age)] || sink.count > 0)
        state.SkipWithError("the value was not taken");
    state.counters["paints"] =
        benchmark::Counter(painted.count, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = thin->RowCount() - 1;
    state.counters["columns"] =
        ages->ColCount() + thin->ColCount() +
        page.findChild<TStringGrid*>(QStringLiteral("sgRemaining"))->ColCount();
}
BENCHMARK(BM_KeyInValue)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
