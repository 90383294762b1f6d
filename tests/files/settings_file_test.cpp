// The settings file of a table: its exact bytes, reading it back, and files
// that cannot be read.
#include "files/settings_file.h"

#include "engine/model_state.h"
#include "support/settings_sample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zelvo;

namespace {

// Every part of the model away from its default, as a file gives it back:
// the columns in the order of the variable dialog's items, and only the
// intensities of the measure shown.
TableSettings Sample() {
    // Starts from UnusualSettings and then sets only what a written file reads back differently,
    // so the settings equal what reading gives.
    TableSettings s = UnusualSettings();
    // The inventory cell keeps its decimal comma as text; it appears unchanged in the inventory
    // line as "12,5".
    s.site.inventory[0][1] = "12,5";
    ColumnList& remaining = s.columns.remaining;
    remaining.codes[6] = vCurV;
    remaining.codes[7] = vMeanHD;
    remaining.codes[8] = vMeanV;
    remaining.codes[9] = vCumV;
    // Reading leaves the pair of the measure not shown at its default, so the sample must hold the
    // default there too.
    s.regime.gTargetStart = s.regime.gTargetEnd = TableSettings().regime.gTargetStart;
    // Row 250 is the highest row, and 17 significant digits check that the last line keeps full
    // precision, "1.2345678901234567E+03".
    s.entries.push_back({vN3, 250, 1234.5678901234567});
    s.description = "Thinned from below\n\nSecond paragraph: \xC3\xA6\xC3\xB8\xC3\xA5";
    return s;
}

// The file of Sample() in English, worked out by hand from the layout:
// widths, decimals, cells and the Windows-1252 bytes of "¬æøå".
const std::vector<std::string> SampleLines = {
    "Settings defining a growth and yield table prepared in ZELVO v. 1.0",
    "Thinned from below\xAC\xACSecond paragraph: \xE6\xF8\xE5\xAC",
    "  3      {Tree species number}",
    "  2      {Site quality estimation}",
    "  1      {Applied stand height definition}",
    " 1.200000      {Basal area correction factor}",
    "  3      {Volume definition}",
    "  1      {Thinning preset approach}",
    "  2  27.5000      {Thinning regime (preset)}",
    "  1      {Measure expressing thinning intensity}",
    "  0      {Years to be shown in tables}",
    "  2      {Way to define thinning interval}",
    "  1 0.008000      {Use of user-specified a0 site parameter}",
    "  5     0  1  3  4  5  6      {Variables shown for the stand before thinning}",
    "  4     3  4  5  6  8      {Variables shown for the thinning}",
    "  9     1  3  4  5  6  8 14 17 22 27      {Variables shown for the remaining stand}",
    "  0  0  1  0  0  0  2      {Variables shown on the X axes of the graphs}",
    "  5  6  7  8  9 10 11      {Variables shown on the Y axes of the graphs}",
    "  1.750000      {Site class}",
    " 14.000000      {Yield class}",
    " 21.500000      {Stand height}",
    "        45      {Stand age}",
    "        25      {Age at which thinning starts}",
    "        70      {Age at which thinning ends}",
    "        22      {Age at which the table starts}",
    "        90      {Age at which the table ends}",
    "         7      {Constant thinning interval (every Nth year)}",
    "        12      {Incremental thinning interval (every age/Nth year)}",
    "       18      {Thinning intensity, start}",
    "       22      {Thinning intensity, end}",
    "     0.86      {Thinning mode, start}",
    "     1.04      {Thinning mode, end}",
    " 10      {Font size in tables/graphs}",
    "  4   30 34 40 95       {Years of thinning}",
    // Row 1, rows 2 to 9 empty, row 10, the closing mark.
    "30#12,5#18#2#" + std::string(8 * 4, '#') + "#x## 7#" + "#" + "      {Inventory data}",
    "20#30##10##      {Soil texture data}",
    "18##20#90.5##30#12#40##      {Thinning constraints}",
    "  4   1 2.5000000000000000E+03",
    " 13   9 6.5000000000000000E+00",
    " 22 250 1.2345678901234567E+03",
};

// The end goes after every line, the last included, so the text always ends with a line end.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// Splits only on CR LF; anything after the last CR LF would be lost, so the check fails if the
// writer leaves a line unterminated or uses a bare LF or CR.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size()) << "every line ends in CR LF";
    return lines;
}

