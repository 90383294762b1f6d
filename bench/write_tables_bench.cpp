// Writing a full table (250 years, every variable shown) into the grids of
// the window, projection included; the argument is the year display: 0 every
// year (250 rows), 1 thinning years only.
#include "qt_bench_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include "controls/string_grid.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "thinning/page_tables.h"

namespace {

void Fill(zelvo::ColumnList& list, int from, int to) {
    int n = 0;
    list.codes[n++] = zelvo::vT;
    for (int c = from; c <= to; ++c)
        list.codes[n++] = c;
    list.last = n - 1;
}

void BM_WriteTables(benchmark::State& state) {
    QWidget window;
    TTablesPage page5(&window);
    window.resize(1016, 712);
    window.show();

    zelvo::ResetModelState();
    zelvo::CurSpecies = 0;
    zelvo::SiteClass = 1.5;
    zelvo::TableStartAge = 6; // 250 yearly rows, ages 6..255
    zelvo::TableEndAge = 255;
    zelvo::TableSettings settings;
    Fill(settings.columns.beforeThin, zelvo::vHD1, zelvo::vRS1);
    Fill(settings.columns.thinning, zelvo::vHD2, zelvo::vD2D3);
    Fill(settings.columns.remaining, zelvo::vHD3, zelvo::vCumV);
    settings.thinningYears.showYears = int(state.range(0));
    settings.thinningYears.intervalMode = 1;
    page5.TakeSettings(settings);
    page5.EstablishThinList();
    page5.SetTableLength();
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
