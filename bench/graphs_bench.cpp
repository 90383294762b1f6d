// Drawing the charts of a 250-row table offscreen: the six charts of page 6
// after a re-projection, and the large graph at 1600 x 1000.
#include "qt_bench_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/table_rules.h"
#include "graphs/chart.h"
#include "graphs/large_graph.h"
#include "graphs/page_graphs.h"

namespace {

// Beech on site class 1.5, ages 6..255 (250 yearly rows), thinned every
// age/10 years.
void SetUpTable() {
    // Resets the shared model state before the species, site and ages are set, so each benchmark
    // starts from the same 250-row table whatever ran before it.
    zelvo::ResetModelState();
    zelvo::CurSpecies = 0;
    zelvo::SiteClass = 1.5;
    zelvo::TableStartAge = 6;
    zelvo::TableEndAge = 255;
    // Only the years of the built thinning list are kept; they go into the shared ThinYears that
    // ProjectTable reads.
    zelvo::ThinYears = zelvo::BuildThinList(zelvo::IntervalMode::Proportional, 5, 10, "",
                                            zelvo::TableStartAge, zelvo::TableEndAge)
                           .years;
    // Unentered values are cleared before every projection, the same order the loop of
    // BM_ReprojectAndShowGraphs repeats.
    zelvo::ClearUnenteredValues();
    zelvo::ProjectTable();
}

void PaintNow(TChart* chart) {
    // rpImmediateRefresh makes QCustomPlot repaint at once instead of queuing an update, so the
    // painting falls inside the timed iteration.
    chart->replot(QCustomPlot::rpImmediateRefresh);
}

// A re-projection, then every chart drawn and painted.
void BM_ReprojectAndShowGraphs(benchmark::State& state) {
    SetUpTable();
    TGraphsPage page;
    page.resize(1008, 640);
    page.show();
    page.SetChartsEnabled(true);
    // The charts are collected once, after the page is shown and its charts enabled.
    QList<TChart*> charts = page.findChildren<TChart*>();
    int points = 0;
    for (auto _ : state) {
        // With argument 0 only the drawing is timed; with 1 each iteration also re-projects the
        // table.
        if (state.range(0)) {
            zelvo::ClearUnenteredValues();
            zelvo::ProjectTable();
        }
        page.ShowGraphs();
        for (TChart* c : charts)
            PaintNow(c);
    }
    // Points are summed after the loop, from the last drawing of each chart.
    for (TChart* c : charts)
        points += c->Points().count;
    state.counters["points"] = points;
}

void BM_LargeGraph(benchmark::State& state) {
    SetUpTable();
    TGraphForm form;
    // The two arguments are width and height, 400 x 360 or 1600 x 1000.
    form.resize(int(state.range(0)), int(state.range(1)));
    form.show();
    TChart* chart = form.findChild<TChart*>();
    for (auto _ : state) {
        form.ShowGraph();
        PaintNow(chart);
    }
    state.counters["points"] = chart->Points().count;
}

} // namespace

BENCHMARK(BM_ReprojectAndShowGraphs)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_LargeGraph)
    ->Args({400, 360})
    ->Args({1600, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
