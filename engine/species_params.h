// Zelvo growth model engine: species parameter file and species tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model_state.h"

namespace zelvo {

inline constexpr const char* ParameterFileName = "ZelvoPar.drc";
inline constexpr int ParRecordSize = 176;
inline constexpr int ParRows = 13;
inline constexpr int ParCols = 6;

struct SpecRec {
    std::int32_t radioPosition = -1; // item index in the species list; -1 not listed
    bool loaded = false;
    std::string danishName;     // UTF-8
    std::string englishName;    // UTF-8
    std::string scientificName; // UTF-8
};

extern SpecRec SpecTable[NumSpecies];
// SpecPar[species][row 1..13][column 1..6]; index 0 of row and column unused.
extern double SpecPar[NumSpecies][ParRows + 1][ParCols + 1];
extern double MaxSiteIndex[NumSpecies]; // m at age 50

namespace coef {
// p(row, column) of a species, the equations' own notation; the species must
// be known.
inline double P(int species, int row, int col) {
    return SpecPar[species][row][col];
}
} // namespace coef
extern std::string RefTableCitation;

// Reads ZelvoPar.drc from `path` (default: the working directory). A missing,
// unreadable or truncated file gives ok = false and the missing-file message
// in the interface language.
void LoadSpeciesParameters(bool& ok, std::string& message, bool english,
                           const std::string& path = ParameterFileName);
// The parameter file a program should read: the one in the working
// directory, else the one installed beside the running program
// (<prefix>/share/zelvo next to <prefix>/bin); the plain name when neither
// exists.
std::string FindParameterFile();
void SelectRefTableCitation();
void FindMaxSiteIndices();
std::uint8_t BeforeThinVarOf(std::uint8_t code);

// Writing parameter files: the builder tool and the tests' fixtures.
struct ParRecord {
    std::uint8_t species;
    std::int32_t row;
    std::int32_t column;
    double value;
    std::string danishName; // UTF-8, converted to Windows-1252
    std::string englishName;
    std::string scientificName;
};
// Encodes records to the file's binary layout (176 bytes each).
std::vector<unsigned char> EncodeParRecords(const std::vector<ParRecord>& records);
// Writes through a temporary file and a rename; false on any error.
bool WriteParameterFile(const std::string& path, const std::vector<ParRecord>& records);

} // namespace zelvo
