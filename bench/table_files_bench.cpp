// Opening a settings file of a 250-row table with 100 keyed-in values, from
// the call to the table on the screen, and exporting that table.
#include <QFile>
#include <QTemporaryDir>

#include "qt_bench_main.h"

#include "controls/messages.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "files/settings_file.h"
#include "ui/main_window.h"

namespace {

// Beech on a good site from age 1 to 250, every year shown, a thinning
// every second year, and the thinning mode keyed in at 100 of them.
zelvo::TableSettings LargeTable() {
    using namespace zelvo;
    TableSettings s;
    s.site.species = 0;
    s.site.source = 1; // a stand height at an age
    s.site.heightDefinition = 0;
    s.site.volumeDefinition = 0;
    s.site.standHeight = 24;
    s.regime.approach = 0;
    s.regime.standardRegime = 0;
    s.regime.targetG = 35;
    s.regime.gTargetStart = s.regime.gTargetEnd = 35;
    s.regime.modeStart = 0.85;
    s.regime.modeEnd = 0.95;
    s.ages = {1, 250, true};
    s.thinningYears = {0, 0, 2, 10, ""};
    for (int age = 21; s.entries.size() < 100; age += 2)
        s.entries.push_back({vD2D1, age, 0.9});
    return s;
}

// Every message is answered and forgotten: nothing may wait for a click.
class QuietSink final : public MessageSink {
    void Error(const QString&) override {}
    void Info(const QString&) override {}
    void Question(const QString&) override {}
    bool YesNo(const QString&, const QString&) override { return true; }
};

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("large.zelvo"));
    QuietSink sink;
    TForm1 form;
    Fixture() {
        SetMessageSink(&sink);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(zelvo::WriteSettingsFile(LargeTable(), true)));
        file.close();
        form.resize(1016, 712);
        form.show();
        form.miEnglishClick();
    }
    ~Fixture() { SetMessageSink(nullptr); }
};

// Made once the application runs, and kept to the end of the process.
Fixture& TheFixture() {
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void BM_OpenLargeTable(benchmark::State& state) {
    for (auto _ : state) {
        if (!TheFixture().form.OpenTableFile(TheFixture().path)) state.SkipWithError("not opened");
        QApplication::processEvents();
    }
    state.counters["rows"] = zelvo::TableEndAge - zelvo::TableStartAge + 1;
    state.counters["entries"] = double(zelvo::EnteredValues().size());
}
BENCHMARK(BM_OpenLargeTable)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ExportLargeTable(benchmark::State& state) {
    TheFixture().form.OpenTableFile(TheFixture().path);
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = TheFixture().form.ExportBytes(QLatin1Char(';')).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ExportLargeTable)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    return RunOffscreenBenchmarks(argc, argv);
}
