// Writing a full table (250 rows, every variable shown) into the grids of
// the window, projection included.
#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include "controls/form_services.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "engine/model_state.h"
#include "engine/species_params.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "thinning/table_writer.h"

namespace {

class NoForm : public FormServices {
  public:
    void EnableStep(int) override {}
    void EnableStep7b() override {}
    void EnableStepFinal() override {}
    void ShowStep4() override {}
    void SetFormCaption() override {}
    bool Loading() const override { return false; }
    void SetTableChanged() override {}
    bool HelpMode() const override { return false; }
};

void Fill(zelvo::ColumnList& list, int from, int to) {
    int n = 0;
    list.codes[n++] = zelvo::vT;
    for (int c = from; c <= to; ++c)
        list.codes[n++] = c;
    list.last = n - 1;
}

void BM_WriteTables(benchmark::State& state) {
    NoForm form;
    QWidget window;
    TThinningPage page4(form, &window);
    TTablesPage page5(form, &window);
    TTableWriter writer(page4, page5, {});
    window.resize(1016, 712);
    window.show();

    zelvo::ResetModelState();
    zelvo::CurSpecies = 0;
    zelvo::SiteClass = 1.5;
    zelvo::TableStartAge = 6; // 250 yearly rows, ages 6..255
    zelvo::TableEndAge = 255;
    Fill(writer.Columns.beforeThin, zelvo::vHD1, zelvo::vRS1);
    Fill(writer.Columns.thinning, zelvo::vHD2, zelvo::vD2D3);
    Fill(writer.Columns.remaining, zelvo::vHD3, zelvo::vCumV);
    writer.SetColumnHeadings();
    page5.rgShowYears->SetItemIndex(0);
    page5.rgThinInterval->SetItemIndex(1);
    writer.EstablishThinList();
    writer.SetTableLength();
    for (auto _ : state)
        writer.WriteTables();
    state.counters["rows"] = writer.TableRowCount;
    state.counters["cells"] = double(writer.TableRowCount) *
                              (page5.sgBeforeThin->ColCount() + page5.sgThinning->ColCount() +
                               page5.sgRemaining->ColCount());
}
BENCHMARK(BM_WriteTables)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(QStringLiteral(ZELVO_DATA_DIR));
    bool ok = false;
    std::string message;
    zelvo::LoadSpeciesParameters(ok, message, true);
    if (!ok) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
