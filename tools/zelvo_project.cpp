// zelvo-project: projects one growth and yield table from settings given on
// the command line and prints it as tab-separated text, or with --text as a
// table to read.
//
//   zelvo-project [--text] [NAME=VALUE ...]
//
// NAME is a scalar setting of the model state (booleans as 0 or 1),
// ThinYears=a,b,c (the thinning ages), E<code>@<age>=<value> (an entered
// value of variable <code> at table age <age>), or StandHeight=<m>@<age>
// (a stand height at an age, from which the site is derived as the window
// derives it; HeightIsMean=1 reads it as a mean height). The species
// parameter file ZelvoPar.drc is read from the working directory, else from
// the installed data folder.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/model_state.h"
#include "engine/projection.h"
#include "engine/site_estimation.h"
#include "engine/species_params.h"
#include "engine/table_rules.h"

using namespace zelvo;

namespace {

// Bad arguments and a parameter file that cannot be loaded both exit with this code; a table whose
// thinnings could not all be made still exits with 0, and that is reported only in the printed
// output.
constexpr int ExitUsage = 2;

// Exits at the first bad argument, before any site derivation or projection. Being [[noreturn]]
// lets callers go on after a failed check without an else branch.
[[noreturn]] void Fail(const std::string& argument, const std::string& why) {
    std::fprintf(stderr, "zelvo-project: %s: %s\n", argument.c_str(), why.c_str());
    std::exit(ExitUsage);
}

// Accepts the text only if all of it is one finite number: "12.5" passes, but "12.5m" fails
// because end points at 'm'. A value that over- or underflows sets ERANGE and is refused. On
// failure, out is left unchanged.
bool ParseDouble(const std::string& text, double& out) {
    // Without this, strtod on "" would return 0 with end at the terminator, and the check below
    // would accept it as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Base-10 whole number in the inclusive range lo..hi: ParseInt("7", 0, 6, n) fails and leaves n
// unchanged.
bool ParseInt(const std::string& text, long lo, long hi, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

// These bounds for Age settings and entry ages keep the later cast to std::int32_t from changing
// the value.
constexpr long Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr long Int32Max = std::numeric_limits<std::int32_t>::max();

enum class Kind { Species, VolumeDefinition, Flag, Age, Real };

// target points to a model-state global of the type that kind implies: std::uint8_t for Species
// and VolumeDefinition, bool for Flag, std::int32_t for Age, double for Real. ApplySetting casts
// by kind, so a new row must pair them correctly.
struct Setting {
    const char* name;
    Kind kind;
    void* target;
};

// main matches names exactly and case-sensitively against this table. Each argument is applied at
// once, so the last occurrence of a name wins.
const Setting Settings[] = {
    {"CurSpecies", Kind::Species, &CurSpecies},
    {"VolumeDef", Kind::VolumeDefinition, &VolumeDef},
    {"UseA0Model", Kind::Flag, &UseA0Model},
    {"UseUserA0", Kind::Flag, &UseUserA0},
    {"A0Estimated", Kind::Real, &A0Estimated},
    {"A0User", Kind::Real, &A0User},
    {"SiteIndex", Kind::Real, &SiteIndex},
    {"SiteClass", Kind::Real, &SiteClass},
    {"YieldClass", Kind::Real, &YieldClass},
    {"GCorrection", Kind::Real, &GCorrection},
    {"TableStartAge", Kind::Age, &TableStartAge},
    {"TableEndAge", Kind::Age, &TableEndAge},
    {"ThinStartAge", Kind::Age, &ThinStartAge},
    {"ThinEndAge", Kind::Age, &ThinEndAge},
    {"MeasureIsBasalArea", Kind::Flag, &MeasureIsBasalArea},
    {"GTargetStart", Kind::Real, &GTargetStart},
    {"GTargetEnd", Kind::Real, &GTargetEnd},
    {"RSTargetStart", Kind::Real, &RSTargetStart},
    {"RSTargetEnd", Kind::Real, &RSTargetEnd},
    {"ThinModeStart", Kind::Real, &ThinModeStart},
    {"ThinModeEnd", Kind::Real, &ThinModeEnd},
    {"ThinGMin", Kind::Real, &ThinGMin},
    {"ThinGMax", Kind::Real, &ThinGMax},
    {"ThinVMin", Kind::Real, &ThinVMin},
    {"ThinVMax", Kind::Real, &ThinVMax},
    {"RS3Min", Kind::Real, &RS3Min},
    {"RS3Max", Kind::Real, &RS3Max},
    {"G3Min", Kind::Real, &G3Min},
    {"G3Max", Kind::Real, &G3Max},
    {"ThinPctMin", Kind::Real, &ThinPctMin},
    {"ThinPctMax", Kind::Real, &ThinPctMax},
};

// Parses the value by kind and writes it to the target; a value that fails to parse exits before
// anything is written.
void ApplySetting(const Setting& s, const std::string& value, const std::string& argument) {
    long n = 0;
    switch (s.kind) {
    case Kind::Species:
        if (!ParseInt(value, 0, NumSpecies - 1, n))
            Fail(argument, "the species must be a code from 0 to 6");
        *static_cast<std::uint8_t*>(s.target) = static_cast<std::uint8_t>(n);
        return;
    case Kind::VolumeDefinition:
        if (!ParseInt(value, 0, 3, n)) Fail(argument, "the volume definition must be 0, 1, 2 or 3");
        *static_cast<std::uint8_t*>(s.target) = static_cast<std::uint8_t>(n);
        return;
    case Kind::Flag:
        if (!ParseInt(value, 0, 1, n)) Fail(argument, "the value must be 0 or 1");
        *static_cast<bool*>(s.target) = n == 1;
        return;
    case Kind::Age:
        // Any 32-bit age is accepted here, including a negative one; the table's ages are checked
        // later in main through the row count.
        if (!ParseInt(value, Int32Min, Int32Max, n)) Fail(argument, "the age must be an integer");
        *static_cast<std::int32_t*>(s.target) = static_cast<std::int32_t>(n);
        return;
    // The braces scope v to this case.
    case Kind::Real: {
        double v = 0;
        if (!ParseDouble(value, v)) Fail(argument, "the value is not a number");
        *static_cast<double*>(s.target) = v;
        return;
    }
    }
}

// Resets the set first, so the last ThinYears argument replaces any earlier one. "20,25,30" sets
// ages 20, 25 and 30. An empty item, as in "20,,30" or "20,", fails because ParseInt refuses empty
// text.
void ApplyThinYears(const std::string& list, const std::string& argument) {
    ThinYears.reset();
    std::size_t pos = 0;
    // The empty-list test lets "ThinYears=" clear every thinning instead of failing on one empty
    // item.
    while (pos <= list.size() && !list.empty()) {
        const std::size_t comma = list.find(',', pos);
        const std::string item =
            list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        long age = 0;
        if (!ParseInt(item, 0, Int32Max, age))
            Fail(argument, "\"" + item + "\" is not an age (a whole number of years, 0 or more)");
        // The set holds ages 0..255; older ages are never thinned.
        if (age <= 255) ThinYears.set(static_cast<std::size_t>(age));
        // After the last item there is no comma left; otherwise the next item starts just past
        // this comma.
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
}

// Entries are kept and applied only after all arguments are read, because TableStartAge or
// TableEndAge may come later on the command line and their final values decide whether an entry's
// age is inside the table.
struct Entry {
    std::string argument;
    int code;
    long age;
    double value;
};

// E<code>@<age>=<value>
bool ParseEntry(const std::string& name, const std::string& value, const std::string& argument,
                Entry& entry) {
    // Returns false only when the name is not shaped like E…@…, so main goes on to the settings
    // table. Once the shape matches, a bad part exits. "E5@30=12.1" gives code 5, age 30, value
    // 12.1, while "E@30" fails because the code text is empty.
    if (name.size() < 2 || name[0] != 'E') return false;
    const std::size_t at = name.find('@');
    if (at == std::string::npos) return false;
    long code = 0, age = 0;
    // The characters between 'E' and '@' are the code.
    if (!ParseInt(name.substr(1, at - 1), 0, NumVars - 1, code))
        Fail(argument, "the variable code must be a whole number from 0 to 46");
    if (!ParseInt(name.substr(at + 1), Int32Min, Int32Max, age))
        Fail(argument, "the age must be a whole number");
    double v = 0;
    if (!ParseDouble(value, v)) Fail(argument, "the value is not a number");
    entry = Entry{argument, static_cast<int>(code), age, v};
    return true;
}

// A stand height at an age: H@AGE.
struct StandHeight {
    // An empty argument means no StandHeight was given; main tests this before deriving the site.
    std::string argument;
    double height = 0; // m
    long age = 0;      // years
};

bool ParseStandHeight(const std::string& name, const std::string& value,
                      const std::string& argument, StandHeight& out) {
    // "18.5@40" gives 18.5 m at 40 years. A second StandHeight argument overwrites the first.
    if (name != "StandHeight") return false;
    const std::size_t at = value.find('@');
    if (at == std::string::npos) Fail(argument, "expected StandHeight=<m>@<age>");
    out.argument = argument;
    if (!ParseDouble(value.substr(0, at), out.height) || out.height < 6 || out.height > 50)
        Fail(argument, "the stand height must be a number of metres from 6 to 50");
    if (!ParseInt(value.substr(at + 1), 15, 220, out.age))
        Fail(argument, "the age must be a whole number of years from 15 to 220");
    return true;
}

// The site as page 3 derives it from a stand height at a given age: site
// index, site and yield class, and the growth-rate parameter.
void DeriveSite(const StandHeight& stand, bool heightIsMean) {
    // Runs after every argument is applied, so CurSpecies, UseUserA0 and A0User are the command
    // line's values whatever their order. The estimate then replaces A0Estimated, even if
    // A0Estimated was given as a setting.
    FindMaxSiteIndices();
    SiteInputs in;
    in.species = CurSpecies;
    in.source = SiteSource::HeightAtAge;
    in.heightIsMean = heightIsMean;
    in.useUserA0 = UseUserA0;
    in.a0User = A0User;
    in.standHeight = stand.height;
    in.standAge = int(stand.age);
    const SiteEstimate estimate = EstimateSite(in, CurrentSiteState());
    if (estimate.siteIndexFailed)
        Fail(stand.argument, "the site curve gives no site index for this height and age");
    if (!(estimate.a0 > 0)) Fail(stand.argument, "no growth-rate parameter for this site");
    StoreSiteState(estimate.site);
    A0Estimated = estimate.a0;
}

// Every year, in the columns the window shows at first, each value with the
// table's decimals. A thinning value of a year without a thinning and the
// current increments of the last year are left blank; a value that cannot be
// shown reads N.A.
std::string CellText(int code, int row) {
    // Rows are numbered from 1: with TableStartAge 20, row 6 is age 25.
    const double x = StandTable[code][row];
    const int age = TableStartAge + row - 1;
    // ThinYears holds ages 0..255 only, so an age outside that range counts as not thinned instead
    // of going out of range in test().
    const bool thinned = age >= 0 && age <= 255 && ThinYears.test(std::size_t(age));
    const bool thinningValue = code >= vHD2 && code <= vD2D3;
    if ((thinningValue && !thinned) || (age == TableEndAge && code >= vCurHD && code <= vCurRS))
        return "";
    if (!ShowableValue(code, x)) return "N.A.";
    return FixedNotation(x, Decimals(code));
}

// Width of a text as it shows: the units hold multi-byte letters.
std::size_t Shown(const std::string& text) {
    // Counts only bytes that do not have the UTF-8 continuation form 10xxxxxx, so a two-byte
    // letter counts as one column.
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PrintReadableTable(bool ok) {
    // Columns come in order before thinning, thinning, remaining; each list's last is the index of
    // its final code, which is included.
    const TableColumns columns = DefaultColumns();
    std::vector<int> codes;
    for (const ColumnList* list : {&columns.beforeThin, &columns.thinning, &columns.remaining})
        for (int c = 0; c <= list->last; ++c)
            codes.push_back(list->codes[c]);
    const int rows = TableEndAge - TableStartAge + 1;
    // cells[0] is the header line, and cells[r] holds table row r.
    std::vector<std::vector<std::string>> cells(std::size_t(rows) + 1);
    for (int code : codes)
        cells[0].push_back(std::string(Vars[code].englishSymbol) + " " + UnitOf(code, true));
    for (int r = 1; r <= rows; ++r)
        for (int code : codes)
            cells[std::size_t(r)].push_back(CellText(code, r));
    // Each width covers both the header and every row.
    std::vector<std::size_t> width(codes.size(), 0);
    for (const auto& line : cells)
        for (std::size_t c = 0; c < line.size(); ++c)
            width[c] = std::max(width[c], Shown(line[c]));
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c)
            text += std::string(width[c] - Shown(line[c]) + (c ? 2 : 0), ' ') + line[c];
        std::printf("%s\n", text.c_str());
    }
    if (!ok) std::printf("Not every thinning could be made as the settings ask.\n");
}

// All NumVars columns in code order. %.17g prints enough digits to read back the same double, and
// the ok line comes last for scripts.
void PrintTable(bool ok) {
    for (int c = 0; c < NumVars; ++c)
        std::printf("%s%c", Vars[c].englishSymbol, c + 1 < NumVars ? '\t' : '\n');
    const int rows = TableEndAge - TableStartAge + 1;
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < NumVars; ++c)
            std::printf("%.17g%c", StandTable[c][r], c + 1 < NumVars ? '\t' : '\n');
    std::printf("ok=%d\n", ok ? 1 : 0);
}

} // namespace

int main(int argc, char** argv) {
    bool loaded = false;
    std::string message;
    // The parameters are loaded before ResetModelState and before any argument is read.
    LoadSpeciesParameters(loaded, message, true, FindParameterFile());
    if (!loaded) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return ExitUsage;
    }
    // Sets the defaults that the arguments then override.
    ResetModelState();

