// Timing of the table projection and the thinning search.
//
// The coefficients are the believable beech set of the engine tests; the
// work per projection depends on the number of thinning rows and searches,
// not on the coefficients' exact values.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/growth.h"
#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "engine/thinning_solver.h"
#include "tests/engine/beech_fixture.h"

using namespace zelvo;

namespace {

void StartBeech() {
    test::UseBeechOnly();
    CurSpecies = 0;
}

// Thinning ages proportional to age: the distance to the last thinning must
// reach round(age / divisor), halves rounded to even.
void ProportionalThinList(int divisor) {
    ThinYears.reset();
    int last = -10000;
    for (int age = TableStartAge; age <= TableEndAge; ++age) {
        const int distance = std::max(int(std::nearbyint(double(age) / divisor)), 1);
        if (age - last >= distance) {
            if (age <= 255) ThinYears.set(age);
            last = age;
        }
    }
}

// The typical table: beech, 20 m dominant height at 40 years, light thinning
// (remaining basal area 35 m2/ha), ages 20 to 80, thinnings every age/10 years.
void TypicalTable(benchmark::State& state) {
    StartBeech();
    SiteHD = 20.0;
    SiteAge = 40;
    SiteHg = MeanHeightFromDom(0, SiteHD);
    SiteIndex = DomHeightAtAge(0, SiteHD, SiteAge, 50);
    SiteClass = SiteClassFromHeight(0, SiteAge, SiteHg);
    UseA0Model = false;
    GTargetStart = GTargetEnd = 35.0;
    TableStartAge = 20;
    TableEndAge = 80;
    ProportionalThinList(10);
    bool ok = true;
    for (auto _ : state) {
        ClearUnenteredValues();
        ok = ProjectTable();
        benchmark::DoNotOptimize(StandTable);
    }
    state.counters["thinnings"] = double(ThinYears.count());
    state.counters["ok"] = ok;
}
BENCHMARK(TypicalTable)->Unit(benchmark::kMicrosecond);

// The worst case: relative-spacing measure, a thinning every year over 250
// rows, constraints that send most rows through the constraint passes.
void WorstCaseTable(benchmark::State& state) {
    StartBeech();
    SiteIndex = 22.5;
    MeasureIsBasalArea = false;
    TableStartAge = 6;
    TableEndAge = 255;
    ThinStartAge = 6;
    ThinEndAge = 255;
    RSTargetStart = 18;
    RSTargetEnd = 30;
    ThinVMax = 8;    // m3/ha
    G3Min = 18;      // m2/ha
    ThinPctMin = 5;  // %
    ThinPctMax = 10; // %
    for (int age = TableStartAge; age <= TableEndAge; ++age)
        ThinYears.set(age);
    bool ok = true;
    for (auto _ : state) {
        ClearUnenteredValues();
        ok = ProjectTable();
        benchmark::DoNotOptimize(StandTable);
    }
    double passes = 0;
    for (int r = 1; r <= MaxRows; ++r)
        if (StandTable[vIter][r] > 0) passes += StandTable[vIter][r];
    state.counters["rows"] = TableEndAge - TableStartAge + 1;
    state.counters["lastSearchPasses"] = passes;
    state.counters["ok"] = ok;
}
BENCHMARK(WorstCaseTable)->Unit(benchmark::kMillisecond);

// One search for two entered remaining-stand values (G3 and N3): both free
// quantities are searched, the grid has 81 points.
void SolveTwoRemainingStandValues(benchmark::State& state) {
    StartBeech();
    constexpr int row = 1;
    StandTable[vHD1][row] = 22.0;
    StandTable[vHg1][row] = MeanHeightFromDom(0, 22.0);
    StandTable[vD1][row] = 20.0;
    StandTable[vN1][row] = 1024.0;
    StandTable[vG1][row] = 32.0;
    StandTable[vV1][row] = StandVolume(20.0, StandTable[vHg1][row], 20.0, 1024.0);
    const double targetG3 = state.range(0), targetN3 = state.range(1);
    bool ok = true;
    for (auto _ : state) {
        ok = SolveThinning(row, vG3, vN3, targetG3, targetN3);
        benchmark::DoNotOptimize(StandTable);
    }
    state.counters["passes"] = StandTable[vIter][row];
    state.counters["ok"] = ok;
}
BENCHMARK(SolveTwoRemainingStandValues)
    ->Args({20, 600})
    ->Args({25, 800})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
