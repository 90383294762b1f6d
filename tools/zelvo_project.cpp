// zelvo-project: projects one growth and yield table from settings given on
// the command line and prints it as tab-separated text.
//
//   zelvo-project [NAME=VALUE ...]
//
// NAME is a scalar setting of the model state (booleans as 0 or 1),
// ThinYears=a,b,c (the thinning ages), or E<code>@<age>=<value> (an entered
// value of variable <code> at table age <age>). The species parameter file
// ZelvoPar.drc is read from the working directory.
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
#include "engine/species_params.h"

using namespace zelvo;

namespace {

constexpr int ExitUsage = 2;

[[noreturn]] void Fail(const std::string& argument, const std::string& why) {
    std::fprintf(stderr, "zelvo-project: %s: %s\n", argument.c_str(), why.c_str());
    std::exit(ExitUsage);
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseInt(const std::string& text, long lo, long hi, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

constexpr long Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr long Int32Max = std::numeric_limits<std::int32_t>::max();

enum class Kind { Species, VolumeDefinition, Flag, Age, Real };

struct Setting {
    const char* name;
    Kind kind;
    void* target;
};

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
        if (!ParseInt(value, Int32Min, Int32Max, n)) Fail(argument, "the age must be an integer");
        *static_cast<std::int32_t*>(s.target) = static_cast<std::int32_t>(n);
        return;
    case Kind::Real: {
        double v = 0;
        if (!ParseDouble(value, v)) Fail(argument, "the value is not a number");
        *static_cast<double*>(s.target) = v;
        return;
    }
    }
}

void ApplyThinYears(const std::string& list, const std::string& argument) {
    ThinYears.reset();
    std::size_t pos = 0;
    while (pos <= list.size() && !list.empty()) {
        const std::size_t comma = list.find(',', pos);
        const std::string item =
            list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        long age = 0;
        if (!ParseInt(item, 0, Int32Max, age))
            Fail(argument, "\"" + item + "\" is not an age (a whole number of years, 0 or more)");
        // The set holds ages 0..255; older ages are never thinned.
        if (age <= 255) ThinYears.set(static_cast<std::size_t>(age));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
}

struct Entry {
    std::string argument;
    int code;
    long age;
    double value;
};

// E<code>@<age>=<value>
bool ParseEntry(const std::string& name, const std::string& value, const std::string& argument,
                Entry& entry) {
    if (name.size() < 2 || name[0] != 'E') return false;
    const std::size_t at = name.find('@');
    if (at == std::string::npos) return false;
    long code = 0, age = 0;
    if (!ParseInt(name.substr(1, at - 1), 0, NumVars - 1, code))
        Fail(argument, "the variable code must be a whole number from 0 to 46");
    if (!ParseInt(name.substr(at + 1), Int32Min, Int32Max, age))
        Fail(argument, "the age must be a whole number");
    double v = 0;
    if (!ParseDouble(value, v)) Fail(argument, "the value is not a number");
    entry = Entry{argument, static_cast<int>(code), age, v};
    return true;
}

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
    LoadSpeciesParameters(loaded, message, true);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return ExitUsage;
    }
    ResetModelState();

    std::vector<Entry> entries;
    std::string tableArgument; // the last argument that changed the table's ages
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t eq = argument.find('=');
        if (eq == std::string::npos) Fail(argument, "expected NAME=VALUE");
        const std::string name = argument.substr(0, eq), value = argument.substr(eq + 1);
        if (name == "ThinYears") {
            ApplyThinYears(value, argument);
            continue;
        }
        Entry entry;
        if (ParseEntry(name, value, argument, entry)) {
            entries.push_back(entry);
            continue;
        }
        const Setting* setting = nullptr;
        for (const Setting& s : Settings)
            if (name == s.name) setting = &s;
        if (!setting) Fail(argument, "unknown setting \"" + name + "\"");
        ApplySetting(*setting, value, argument);
        if (name == "TableStartAge" || name == "TableEndAge") tableArgument = argument;
    }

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
        const int row = RowOfAge(static_cast<int>(e.age));
        StandTable[e.code][row] = e.value;
        EnteredFlags[e.code][row] = true;
    }

    ClearUnenteredValues();
    const bool ok = ProjectTable();
    PrintTable(ok);
    return 0;
}