    std::vector<Entry> entries;
    // Named in the row-count error; it stays empty when only the default ages give a bad range.
    std::string tableArgument; // the last argument that changed the table's ages
    bool readable = false;
    StandHeight stand;
    bool heightIsMean = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--text") {
            readable = true;
            continue;
        }
        const std::size_t eq = argument.find('=');
        if (eq == std::string::npos) Fail(argument, "expected NAME=VALUE");
        const std::string name = argument.substr(0, eq), value = argument.substr(eq + 1);
        if (name == "ThinYears") {
            ApplyThinYears(value, argument);
            continue;
        }
        // StandHeight is not in Settings, so it must be caught before the lookup.
        if (ParseStandHeight(name, value, argument, stand)) continue;
        if (name == "HeightIsMean") {
            long flag = 0;
            if (!ParseInt(value, 0, 1, flag)) Fail(argument, "the value must be 0 or 1");
            heightIsMean = flag == 1;
            continue;
        }
        Entry entry;
        if (ParseEntry(name, value, argument, entry)) {
            entries.push_back(entry);
            continue;
        }
        const Setting* setting = nullptr;
        // The loop does not stop at the first match; a setting is still found, since the names are
        // distinct.
        for (const Setting& s : Settings)
            if (name == s.name) setting = &s;
        if (!setting) Fail(argument, "unknown setting \"" + name + "\"");
        ApplySetting(*setting, value, argument);
        if (name == "TableStartAge" || name == "TableEndAge") tableArgument = argument;
    }

    // Deriving the site after the loop lets it use every setting, whatever their order on the
    // command line.
    if (!stand.argument.empty()) DeriveSite(stand, heightIsMean);
    // Start 20 and end 100 give 81 rows; a range outside 1..MaxRows exits.
    const long rows = long(TableEndAge) - TableStartAge + 1;
    if (rows < 1 || rows > MaxRows)
        Fail(tableArgument, "the table from age " + std::to_string(TableStartAge) + " to " +
                                std::to_string(TableEndAge) + " would have " +
                                std::to_string(rows < 0 ? 0 : rows) +
                                " rows; a table has 1 to 250 rows");
    for (const Entry& e : entries) {
        if (e.age < TableStartAge || e.age > TableEndAge)
            Fail(e.argument, "age " + std::to_string(e.age) + " is outside the table (ages " +
                                 std::to_string(TableStartAge) + " to " +
                                 std::to_string(TableEndAge) + ")");
        // The entered value is put in the row for its age and flagged as entered.
        const int row = RowOfAge(static_cast<int>(e.age));
        StandTable[e.code][row] = e.value;
        EnteredFlags[e.code][row] = true;
    }

    // Runs only after all entries are written and flagged, and before the projection.
    ClearUnenteredValues();
    // A false result is only printed and does not change the exit status.
    const bool ok = ProjectTable();
    if (readable)
        PrintReadableTable(ok);
    else
        PrintTable(ok);
    return 0;
}
