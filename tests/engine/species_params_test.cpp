/*
 * Checks how the binary species parameter file is encoded, written and loaded into the global
 * tables SpecTable (loaded flag, names and radioPosition per species) and
 * SpecPar[species][row][column]. The fixture writes records or raw bytes into a fresh temporary
 * directory and then calls LoadSpeciesParameters, which reports through an ok flag and a message;
 * each load replaces what an earlier one left. A file that cannot be read or does not hold whole
 * records loads nothing and yields the missing-file message in the chosen language. Other tests
 * pin the record layout, name encoding, thinning codes, citation choice, maximum site index scan
 * and shipped file.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/model_state.h"
#include "engine/species_params.h"
#include "engine/test_support.h"

using namespace zelvo;
using zelvo::test::MakeTempDir;
using zelvo::test::NearRel;

namespace {

// Compared byte for byte, including the padding spaces and the \r\n; unreadable or malformed files
// produce the same text as a missing one.
const char* const MissingEnglish = "   The parameter file ZelvoPar.drc was not found!   \r\n"
                                   "   The program execution terminates.   ";
const char* const MissingDanish = "   Parameter-filen ZelvoPar.drc blev ikke fundet!   \r\n"
                                  "   Programmet afsluttes.   ";

// Names default to beech; other species pass their own so the name tests see distinct values.
ParRecord Rec(std::uint8_t species, std::int32_t row, std::int32_t column, double value,
              std::string dk = "Bøg", std::string uk = "Beech",
              std::string sci = "Fagus sylvatica") {
    return ParRecord{species, row, column, value, std::move(dk), std::move(uk), std::move(sci)};
}

class SpeciesParams : public ::testing::Test {
  protected:
    // A fresh directory per test, removed whole in TearDown, so files do not carry from one test
    // to the next.
    std::string dir_ = MakeTempDir();
    std::string path_ = dir_ + "/ZelvoPar.drc";

    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the bytes exactly as given, truncating any earlier file, to feed the loader input the
    // encoder would not produce.
    void WriteBytes(const std::vector<unsigned char>& bytes) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A failed write is reported, but the load still runs, so the test shows both outcomes.
    bool Load(const std::vector<ParRecord>& records) {
        EXPECT_TRUE(WriteParameterFile(path_, records));
        return LoadNoWrite();
    }

    bool LoadNoWrite(bool english = true) {
        bool ok = false;
        // Preset so that the empty message checked after a successful load proves the loader
        // cleared it.
        message_ = "not set";
        LoadSpeciesParameters(ok, message_, english, path_);
        return ok;
    }

    std::string message_;
};

// Rows and columns are scanned from 1, the range the loader accepts; a failed or empty load must
// leave every species unloaded, unlisted (-1) and all zeros.
void ExpectNothingLoaded() {
    for (int s = 0; s < NumSpecies; ++s) {
        EXPECT_FALSE(SpecTable[s].loaded) << "species " << s;
        EXPECT_EQ(SpecTable[s].radioPosition, -1);
        for (int r = 1; r <= ParRows; ++r)
            for (int c = 1; c <= ParCols; ++c)
                EXPECT_EQ(SpecPar[s][r][c], 0.0);
    }
}

} // namespace

TEST_F(SpeciesParams, PartialSpeciesAreLoadedAndNotYetListed) {
    // Three records for two species load species 1 and 4 only; cells that no record names stay 0.
    ASSERT_TRUE(Load({Rec(4, 2, 3, 0.75, "Sitkagran", "Sitka spruce", "Picea sitchensis"),
                      Rec(1, 13, 6, -2.5, "Eg", "Oak", "Quercus robur"),
                      Rec(4, 11, 1, 1e-3, "Sitkagran", "Sitka spruce", "Picea sitchensis")}));
    EXPECT_EQ(message_, "");
    const bool expectedLoaded[NumSpecies] = {false, true, false, false, true, false, false};
    for (int s = 0; s < NumSpecies; ++s) {
        EXPECT_EQ(SpecTable[s].loaded, expectedLoaded[s]) << "species " << s;
        // Loading does not list a species: radioPosition stays -1 even when it is loaded.
        EXPECT_EQ(SpecTable[s].radioPosition, -1) << "species " << s;
    }
    EXPECT_EQ(SpecTable[1].danishName, "Eg");
    EXPECT_EQ(SpecTable[1].englishName, "Oak");
    EXPECT_EQ(SpecTable[4].scientificName, "Picea sitchensis");
    EXPECT_EQ(SpecPar[4][2][3], 0.75);
    EXPECT_EQ(SpecPar[4][11][1], 1e-3);
    EXPECT_EQ(SpecPar[1][13][6], -2.5);
    EXPECT_EQ(SpecPar[4][2][2], 0.0);
    EXPECT_EQ(SpecPar[0][2][3], 0.0);
}

TEST_F(SpeciesParams, LaterRecordWinsAndNamesComeFromTheFirst) {
    // The third record hits the same cell as the first and replaces its value, while the differing
    // names of the later records are ignored.
    ASSERT_TRUE(Load({Rec(3, 5, 1, 1.05, "Rødgran", "Norway spruce", "Picea abies"),
                      Rec(3, 5, 2, 0.5, "Other", "Other", "Other"),
                      Rec(3, 5, 1, 1.10, "Other", "Other", "Other")}));
    EXPECT_EQ(SpecPar[3][5][1], 1.10);
    EXPECT_EQ(SpecPar[3][5][2], 0.5);
    EXPECT_EQ(SpecTable[3].danishName, "Rødgran");
    EXPECT_EQ(SpecTable[3].englishName, "Norway spruce");
    EXPECT_EQ(SpecTable[3].scientificName, "Picea abies");
}

TEST_F(SpeciesParams, EmptyFileLoadsNothingButIsFine) {
    ASSERT_TRUE(Load({}));
    // Zero records encode to zero bytes, which still counts as a valid file.
    EXPECT_EQ(std::filesystem::file_size(path_), 0u);
    EXPECT_EQ(message_, "");
    ExpectNothingLoaded();
}

TEST_F(SpeciesParams, ReloadClearsTheEarlierFile) {
    ASSERT_TRUE(Load({Rec(0, 1, 1, 7.0)}));
    // The second load clears species 0 even though its file never mentions it.
    ASSERT_TRUE(Load({Rec(2, 1, 1, 3.0, "Ask", "Ash", "Fraxinus excelsior")}));
    EXPECT_FALSE(SpecTable[0].loaded);
    EXPECT_EQ(SpecPar[0][1][1], 0.0);
    EXPECT_EQ(SpecPar[2][1][1], 3.0);
}

TEST_F(SpeciesParams, MissingFileGivesTheMessageInBothLanguages) {
    ASSERT_TRUE(Load({Rec(0, 1, 1, 7.0)}));
    std::filesystem::remove(path_);
    // The flag chooses English or Danish; the failed load also wipes the tables of the earlier
    // successful one.
    EXPECT_FALSE(LoadNoWrite(true));
    EXPECT_EQ(message_, MissingEnglish);
    ExpectNothingLoaded();
    EXPECT_FALSE(LoadNoWrite(false));
    EXPECT_EQ(message_, MissingDanish);
}

TEST_F(SpeciesParams, UnusableFilesAreReportedLikeMissingOnesAndLoadNothing) {
    const std::vector<unsigned char> good =
        EncodeParRecords({Rec(0, 1, 1, 7.0), Rec(5, 4, 2, 9.0)});
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // One byte short and 100 extra bytes both leave a size that is not a whole number of 176-byte
    // records.
    std::vector<unsigned char> truncated = good;
    truncated.resize(good.size() - 1);
    std::vector<unsigned char> extraTail = good;
    extraTail.resize(good.size() + 100, 0xAB);
    const Case cases[] = {
        {"last record one byte short", truncated},
        {"half a record after two", extraTail},
        {"single byte", {0x00}},
        {"text file", {'h', 'e', 'l', 'l', 'o', '\n'}},
    };
    for (const Case& c : cases) {
        // Loading a good file before each bad one lets ExpectNothingLoaded show that the failed
        // load also wiped the earlier tables.
        ASSERT_TRUE(Load({Rec(6, 1, 1, 1.0, "Ædelgran", "Silver fir", "Abies alba")}));
        WriteBytes(c.bytes);
        EXPECT_FALSE(LoadNoWrite(false)) << c.name;
        EXPECT_EQ(message_, MissingDanish) << c.name;
        ExpectNothingLoaded();
    }
    // A directory of that name cannot be read as a file.
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);
    EXPECT_FALSE(LoadNoWrite(true));
    EXPECT_EQ(message_, MissingEnglish);
}

TEST_F(SpeciesParams, GarbageOfWholeRecordsNeverLeavesTheTables) {
    // Deterministic pseudo-random bytes: whatever they say, only valid
    // records may land, and only inside the tables.
    std::vector<unsigned char> bytes(ParRecordSize * 400);
    // A fixed 32-bit linear congruential sequence, taking the top byte of each state, gives the
    // same bytes on every run.
    std::uint32_t state = 12345;
    for (unsigned char& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<unsigned char>(state >> 24);
    }
    // Force a few records into range so that names of arbitrary bytes and
    // lengths are decoded too.
    for (int k = 0; k < 400; k += 7) {
        unsigned char* rec = bytes.data() + k * ParRecordSize;
        // (k / 7) % 7 cycles through 0 to 6 as k steps by 7, so every species gets forced records;
        // rows 1 + k % 13 and columns 1 + k % 6 stay in range.
        rec[0] = static_cast<unsigned char>((k / 7) % 7);
        const std::int32_t row = 1 + k % 13, column = 1 + k % 6;
        // Row and column sit at offsets 4 and 8 of the record, and the value occupies 12 to 19.
        std::memcpy(rec + 4, &row, 4);
        std::memcpy(rec + 8, &column, 4);
        rec[12 + 7] = 0x3F; // a finite double
    }
    WriteBytes(bytes);
    ASSERT_TRUE(LoadNoWrite());
    for (int s = 0; s < NumSpecies; ++s) {
        EXPECT_TRUE(SpecTable[s].loaded);
        // Names are stored as UTF-8 after decoding, and one Windows-1252 byte can grow to three
        // UTF-8 bytes, as the euro sign does.
        EXPECT_LE(SpecTable[s].danishName.size(), 50u * 3u); // at most 50 characters
    }
}

// Species 7 and 255, rows 0, 14 and -1, columns 0 and 7, NaN and infinity are all dropped, so
// species 2 never counts as loaded; species 6 accepts both corners (1,1) and (13,6).
TEST_F(SpeciesParams, RecordsOutsideTheTablesAndNonFiniteValuesAreSkipped) {
    ASSERT_TRUE(Load({
        Rec(7, 1, 1, 1.0, "Seven"),
        Rec(255, 1, 1, 1.0, "Max"),
        Rec(2, 0, 1, 1.0, "Row0"),
        Rec(2, 14, 1, 1.0, "Row14"),
        Rec(2, -1, 1, 1.0, "RowNeg"),
        Rec(2, 1, 0, 1.0, "Col0"),
        Rec(2, 1, 7, 1.0, "Col7"),
        Rec(2, 1, 1, std::nan(""), "NaN"),
        Rec(2, 1, 1, std::numeric_limits<double>::infinity(), "Inf"),
        Rec(5, 1, 1, 1.0, "Row0"),
        Rec(6, 13, 6, 2.0, "Ædelgran"),
        Rec(6, 1, 1, 3.0, "Ædelgran"),
        Rec(6, 0, 0, 9.0, "Other"),
    }));
    EXPECT_FALSE(SpecTable[2].loaded);
    EXPECT_EQ(SpecPar[2][1][1], 0.0);
    EXPECT_TRUE(SpecTable[5].loaded);
    EXPECT_EQ(SpecPar[5][1][1], 1.0);
    EXPECT_EQ(SpecTable[5].danishName, "Row0"); // the first accepted record names the species
    EXPECT_EQ(SpecPar[6][13][6], 2.0);
    EXPECT_EQ(SpecPar[6][1][1], 3.0);
    EXPECT_EQ(SpecTable[6].danishName, "Ædelgran");
}

TEST(SpeciesParamsFormat, RecordLayoutIsLittleEndianWithCp1252Names) {
    const std::vector<unsigned char> bytes =
        EncodeParRecords({Rec(3, 13, 6, 1.5, "Rødgran", "Æ", "Picea abies")});
    // 176 bytes per record: species at 0 padded to 4, row at 4, column at 8, the double at 12,
    // then three name fields of one length byte plus 50 characters starting at 20, 71 and 122 and
    // ending at 172, with padding up to 175.
    ASSERT_EQ(bytes.size(), 176u);
    const std::vector<unsigned char> head = {3, 0,   0,    0,   13,  0,   0,   0,  6,    0,
                                             0, 0,   0,    0,   0,   0,   0,   0,  0xF8, 0x3F,
                                             7, 'R', 0xF8, 'd', 'g', 'r', 'a', 'n'};
    // Rødgran has a length of 7: ø takes one byte here, though two in UTF-8.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 28), head);
    EXPECT_EQ(bytes[71], 1);
    EXPECT_EQ(bytes[72], 0xC6);
    EXPECT_EQ(bytes[122], 11);
    EXPECT_EQ(std::string(bytes.begin() + 123, bytes.begin() + 134), "Picea abies");
    EXPECT_EQ(bytes[175], 0);
}

TEST(SpeciesParamsFormat, NamesThatCp1252CannotHoldAreReplacedAndClamped) {
    // "Łódź €" has six characters, so its length byte is 6; the 60-character English name is cut
    // to 50, and the empty scientific name has length 0.
    const std::string longName(60, 'x');
    const std::vector<unsigned char> bytes =
        EncodeParRecords({Rec(0, 1, 1, 1.0, "Łódź €", longName, "")});
    // Ł is not in Windows-1252; ó is 0xF3, € 0x80; ź is missing as well.
    const std::vector<unsigned char> danish = {6, '?', 0xF3, 'd', '?', ' ', 0x80};
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 20, bytes.begin() + 27), danish);
    EXPECT_EQ(bytes[71], 50);
    EXPECT_EQ(bytes[122], 0);
}

TEST_F(SpeciesParams, NamesRoundTripToUtf8AndBadBytesAreReplaced) {
    struct Case {
        std::string danish, english;
    } cases[] = {{"Bøg", "Beech"}, {"Rødgran", "Norway spruce"}, {"Ædelgran", "Silver fir"}};
    std::vector<ParRecord> records;
    for (int k = 0; k < 3; ++k)
        records.push_back(Rec(std::uint8_t(k), 1, 1, 1.0, cases[k].danish, cases[k].english, "x"));
    std::vector<unsigned char> bytes = EncodeParRecords(records);
    // Species 3 by hand: an undefined byte (0x81), the euro sign, and a
    // length byte above the field's 50 characters.
    std::vector<unsigned char> rec(ParRecordSize, 0);
    rec[0] = 3;
    // Row and column 1 are set through the low byte of their little-endian fields.
    rec[4] = 1;
    rec[8] = 1;
    const unsigned char danish[] = {4, 'a', 0x81, 0x80, 0xE6};
    std::memcpy(rec.data() + 20, danish, sizeof danish);
    // 200 exceeds the 50-character field, so the English name is read as exactly the 50 'y' bytes.
    rec[71] = 200;
    std::memset(rec.data() + 72, 'y', 50);
    rec[122] = 'z'; // a length of 122: clamped, the read stops at the record's padding
    bytes.insert(bytes.end(), rec.begin(), rec.end());
    WriteBytes(bytes);
    ASSERT_TRUE(LoadNoWrite());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(SpecTable[k].danishName, cases[k].danish);
        EXPECT_EQ(SpecTable[k].englishName, cases[k].english);
    }
    // Byte 0x81 has no Windows-1252 character and becomes '?', while 0x80 and 0xE6 decode to € and
    // æ.
    EXPECT_EQ(SpecTable[3].danishName, "a?€æ");
    EXPECT_EQ(SpecTable[3].englishName, std::string(50, 'y'));
    EXPECT_EQ(SpecTable[3].scientificName.size(), 50u); // 'z' = 122 clamped to 50 zero bytes
}

TEST(SpeciesParamsFormat, BeforeThinVarOfPairsRemainingWithBeforeThinning) {
    const std::pair<int, int> cases[] = {{19, 1}, {20, 2}, {21, 3}, {22, 4}, {23, 5},
                                         {24, 6}, {25, 7}, {26, 8}, {0, 1},  {1, 1},
                                         {8, 1},  {18, 1}, {27, 1}, {46, 1}, {255, 1}};
    // Codes 19 to 26 map to code − 18, 1 to 8, and every other code tried gives 1; for example 23
    // gives 5.
    for (auto [code, expected] : cases)
        EXPECT_EQ(BeforeThinVarOf(std::uint8_t(code)), expected) << "code " << code;
}

// SelectRefTableCitation reads the global CurSpecies and sets RefTableCitation; each text must end
// in the six-character tag listed for its species.
TEST(SpeciesParamsFormat, CitationFollowsTheSpecies) {
    const char* const years[] = {"(1933)", "(1933)", "(1959)", "(1950)",
                                 "(1958)", "(1961)", "(1957)"};
    std::string texts[NumSpecies];
    for (int s = 0; s < NumSpecies; ++s) {
        CurSpecies = std::uint8_t(s);
        SelectRefTableCitation();
        texts[s] = RefTableCitation;
        ASSERT_GT(texts[s].size(), 7u);
        EXPECT_EQ(texts[s].substr(texts[s].size() - 6), years[s]) << "species " << s;
    }
    // Codes 0 and 1 share one text, while codes 1 to 6 are all different from each other.
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_NE(texts[3].find("(1933)"), std::string::npos); // Norway spruce: two tables
    for (int a = 1; a < NumSpecies; ++a)
        for (int b = a + 1; b < NumSpecies; ++b)
            EXPECT_NE(texts[a], texts[b]);
    // An unknown code, 9, falls back to the text of code 0; CurSpecies is then restored to 0 for
    // later tests.
    CurSpecies = 9;
    SelectRefTableCitation();
    EXPECT_EQ(RefTableCitation, texts[0]);
    CurSpecies = 0;
}

TEST_F(SpeciesParams, MaxSiteIndexStopsWhereTheSiteCurveEnds) {
    // Species 1: b1 = 1.2, b2 = -20, b3 = 30; the root under the curve turns
    // negative above 26.86497 m, so 26.9 is the first height without a curve.
    // Species 2: b2 > 0, defined everywhere; the scan runs past 100 m.
    // Expected values: the same 0.1 steps repeated in python3 doubles.
    ASSERT_TRUE(Load({Rec(1, 4, 1, 1.2), Rec(1, 4, 2, -20.0), Rec(1, 4, 3, 30.0), Rec(2, 4, 1, 1.3),
                      Rec(2, 4, 2, 5.0), Rec(2, 4, 3, 20.0)}));
    MaxSiteIndex[0] = 123.0;
    FindMaxSiteIndices();
    EXPECT_TRUE(NearRel(MaxSiteIndex[1], 26.80000000000011, 1e-12));
    EXPECT_TRUE(NearRel(MaxSiteIndex[2], 99.9999999999986, 1e-12));
    EXPECT_EQ(MaxSiteIndex[0], 123.0); // not loaded: left alone
}

TEST_F(SpeciesParams, WritingFailsCleanlyAndReplacesWholeFiles) {
    // A missing directory is not created; the write only reports failure.
    EXPECT_FALSE(WriteParameterFile(dir_ + "/no/such/dir/ZelvoPar.drc", {Rec(0, 1, 1, 1.0)}));
    ASSERT_TRUE(WriteParameterFile(path_, {Rec(0, 1, 1, 1.0), Rec(0, 1, 2, 2.0)}));
    ASSERT_TRUE(WriteParameterFile(path_, {Rec(0, 1, 1, 1.0)}));
    // Rewriting with one record leaves exactly 176 bytes, so the earlier two-record content is
    // replaced rather than appended to.
    EXPECT_EQ(std::filesystem::file_size(path_), 176u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_))
        ++entries;
    EXPECT_EQ(entries, 1); // no temporary file left behind
}

TEST(SpeciesParamsShipped, ProvisionalFileListsAllSevenSpecies) {
    bool ok = false;
    std::string message;
    // Loads the file kept in the test data directory with the Danish message and requires the
    // names of all seven species.
    LoadSpeciesParameters(ok, message, false, zelvo::test::DataDir() + "/ZelvoPar.drc");
    ASSERT_TRUE(ok) << message;
    const char* const danish[NumSpecies] = {"Bøg",       "Eg",          "Ask",     "Rødgran",
                                            "Sitkagran", "Douglasgran", "Ædelgran"};
    const char* const scientific[NumSpecies] = {
        "Fagus sylvatica",  "Quercus robur",         "Fraxinus excelsior", "Picea abies",
        "Picea sitchensis", "Pseudotsuga menziesii", "Abies alba"};
    for (int s = 0; s < NumSpecies; ++s) {
        EXPECT_TRUE(SpecTable[s].loaded);
        EXPECT_EQ(SpecTable[s].danishName, danish[s]);
        EXPECT_EQ(SpecTable[s].scientificName, scientific[s]);
    }
}
