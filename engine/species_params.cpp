// Zelvo growth model engine: species parameter file and species tables.
#include "engine/species_params.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/codepage.h"
#include "engine/site_functions.h"

namespace zelvo {

SpecRec SpecTable[NumSpecies];
double SpecPar[NumSpecies][ParRows + 1][ParCols + 1];
double MaxSiteIndex[NumSpecies];
std::string RefTableCitation;

namespace {

// Each name field is one length byte followed by up to 50 Windows-1252 bytes, 51 bytes in all.
// That is the spacing of the three name offsets, 20, 71 and 122, and the last field ends at byte
// 173 of the 176.
constexpr int MaxNameLength = 50;

// Field offsets of one 176-byte record.
constexpr std::size_t OffSpecies = 0;
// The species code is one byte at offset 0, and bytes 1 to 3 stay unused. Row and column are
// 32-bit integers at 4 and 8, and the value is an 8-byte double at bytes 12 to 19.
constexpr std::size_t OffRow = 4;
constexpr std::size_t OffColumn = 8;
constexpr std::size_t OffValue = 12;
constexpr std::size_t OffDanish = 20;
constexpr std::size_t OffEnglish = 71;
constexpr std::size_t OffScientific = 122;

const char* const MissingFileEnglish = "   The parameter file ZelvoPar.drc was not found!   \r\n"
                                       "   The program execution terminates.   ";
const char* const MissingFileDanish = "   Parameter-filen ZelvoPar.drc blev ikke fundet!   \r\n"
                                      "   Programmet afsluttes.   ";

std::string NameOfField(const unsigned char* field) {
    // The length byte is capped at 50, so a larger stored count still reads only within the
    // 51-byte field.
    const std::size_t len = std::min<std::size_t>(field[0], MaxNameLength);
    return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(field + 1), len));
}

template <typename T> T ReadLE(const unsigned char* p) {
    // The file is little-endian, like every platform this program runs on.
    T value;
    // memcpy is used instead of a pointer cast because offsets such as 12 are not aligned for a
    // double.
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T> void WriteLE(unsigned char* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

void WriteName(unsigned char* field, const std::string& utf8) {
    std::string name = Utf8ToCp1252(utf8);
    // Truncation counts Windows-1252 bytes after conversion, so the length byte never exceeds 50;
    // the bytes past the name keep the zeros the encoder filled in.
    if (name.size() > MaxNameLength) name.resize(MaxNameLength);
    field[0] = static_cast<unsigned char>(name.size());
    std::memcpy(field + 1, name.data(), name.size());
}

// Appends to `bytes` without clearing it. It returns false when the file cannot be opened or a
// read fails; reaching end of file only ends the loop.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return !failed;
}

// Species table and coefficients as read from one file, before they are
// made current.
struct ParsedFile {
    SpecRec slots[NumSpecies];
    // Zero-initialised, so any coefficient the file does not supply reads as 0.
    double par[NumSpecies][ParRows + 1][ParCols + 1] = {};
};

bool ParseRecords(const std::vector<unsigned char>& bytes, ParsedFile& parsed) {
    // A size that is not a whole number of records counts as truncated: 353 bytes leave 353 % 176
    // = 1, and the file is rejected. An empty file passes and loads no species.
    if (bytes.size() % ParRecordSize != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += ParRecordSize) {
        const unsigned char* rec = bytes.data() + at;
        const unsigned species = rec[OffSpecies];
        const auto row = ReadLE<std::int32_t>(rec + OffRow);
        const auto column = ReadLE<std::int32_t>(rec + OffColumn);
        const auto value = ReadLE<double>(rec + OffValue);
        // Records that would land outside the tables, and values no equation
        // can use, are passed over.
        if (species >= NumSpecies || row < 1 || row > ParRows || column < 1 || column > ParCols ||
            !std::isfinite(value))
            continue;
        SpecRec& slot = parsed.slots[species];
        // The names come from the first accepted record of each species; later records of that
        // species only set coefficients, and a repeated row and column keeps the last value.
        if (!slot.loaded) {
            slot.loaded = true;
            slot.radioPosition = -1;
            slot.danishName = NameOfField(rec + OffDanish);
            slot.englishName = NameOfField(rec + OffEnglish);
            slot.scientificName = NameOfField(rec + OffScientific);
        }
        parsed.par[species][row][column] = value;
    }
    return true;
}

} // namespace