// The size is asserted first so the loop never indexes past SampleLines; each mismatch reports its
// 1-based line.
TEST(SettingsFile, WritesTheLayoutByteForByte) {
    const std::vector<std::string> written = Lines(WriteSettingsFile(Sample(), true));
    ASSERT_EQ(written.size(), SampleLines.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i], SampleLines[i]) << "line " << i + 1;
}

TEST(SettingsFile, WithoutAFixedGrowthParameterLine13HoldsTheDefault) {
    TableSettings s = Sample();
    s.site.useUserA0 = false;
    s.site.a0User = 0.0125;
    const std::vector<std::string> written = Lines(WriteSettingsFile(s, false));
    EXPECT_EQ(written[12],
              "  0 0.010000      {Anvendelse af bruger-specificeret a0 bonitetsparameter}");
    // The literal is split because a hex escape absorbs every following hex digit, and "a" would
    // otherwise join \xE6.
    EXPECT_EQ(written[2], "  3      {Nummer p\xE5 tr\xE6"
                          "arten}");
    EXPECT_EQ(written[0], "Indstillinger som specificerer en produktionsoversigt i ZELVO v. 1.0");
}

// On failure r.line points at the first line the reader rejected.
TEST(SettingsFile, ReadsTheHandWrittenFile) {
    const SettingsFileReading r = ReadSettingsFile(Join(SampleLines));
    ASSERT_TRUE(r.ok()) << "line " << r.line;
    const TableSettings s = Sample();
    EXPECT_EQ(SettingsDifference(r.settings, s), "");
    EXPECT_EQ(r.settings.regime.gTargetStart, TableSettings().regime.gTargetStart)
        << "the intensities fill the pair of the measure shown";
}

// Every line end is swapped for CR LF, LF or a bare CR in turn; each of the six texts must read
// back as the same settings.
TEST(SettingsFile, EitherLanguageAndEitherLineEndReadsAlike) {
    const TableSettings s = Sample();
    for (bool english : {true, false}) {
        std::string text = WriteSettingsFile(s, english);
        for (const char* end : {"\r\n", "\n", "\r"}) {
            std::string converted;
            for (const std::string& line : Lines(text))
                converted += line + end;
            const SettingsFileReading r = ReadSettingsFile(converted);
            ASSERT_TRUE(r.ok()) << english << " line " << r.line;
            EXPECT_EQ(SettingsDifference(r.settings, s), "") << english;
        }
    }
}

TEST(SettingsFile, TheLenientNumbersOfTheFields) {
    std::vector<std::string> lines = SampleLines;
    lines[18] = " 2,25      {Site class}"; // a decimal comma
    lines[19] = "\t;\t16.5;{Yield class}"; // tabs and semicolons separate
    lines[20] = "";                        // an empty text keeps the default
    lines[30] = "     0,8      {Thinning mode, start}";
    lines[5] = " 1,1      {Basal area correction factor}";
    const SettingsFileReading r = ReadSettingsFile(Join(lines, "\n"));
    ASSERT_TRUE(r.ok()) << "line " << r.line;
    EXPECT_EQ(r.settings.site.siteClass, 2.25);
    EXPECT_EQ(r.settings.site.yieldClass, 16.5);
    EXPECT_EQ(r.settings.site.standHeight, TableSettings().site.standHeight);
    EXPECT_EQ(r.settings.regime.modeStart, 0.8);
    EXPECT_EQ(r.settings.site.gCorrection, 1.1);
}

// Empty inventory rows, a first row without an age and a description ending in a newline must all
// round-trip unchanged.
TEST(SettingsFile, DescriptionLinesAndEmptyGrids) {
    TableSettings s = Sample();
    for (auto& row : s.site.inventory)
        row = {"", "", "", ""};
    s.site.inventory[0] = {"", "14", "22", "0"}; // no age in the first cell
    s.description = "first\n\nthird\n";
    const SettingsFileReading r = ReadSettingsFile(WriteSettingsFile(s, true));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.settings.description, "first\n\nthird\n");
    EXPECT_EQ(r.settings.site.inventory, s.site.inventory);
    // A rest after the last mark is a last line of its own.
    std::vector<std::string> lines = SampleLines;
    lines[1] = "one\xACtwo";
    EXPECT_EQ(ReadSettingsFile(Join(lines)).settings.description, "one\ntwo");
    lines[1] = "";
    EXPECT_EQ(ReadSettingsFile(Join(lines)).settings.description, "");
}

