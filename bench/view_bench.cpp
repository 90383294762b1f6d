// View preferences and help, offscreen: one font-size step of a 250-row
// table with every variable shown and of the six charts, painted as the
// event loop paints them; reading the help of one language; showing a topic.
#include "big_table.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include "controls/string_grid.h"
#include "engine/chart_rules.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "graphs/page_graphs.h"
#include "thinning/page_tables.h"
#include "ui/help_book.h"
#include "ui/help_form.h"

namespace {

// What the window does on a font-size step: the grids' font, rows and
// column widths, the charts' fonts; then the event loop paints.
void BM_FontSizeStep(benchmark::State& state) {
    QWidget window;
    auto* tables = new TTablesPage(&window);
    auto* graphs = new TGraphsPage(&window);
    window.resize(1600, 1000);
    tables->setGeometry(0, 0, 1600, 600);
    graphs->setGeometry(0, 600, 1600, 400);
    window.show();
    SetUpBigTable(*tables, 0);
    graphs->SetChartsEnabled(true);
    QApplication::processEvents();
    int size = 8;
    for (auto _ : state) {
        size = size == 8 ? 10 : 8;
        tables->SetTableFontSize(size);
        graphs->SetGraphFontSizes(zelvo::GraphFontFactor(size));
        QApplication::processEvents();
    }
    state.counters["rows"] =
        tables->findChild<TStringGrid*>(QStringLiteral("sgRemaining"))->RowCount() - 1;
}
BENCHMARK(BM_FontSizeStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The first help asked for in a language reads all its topics.
void BM_ReadHelp(benchmark::State& state) {
    for (auto _ : state) {
        HelpBook book;
        benchmark::DoNotOptimize(book.Load(QStringLiteral("help/UK")));
        state.counters["topics"] = double(book.Index().size());
    }
}
BENCHMARK(BM_ReadHelp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// A topic shown and painted, alternating between two.
void BM_ShowHelpTopic(benchmark::State& state) {
    THelpForm form;
    form.SetHelpFile(QStringLiteral("help/UK"));
    form.ShowContext(0);
    QApplication::processEvents();
    int context = 13;
    for (auto _ : state) {
        context = context == 13 ? 14 : 13;
        form.ShowContext(context);
        QApplication::processEvents();
    }
    if (form.Context() != context) state.SkipWithError("the topic was not shown");
}
BENCHMARK(BM_ShowHelpTopic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