// SpecTable is reset before anything is read, so on failure every species is unloaded and SpecPar
// is zeroed; on success both are replaced from the parsed copy.
void LoadSpeciesParameters(bool& ok, std::string& message, bool english, const std::string& path) {
    for (SpecRec& slot : SpecTable)
        slot = SpecRec{};
    std::vector<unsigned char> bytes;
    auto parsed = std::make_unique<ParsedFile>();
    std::error_code ec;
    // An unreadable or truncated file is as useless as a missing one; nothing
    // of it is taken over.
    if (!std::filesystem::is_regular_file(path, ec) || !ReadWholeFile(path, bytes) ||
        !ParseRecords(bytes, *parsed)) {
        std::memset(SpecPar, 0, sizeof SpecPar);
        ok = false;
        message = english ? MissingFileEnglish : MissingFileDanish;
        return;
    }
    for (int s = 0; s < NumSpecies; ++s)
        SpecTable[s] = std::move(parsed->slots[s]);
    std::memcpy(SpecPar, parsed->par, sizeof SpecPar);
    ok = true;
    message.clear();
}

std::string FindParameterFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(ParameterFileName, ec)) return ParameterFileName;
    // /proc/self/exe exists only on Linux; when it cannot be read, the plain name is returned and
    // is looked up in the working directory.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ParameterFileName;
    const fs::path installed =
        program.parent_path().parent_path() / "share" / "zelvo" / ParameterFileName;
    return fs::exists(installed, ec) ? installed.string() : std::string(ParameterFileName);
}

void SelectRefTableCitation() {
    static const char* const Citations[NumSpecies] = {
        "Vendelbo & Skarum (1933)",           // beech and oak
        "Vendelbo & Skarum (1933)",           //
        "Hallgren & Thorsø (1959)",           // ash
        "Vendelbo (1933), Kjærsgaard (1950)", // Norway spruce
        "Brandtoft (1958)",                   // Sitka spruce
        "Overgaard & Lindvig (1961)",         // Douglas fir
        "Ravnsholt (1957)",                   // silver fir
    };
    // Codes 0 and 1 and any out-of-range CurSpecies use entry 0; entries 0 and 1 hold the same
    // citation.
    const int code = CurSpecies >= 2 && CurSpecies < NumSpecies ? CurSpecies : 0;
    RefTableCitation = Citations[code];
}

void FindMaxSiteIndices() {
    for (int i = 0; i < NumSpecies; ++i) {
        if (!SpecTable[i].loaded) continue;
        // Steps the site index up from 4.1 m in 0.1 m steps until DomHeightAtAge at age 50 turns
        // negative or x passes 100, then keeps the step before. If 4.1 already fails, the result
        // is 4.0. Species not loaded keep their previous value, and the parameters must be loaded
        // first.
        double x = 4.0; // m
        do {
            x += 0.1;
        } while (DomHeightAtAge(i, x, 50, 50) >= 0 && x <= 100);
        MaxSiteIndex[i] = x - 0.1;
    }
}

std::uint8_t BeforeThinVarOf(std::uint8_t code) {
    // Assumes the codes vHD3..vRS3 lie in the same order as the codes from vHD1, so the offset
    // carries over; any other code gives 1.
    if (code >= vHD3 && code <= vRS3) return static_cast<std::uint8_t>(code - vHD3 + vHD1);
    return 1;
}

std::vector<unsigned char> EncodeParRecords(const std::vector<ParRecord>& records) {
    // Zero-filled, so bytes 1 to 3, unused name bytes and the tail after byte 173 are written as
    // zeros.
    std::vector<unsigned char> bytes(records.size() * ParRecordSize, 0);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const ParRecord& r = records[k];
        unsigned char* rec = bytes.data() + k * ParRecordSize;
        rec[OffSpecies] = r.species;
        WriteLE(rec + OffRow, r.row);
        WriteLE(rec + OffColumn, r.column);
        WriteLE(rec + OffValue, r.value);
        WriteName(rec + OffDanish, r.danishName);
        WriteName(rec + OffEnglish, r.englishName);
        WriteName(rec + OffScientific, r.scientificName);
    }
    return bytes;
}

bool WriteParameterFile(const std::string& path, const std::vector<ParRecord>& records) {
    const std::vector<unsigned char> bytes = EncodeParRecords(records);
    std::string temp = path + ".XXXXXX";
    // The temporary file sits in the target's directory, so the rename stays on one file system
    // and replaces the target in one step: readers see either the old file or the new one.
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool good = true;
    // Loops until every byte is written, because write may take only part of the buffer. EINTR
    // retries the write; a zero or failed write stops the loop.
    for (std::size_t done = 0; good && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        good = n > 0;
        if (good) done += static_cast<std::size_t>(n);
    }
    // fsync runs before the rename so the data is on disk before the name points at it. close runs
    // even after a failed write.
    good = ::fsync(fd) == 0 && good;
    good = ::close(fd) == 0 && good;
    // mkstemp creates the file private to its owner; a parameter file is
    // ordinary data.
    good = good && ::chmod(temp.c_str(), 0644) == 0;
    good = good && std::rename(temp.c_str(), path.c_str()) == 0;
    // On any failure the temporary file is removed and the target is left as it was.
    if (!good) std::remove(temp.c_str());
    return good;
}

} // namespace zelvo
