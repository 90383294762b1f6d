// Builds ZelvoPar.drc: fits the growth coefficients of the seven species to
// the reference yield tables with the engine's own equations and projection,
// and writes the parameter file and a plain-text fit report.
#include <nlopt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/growth.h"
#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "tools/build_parfile_fit.h"
#include "tools/build_parfile_growth.h"
#include "tools/build_parfile_height.h"
#include "tools/build_parfile_report.h"
#include "tools/build_parfile_runs.h"

namespace {

using namespace zelvo;
using namespace zelvo::calib;

struct SpeciesNames {
    const char* danish;
    const char* english;
    const char* scientific;
};
// The array index is the species index of SpecPar and of the parameter records.
constexpr SpeciesNames Names[NumSpecies] = {
    {"Bøg", "Beech", "Fagus sylvatica"},
    {"Eg", "Oak", "Quercus robur"},
    {"Ask", "Ash", "Fraxinus excelsior"},
    {"Rødgran", "Norway spruce", "Picea abies"},
    {"Sitkagran", "Sitka spruce", "Picea sitchensis"},
    {"Douglasgran", "Douglas fir", "Pseudotsuga menziesii"},
    {"Ædelgran", "Silver fir", "Abies alba"},
};

// Stated assumptions (see the README).
// Row 6: HD3 = HD1 (1 + 0.5 (x - 1)^3), x = D3/D1. The dominant trees survive a
// thinning from below, so an ordinary thinning leaves HD unchanged; only a
// drastic thinning from above (x = 0.7) lowers it, by about 1.4%.
constexpr double ThinF = 1.5, ThinG = -1.5;
// Row 7: a0 = p71 (CS + 1)^p72; the exponent by species (none for beech, a
// slight increase for Sitka spruce, a decrease for the others); p71 makes a
// soil of 10% coarse sand give the a0 of site class 2.
constexpr double SoilExponent[NumSpecies] = {0.0, -0.05, -0.05, -0.05, 0.02, -0.05, -0.05};

// Row 6 is fixed for every species and is not fitted.
void SetFixedRows(int species) {
    P(species, 6, 1) = ThinF;
    P(species, 6, 2) = ThinG;
}

// CS = 10 makes CS + 1 = 11, so p71 = a0 / 11^p72 gives back the class-2 a0 at 10 % coarse sand.
// With p72 = -0.05, 11^-0.05 is about 0.887, so p71 is about 1.127 a0; for beech (exponent 0), p71
// equals a0.
void SetSoilRow(int species) {
    const double a0 = A0OfSiteIndex(species, SiteIndexOfClass(species, 2.0));
    P(species, 7, 2) = SoilExponent[species];
    P(species, 7, 1) = a0 / std::pow(11.0, SoilExponent[species]);
}

void ReportSpecies(int species, std::FILE* out) {
    const SiteConstants& sc = SiteConstantsOf(species);
    const double k = P(species, 11, 2), k0 = P(species, 11, 1);
    const ShapeRelation rel = ShapeRelationOf(species);
    // Inverting a0 = r (k0 + k SI) as SI = (a0/r - k0)/k turns the a0 search bounds into the
    // site-index range printed.
    std::fprintf(out,
                 "  HD = %.4g Hg + %.4g m; a0 = %.6g x (%.6g + %.6g x SI), a round trip through "
                 "a0 keeps %.6f of the site factor; the a0 search range %.3f-%.3f covers SI "
                 "%.1f-%.1f m; site classes 1-%.0f have SI %.1f-%.1f m\n",
                 P(species, 5, 1), P(species, 5, 2), rel.r, k0, k, rel.cos2, sc.a0Lower, sc.a0Upper,
                 (sc.a0Lower / rel.r - k0) / k, (sc.a0Upper / rel.r - k0) / k, BoundClass(species),
                 SiteIndexOfClass(species, BoundClass(species)), SiteIndexOfClass(species, 1.0));
    std::fprintf(out,
                 "  Reference run (from the reference state at the start age, thinned every %d "
                 "years to the reference basal area, D2/D1 = %.2f; figures over ages %d-%d):\n",
                 ThinInterval, ReferenceThinRatio(species), FirstAge, LastAge);
    std::fprintf(out,
                 "    class  start  HD max%%  HD mean%%  max MAI  yield cl.  MAI err%%  N err%%  "
                 "D err%%  N usable ages\n");
    // The 1e-9 keeps the highest class in the loop despite rounding in the repeated additions.
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        ReferenceRun(species, s);
        const RunFigures f = MeasureReferenceRun(species, s);
        std::fprintf(out, "    %5.1f  %5d  %6.1f  %7.1f  %7.2f  %9.2f  %8.1f  %6.1f  %6.1f  ", s,
                     RunStartAge(species, s), 100 * f.hdMaxErr, 100 * f.hdMeanErr, f.maxMai,
                     f.yieldClass, 100 * f.maiErr, 100 * f.nMeanErr, 100 * f.dMeanErr);
        // "none" when no age had a usable stem number.
        if (f.nCount > 0)
            std::fprintf(out, "%d-%d\n", f.nFirst, f.nLast);
        else
            std::fprintf(out, "none\n");
        if (!f.finite) std::fprintf(out, "    (some values could not be computed)\n");
    }
    // Not fitted: the reference tables hold thinned stands only (see the
    // README).
    std::fprintf(out, "  Unthinned tables (site class path, no thinning, ages 20-120; not fitted; "
                      "G/ref G: basal area against the largest reference basal area so far):\n");
    std::fprintf(out, "    class  largest G/ref G  at age  G at 120  N at 120  finite\n");
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        const UnthinnedFigures u = UnthinnedTable(species, s);
        std::fprintf(out, "    %5.1f  %15.2f  %6d  %8.1f  %8.0f  %s\n", s, u.maxRatio,
                     u.maxRatioAge, u.g, u.n, u.finite ? "yes" : "NO");
    }
    std::fprintf(out, "  User tables (site class path, thinned every 5 years, ages 20-120):\n");
    std::fprintf(out, "    class  regime       min N  max MAI  MAI/yield cl.  volumes  finite\n");
    const char* regimes[3] = {"light", "heavy", "very heavy"};
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        for (int r = 0; r < 3; ++r) {
            const UserTableFigures u = UserTable(species, s, r);
            // MAI is also given as a ratio to the yield class of the same site class.
            std::fprintf(out, "    %5.1f  %-10s  %6.0f  %7.2f  %13.2f  %-7s  %s\n", s, regimes[r],
                         u.minStems, u.maxMai, u.maxMai / YieldClassFromSiteClass(species, s),
                         u.volumesInRange ? "ok" : "OUT", u.finite ? "yes" : "NO");
        }
    }
}