// A '#' or a line end inside a cell would shift the fields, so they are dropped when writing:
// "2#0" reads back as "20" and "30\r\n" as "30".
TEST(SettingsFile, CellsCannotBreakTheLayout) {
    TableSettings s = Sample();
    s.site.soil = {"2#0", "30\r\n", "", "10"};
    const SettingsFileReading r = ReadSettingsFile(WriteSettingsFile(s, true));
    ASSERT_TRUE(r.ok()) << r.line;
    EXPECT_EQ(r.settings.site.soil, (std::array<std::string, 4>{"20", "30", "", "10"}));
}

// Found by fuzzing: a real of ten characters right after the regime's or
// the fixed a0's flag ran into the integer ("  22000.0000").
TEST(SettingsFile, WideRealsStayApartFromTheirInteger) {
    TableSettings s = Sample();
    s.regime.targetG = 2000;
    s.site.a0User = 100;
    const std::vector<std::string> lines = Lines(WriteSettingsFile(s, true));
    // A single blank stands between flag and value here, where the narrower "  2  27.5000" of the
    // sample has two, so the reader still gets 2 and 2000.
    EXPECT_EQ(lines[8], "  2 2000.0000      {Thinning regime (preset)}");
    EXPECT_EQ(lines[12], "  1 100.000000      {Use of user-specified a0 site parameter}");
    const SettingsFileReading r = ReadSettingsFile(WriteSettingsFile(s, true));
    ASSERT_TRUE(r.ok()) << r.line;
    EXPECT_EQ(r.settings.regime.standardRegime, 2);
    EXPECT_EQ(r.settings.regime.targetG, 2000);
    EXPECT_TRUE(r.settings.site.useUserA0);
    EXPECT_EQ(r.settings.site.a0User, 100);
}

// Each character with no byte in the file's code page is written as '?', one per character.
TEST(SettingsFile, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    TableSettings s = Sample();
    // Split for the same hex-escape reason as the line-2 label above: "a" is a hex digit.
    s.description = "Bia\xC5\x82owie\xC5\xBC"
                    "a";
    EXPECT_EQ(ReadSettingsFile(WriteSettingsFile(s, true)).settings.description, "Bia?owie?a");
}

// Keyed-in lines give code, row and value. Unknown codes, rows outside 1 to 250 and blank lines
// are skipped, and a later line for the same code and row replaces the earlier one.
TEST(SettingsFile, KeyedInValuesOfUnknownVariablesOrRowsArePassedOver) {
    std::vector<std::string> lines = SampleLines;
    lines.push_back(" 47   3 1.0E+00"); // no such variable
    lines.push_back(" -1   3 1.0E+00"); //
    lines.push_back(" 46   5 7");       // the solver count is a variable
    lines.push_back("  5   0 30");      // rows count from 1
    lines.push_back("  5 251 30");      // the table has 250
    lines.push_back("  5   2 31,5");    // a decimal comma
    lines.push_back("   ");             // a blank line
    lines.push_back("  4   1 2.6E+03"); // a later value replaces an earlier
    const SettingsFileReading r = ReadSettingsFile(Join(lines));
    ASSERT_TRUE(r.ok()) << r.line;
    // The result is ordered by code, not by file order: the appended code-5 line lands second, and
    // code 4 keeps its first place but takes the later 2600.
    const std::vector<KeyedInValue> expected = {{vN1, 1, 2600},
                                                {vG1, 2, 31.5},
                                                {vG2, 9, 6.5},
                                                {vN3, 250, 1234.5678901234567},
                                                {vIter, 5, 7}};
    EXPECT_EQ(r.settings.entries, expected);
}

// Reading sets the three by-user flags true even when the written settings had them false.
TEST(SettingsFile, ReadingMarksTheTypedValuesAsTheUsers) {
    TableSettings s = Sample();
    s.site.heightByUser = s.site.yieldClassByUser = s.ages.startAgeByUser = false;
    const SettingsFileReading r = ReadSettingsFile(WriteSettingsFile(s, true));
    EXPECT_TRUE(r.settings.site.heightByUser && r.settings.site.yieldClassByUser &&
                r.settings.ages.startAgeByUser);
}

