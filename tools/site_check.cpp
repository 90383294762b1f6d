// site-check SPECIES HEIGHT AGE [REGIME]: checks a site by hand. For a stand
// of dominant height HEIGHT m at AGE years it prints what the site page
// derives from that input (site index, site class, yield class, a0) and the
// dominant height at AGE of the table that follows, with a standard regime
// thinned every 5 years. ZelvoPar.drc is read from the working directory.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/growth.h"
#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "tools/build_parfile_runs.h"

using namespace zelvo;

namespace {

constexpr int ExitUsage = 2;
constexpr const char* Usage =
    "usage: site-check SPECIES HEIGHT AGE [REGIME]\n"
    "  SPECIES  0-6 or beech, oak, ash, norway-spruce, sitka-spruce, douglas-fir, silver-fir\n"
    "  HEIGHT   dominant height in m\n"
    "  AGE      age in years (1-250)\n"
    "  REGIME   light (default), heavy or very-heavy\n";

const char* const SpeciesKeys[NumSpecies] = {
    "beech", "oak", "ash", "norway-spruce", "sitka-spruce", "douglas-fir", "silver-fir"};
const char* const RegimeKeys[3] = {"light", "heavy", "very-heavy"};
const char* const RegimeNames[3] = {"light", "heavy", "very heavy"};

std::string Lower(std::string s) {
    for (char& c : s)
        c = c == ' ' || c == '_' ? '-'
                                 : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

int Lookup(const std::string& text, const char* const* keys, int count) {
    const std::string key = Lower(text);
    for (int i = 0; i < count; ++i)
        if (key == keys[i] || key == std::to_string(i)) return i;
    return -1;
}

bool ReadNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "site-check: %s\n%s", why, Usage);
    std::exit(ExitUsage);
}

struct Input {
    int species = 0;
    double height = 0; // m, dominant
    int age = 0;       // years
    int regime = 0;
};

Input ReadArguments(int argc, char** argv) {
    if (argc < 4 || argc > 5) Fail("wrong number of arguments");
    Input in;
    in.species = Lookup(argv[1], SpeciesKeys, NumSpecies);
    if (in.species < 0) Fail("unknown species");
    double age = 0;
    if (!ReadNumber(argv[2], in.height) || !(in.height > 0))
        Fail("HEIGHT must be a number above 0");
    if (!ReadNumber(argv[3], age) || age != std::floor(age) || age < 1 || age > 250)
        Fail("AGE must be a whole number of years from 1 to 250");
    in.age = static_cast<int>(age);
    in.regime = argc == 5 ? Lookup(argv[4], RegimeKeys, 3) : 0;
    if (in.regime < 0) Fail("unknown regime");
    return in;
}

// The site page's "stand height at a given age" source with the dominant
// height: site class and yield class from the reference mean height, site
// index through the site-index curve, and the highest possible site index
// where that curve has no value.
double DeriveSite(const Input& in) {
    CurSpecies = static_cast<std::uint8_t>(in.species);
    UseA0Model = false;
    SiteAge = in.age;
    SiteHeight = SiteHD = in.height;
    SiteHg = MeanHeightFromDom(in.species, SiteHD);
    SiteClass = SiteClassFromHeight(in.species, SiteAge, SiteHg);
    YieldClass = YieldClassFromHeight(in.species, SiteAge, SiteHg);
    SiteIndex = DomHeightAtAge(in.species, SiteHD, SiteAge, 50);
    if (SiteIndex >= 0) return A0FromSiteIndex(in.species, SiteIndex);
    std::printf("The site index cannot be computed: the highest possible one is used.\n");
    SiteIndex = MaxSiteIndex[in.species];
    return SiteClass >= -10 ? A0FromSiteIndex(in.species, SiteIndex) : 0;
}

// The window's table: from 20 years, later where the reference stand of the
// site class is still below 2 m.
int TableStart() {
    int start = 20;
    const double age = AgeAtRefHeight(CurSpecies, SiteClass, 2.0);
    if (age > 0 && age < 250 && static_cast<int>(age) + 1 > start)
        start = static_cast<int>(age) + 1;
    return start;
}

void PrintNumber(const char* label, double value, const char* format, const char* unit) {
    std::printf("  %-22s", label);
    if (value == Undefined || !std::isfinite(value))
        std::printf("cannot be computed\n");
    else {
        std::printf(format, value);
        std::printf("%s\n", unit);
    }
}

} // namespace

int main(int argc, char** argv) {
    const Input in = ReadArguments(argc, argv);
    bool ok = false;
    std::string message;
    LoadSpeciesParameters(ok, message, true);
    if (!ok || !SpecTable[in.species].loaded) {
        std::fprintf(stderr, "site-check: %s\n",
                     ok ? "the species is not in ZelvoPar.drc" : message.c_str());
        return ExitUsage;
    }
    FindMaxSiteIndices();
    ResetModelState();
    const double a0 = DeriveSite(in);
    const calib::StandardRegime& r = calib::StandardRegimes[in.regime];
    std::printf("%s, dominant height %.2f m at %d years, %s thinning (%.0f m2/ha):\n",
                SpecTable[in.species].englishName.c_str(), in.height, in.age,
                RegimeNames[in.regime], in.species < 3 ? r.broadleafG : r.coniferG);
    PrintNumber("site index H(50 yr)", SiteIndex, "%.2f", " m");
    PrintNumber("site class", SiteClass, "%.2f", "");
    PrintNumber("yield class", YieldClass, "%.1f", " m3/ha/yr");
    PrintNumber("growth parameter a0", a0 > 0 ? a0 : Undefined, "%.4f", "");
    const int start = TableStart();
    if (start > in.age || !(SiteIndex > 0) || SiteClass == Undefined) {
        std::printf("  no table reaches %d years (it would start at %d years)\n", in.age, start);
        return 1;
    }
    TableStartAge = start;
    TableEndAge = in.age;
    VolumeDef = 0;
    calib::SetStandardRegime(in.species, in.regime);
    ProjectTable();
    const double hd = StandTable[vHD1][RowOfAge(in.age)];
    std::printf("  table from %d years, HD1 at %d years: %.2f m (%+.1f%% against the entered "
                "height)\n",
                start, in.age, hd, 100 * (hd / in.height - 1));
    std::printf("  zelvo-project settings: CurSpecies=%d SiteIndex=%.6g SiteClass=%.6g "
                "YieldClass=%.6g A0Estimated=%.6g TableStartAge=%d\n",
                in.species, SiteIndex, SiteClass, YieldClass, a0, start);
    return 0;
}