void ReportCoefficients(int species, std::FILE* out) {
    std::fprintf(out, "  Coefficients:\n");
    // Only these ten rows are printed; the other rows of SpecPar are left out of the report.
    for (int r : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13}) {
        std::fprintf(out, "    row %2d:", r);
        for (int c = 1; c <= ParCols; ++c)
            std::fprintf(out, " %13.6g", P(species, r, c));
        std::fprintf(out, "\n");
    }
}

void ReportUsableReference(int species, std::FILE* out) {
    std::fprintf(out, "  Reference values used (site classes 1-%.0f):\n", HighestClass(species));
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        // 0 stays when the reference height is never positive up to age 120; the same holds for
        // gFirst.
        int hFirst = 0;
        for (int age = 1; age <= 120 && hFirst == 0; ++age)
            if (RefDomHeight(species, s, age) > 0) hFirst = age;
        int gFirst = 0;
        for (int age = 1; age <= 120 && gFirst == 0; ++age)
            if (RefBasalArea(species, s, age) > 1.0) gFirst = age;
        // The last usable ages are searched only within FirstAge..LastAge; 0 means none.
        int nLast = 0, dLast = 0;
        for (int age = FirstAge; age <= LastAge; ++age) {
            if (UsableRefStems(species, s, age)) nLast = age;
            if (UsableRefDiameter(species, s, age)) dLast = age;
        }
        std::fprintf(out,
                     "    class %.0f: mean height > 1.3 m from age %d; basal area above its "
                     "1 m2/ha clamp from age %d; stem number usable to age %d; diameter to "
                     "age %d\n",
                     s, hFirst, gFirst, nLast, dLast);
    }
}

// One record per species, row and column (1-based), NumSpecies * ParRows * ParCols in all,
// including the zero rows of species that were not fitted.
std::vector<ParRecord> Records() {
    std::vector<ParRecord> records;
    for (int s = 0; s < NumSpecies; ++s)
        for (int r = 1; r <= ParRows; ++r)
            for (int c = 1; c <= ParCols; ++c)
                records.push_back({static_cast<std::uint8_t>(s), r, c, SpecPar[s][r][c],
                                   Names[s].danish, Names[s].english, Names[s].scientific});
    return records;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "data";
    // A second argument fits that species only (0-6), leaving the others zero:
    // for trying a change quickly, never for the shipped file.
    const int only = argc > 2 ? std::atoi(argv[2]) : -1;
    const std::filesystem::path parPath = outDir / ParameterFileName;
    const std::filesystem::path reportPath = outDir / "ZelvoPar-fit.txt";
    std::FILE* report = std::fopen(reportPath.string().c_str(), "w");
    if (!report) {
        std::fprintf(stderr, "build-parfile: cannot write %s\n", reportPath.string().c_str());
        return 1;
    }
    std::fprintf(report, "Fit of ZelvoPar.drc to the reference yield tables "
                         "(written by build-parfile)\n");
    // Every species is zeroed before any fitting, so a skipped species leaves only zeros.
    for (int s = 0; s < NumSpecies; ++s) {
        for (int r = 1; r <= ParRows; ++r)
            for (int c = 1; c <= ParCols; ++c)
                SpecPar[s][r][c] = 0.0;
        if (only >= 0 && s != only) continue;
        std::fprintf(report, "\n%s (%s)\n", Names[s].english, Names[s].scientific);
        // The fixed rows come first, then the height fit, then the soil row through A0OfSiteIndex,
        // then the growth fit.
        SetFixedRows(s);
        FitHeight(s);
        SetSoilRow(s);
        FitGrowth(s);
        ReportCoefficients(s, report);
        ReportSpecies(s, report);
        ReportGoals(s, report);
        ReportUsableReference(s, report);
        std::printf("%s done\n", Names[s].english);
        std::fflush(stdout);
    }
    ReportSummaryHead(report);
    for (int s = 0; s < NumSpecies; ++s)
        if (only < 0 || s == only) ReportSummaryLine(s, Names[s].english, report);
    // The report is closed before the parameter file is written. A failure of either ends the run
    // with exit code 1.
    const bool closed = std::fclose(report) == 0;
    if (!closed || !WriteParameterFile(parPath.string(), Records())) {
        std::fprintf(stderr, "build-parfile: cannot write %s\n", parPath.string().c_str());
        return 1;
    }
    std::printf("wrote %s and %s\n", parPath.string().c_str(), reportPath.string().c_str());
    return 0;
}
