// Writing a full table (250 years, every variable shown) into the grids of
// the window, projection included; the argument is the year display: 0 every
// year (250 rows), 1 thinning years only.
#include "big_table.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include "controls/string_grid.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "thinning/page_tables.h"

namespace {

void BM_WriteTables(benchmark::State& state) {
    QWidget window;
    TTablesPage page5(&window);
    window.resize(1016, 712);
    window.show();

    SetUpBigTable(page5, int(state.range(0)));
    const zelvo::TableColumns& columns = page5.Columns();
    for (auto _ : state)
        page5.WriteTables();
    const int rows = page5.findChild<TStringGrid*>(QStringLiteral("sgBeforeThin"))->RowCount() - 1;
    state.counters["rows"] = rows;
    state.counters["cells"] = double(rows) * (columns.beforeThin.last + columns.thinning.last +
                                              columns.remaining.last + 3);
}
BENCHMARK(BM_WriteTables)
    ->ArgName("thinningsOnly")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