// -1 and 99 both become 46, the same as an explicit 46; values in range stay.
TEST(SettingsFile, AxesBeyondTheVariablesShowNone) {
    std::vector<std::string> lines = SampleLines;
    lines[16] = " 46 -1 99  0  3  4  5";
    const SettingsFileReading r = ReadSettingsFile(Join(lines));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.settings.graphX, (std::array<int, 7>{46, 46, 46, 0, 3, 4, 5}));
}

// The 37 fixed lines are all required, and the keyed-in lines after them are optional, so kept
// runs to 36. Each cut must name line kept + 1 as EndOfFile and return default settings.
TEST(SettingsFile, TruncatedAtEveryLineNamesTheMissingLine) {
    const std::string whole = Join(SampleLines);
    for (std::size_t kept = 0; kept < 37; ++kept) {
        const std::vector<std::string> head(SampleLines.begin(), SampleLines.begin() + long(kept));
        const SettingsFileReading r = ReadSettingsFile(Join(head));
        EXPECT_FALSE(r.ok()) << kept;
        EXPECT_EQ(r.line, int(kept) + 1) << kept;
        EXPECT_EQ(r.problem, SettingsFileProblem::EndOfFile) << kept;
        EXPECT_EQ(r.settings, TableSettings()) << "nothing half-read comes out";
    }
    // Cut inside a line: the line is read as far as it goes.
    for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
        const SettingsFileReading r = ReadSettingsFile(whole.substr(0, cut));
        if (!r.ok()) {
            EXPECT_GE(r.line, 1);
        }
    }
}

TEST(SettingsFile, BadLinesNameTheirLine) {
    struct Case {
        std::size_t line; // 1-based
        const char* text;
        SettingsFileProblem problem;
    };
    using P = SettingsFileProblem;
    const Case cases[] = {
        {3, "abc      {Tree species number}", P::NotANumber},
        {3, "  7      {Tree species number}", P::NotAChoice},
        {3, " -2", P::NotAChoice},
        {4, "  5", P::NotAChoice},
        {9, "  3  27.5000", P::NotAChoice},
        {9, "  2  x", P::NotANumber},
        {6, " 1.2.3", P::NotANumber},
        {6, " nan", P::NotANumber},
        {6, " 1e999", P::NotANumber},
        {14, " 12     0", P::OutOfRange},
        {15, "", P::NotANumber},
        {17, "  0  0  1", P::NotANumber},
        {22, "      45.5", P::NotANumber},
        {22, "        0", P::OutOfRange},
        {25, "       250", P::OutOfRange},
        {26, "        22", P::OutOfRange}, // the end age must follow the start age
        {27, "         0", P::OutOfRange},
        {28, "       201", P::OutOfRange},
        {22, "  99999999999999999999", P::NotANumber},
        {33, "  0", P::OutOfRange},
        {34, "  5   30 34 40 95", P::NotANumber},
        {34, "251", P::OutOfRange},
        {35, "30#12,5#18#2", P::MissingCells},
        {36, "20#30##", P::MissingCells},
        {37, "18##20#90.5##3O#12#40##", P::NotANumber},
        {38, "  4   x 2.5E+03", P::NotANumber},
        {39, " 13   9 six", P::NotANumber},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = SampleLines;
        lines[c.line - 1] = c.text;
        const SettingsFileReading r = ReadSettingsFile(Join(lines));
        EXPECT_EQ(r.line, int(c.line)) << c.text;
        EXPECT_EQ(r.problem, c.problem) << c.text;
    }
}

TEST(SettingsFile, FilesThatAreNoSettingsFiles) {
    // The binary header is built with an explicit length because it holds zero bytes that would
    // otherwise end the literal; the 40 lines of '#' look like cells without numbers.
    const std::string cases[] = {
        "",
        "\r\n",
        std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11),
        "just one line",
        std::string(100000, 'x'),
        Join(std::vector<std::string>(40, "#")),
    };
    // Each input must fail, and every failure names a line of at least 1, even for empty input.
    for (const std::string& bytes : cases) {
        const SettingsFileReading r = ReadSettingsFile(bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_GE(r.line, 1);
    }
}

} // namespace
