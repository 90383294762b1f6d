// zelvo-project as a user runs it: in a directory with a parameter file,
// with NAME=VALUE arguments; output on stdout, errors on stderr.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/beech_fixture.h"
#include "engine/model_state.h"
#include "engine/site_functions.h"
#include "engine/test_support.h"

namespace {

using Outcome = zelvo::test::ToolRun;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        fields.push_back(f);
    return fields;
}

class ZelvoProjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = zelvo::test::MakeTempDir();
        ASSERT_TRUE(zelvo::WriteParameterFile(dir + "/ZelvoPar.drc", zelvo::test::BeechRecords()));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    Outcome Project(const std::string& args) const {
        return zelvo::test::RunTool(dir, ZELVO_PROJECT, args);
    }
    std::string dir;
};

TEST_F(ZelvoProjectTest, PrintsHeaderRowsAndStatus) {
    const Outcome run = Project("SiteIndex=22.5 TableEndAge=30 ThinYears=22,26,300 GTargetStart=14 "
                                "GTargetEnd=14 E23@22=14.25");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + 11u + 1u);
    const std::vector<std::string> header = Fields(lines[0]);
    ASSERT_EQ(header.size(), 47u);
    EXPECT_EQ(header[0], "T");
    EXPECT_EQ(header[8], "RS1");
    EXPECT_EQ(header[17], "D2/D1");
    EXPECT_EQ(header[42], "mdR/dt");
    EXPECT_EQ(header[46], "???");
    for (std::size_t i = 1; i <= 11; ++i)
        EXPECT_EQ(Fields(lines[i]).size(), 47u) << i;
    EXPECT_EQ(Fields(lines[1])[0], "20");
    EXPECT_EQ(Fields(lines[11])[0], "30");
    // Values in full precision, the same as the engine's own projection
    // (first row of the small table of the projection tests).
    EXPECT_EQ(Fields(lines[1])[1], "7.9143704843671232");
    EXPECT_EQ(Fields(lines[3])[23], "14.25"); // the entered G3 at 22
    EXPECT_EQ(Fields(lines[1])[9], "-9.9999999999999998e+23");
    EXPECT_EQ(lines.back(), "ok=1");
}

TEST_F(ZelvoProjectTest, UnsolvableThinningReportsNotOk) {
    const Outcome run = Project("ThinYears=22 E22@22=1000000");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).back(), "ok=0");
}

TEST_F(ZelvoProjectTest, ArgumentErrorsNameTheArgument) {
    const char* cases[] = {
        "SiteIndx=20",        // unknown name
        "SiteIndex=2x",       // bad number
        "SiteIndex=",         // no number
        "SiteIndex=nan",      // not a finite number
        "UseA0Model=2",       // booleans are 0 or 1
        "CurSpecies=7",       // no such species
        "VolumeDef=4",        // no such volume definition
        "TableStartAge=20.5", // ages are whole numbers
        "ThinYears=20,x,30",  // bad age in the list
        "ThinYears=-5",       // negative age
        "E5@19=3",            // age before the table
        "E5@81=3",            // age after the table
        "E47@30=3",           // no such variable
        "E5@30=abc",          // bad value
        "TableEndAge=19",     // no rows
        "TableEndAge=270",    // 251 rows
        "Gibberish",          // no NAME=VALUE
        "StandHeight=20",     // no age
        "StandHeight=5.9@40", // below 6 m
        "StandHeight=20@221", // beyond 220 years
        "StandHeight=x@40",   // bad height
        "HeightIsMean=2",     // booleans are 0 or 1
    };
    for (const char* argument : cases) {
        const Outcome run = Project(std::string("'") + argument + "'");
        EXPECT_EQ(run.status, 2) << argument;
        EXPECT_EQ(run.out, "") << argument;
        EXPECT_NE(run.err.find(argument), std::string::npos) << argument << ": " << run.err;
    }
}

TEST_F(ZelvoProjectTest, TableAgesMayFollowTheEntries) {
    const Outcome run = Project("E5@100=30 TableStartAge=90 TableEndAge=100");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u + 11u + 1u);
}

// A stand height at an age gives the site exactly as page 3 derives it:
// the same table as the derived settings given one by one.
TEST_F(ZelvoProjectTest, StandHeightDerivesTheSite) {
    zelvo::test::SetBeechCoefficients();
    for (bool mean : {false, true}) {
        const double HD = mean ? zelvo::DomHeightFromMean(0, 20) : 20;
        const double Hg = mean ? 20 : zelvo::MeanHeightFromDom(0, 20);
        const double SI = zelvo::DomHeightAtAge(0, HD, 40, 50);
        char settings[400];
        std::snprintf(settings, sizeof settings,
                      "SiteIndex=%.17g SiteClass=%.17g YieldClass=%.17g A0Estimated=%.17g "
                      "UseA0Model=0",
                      SI, zelvo::SiteClassFromHeight(0, 40, Hg),
                      zelvo::YieldClassFromHeight(0, 40, Hg), zelvo::A0FromSiteIndex(0, SI));
        const std::string table = " TableEndAge=40 ThinYears=25,30,35";
        const Outcome derived =
            Project(std::string("StandHeight=20@40 HeightIsMean=") + (mean ? "1" : "0") + table);
        const Outcome given = Project(settings + table);
        ASSERT_EQ(derived.status, 0) << derived.err;
        ASSERT_EQ(given.status, 0) << given.err;
        EXPECT_EQ(derived.out, given.out) << mean;
        EXPECT_NE(derived.out, Project(table).out) << "the site made a difference";
    }
}

// --text: a heading line with units, then every year in the window's first
// columns, right-aligned, with the table's decimals.
TEST_F(ZelvoProjectTest, TextTableIsReadable) {
    const Outcome run = Project("--text SiteIndex=22.5 TableEndAge=30 ThinYears=20,22,26 "
                                "GTargetStart=14 GTargetEnd=14 E23@22=14.25");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + 11u);
    std::istringstream heading(lines[0]);
    std::vector<std::string> words;
    for (std::string w; heading >> w;)
        words.push_back(w);
    ASSERT_EQ(words.size(), 2u * 20u); // symbol and unit of 20 columns
    EXPECT_EQ(words[0] + " " + words[1], "T [Years]");
    EXPECT_EQ(words[2] + " " + words[3], "HD1 [m]");
    EXPECT_EQ(words[16] + " " + words[17], "G2 [m2/ha]");
    EXPECT_EQ(words[38] + " " + words[39], "dVtot [m3/ha]");
    // Every line ends its columns where the heading ends them.
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), lines[0].size()) << line;
    std::istringstream first(lines[1]);
    std::string age, hd1;
    first >> age >> hd1;
    EXPECT_EQ(age, "20");
    EXPECT_EQ(hd1, "7.9"); // 7.9143704843671232 with one decimal
    EXPECT_NE(lines[3].find("14.25"), std::string::npos) << "the entered G3 at 22";
    // At 20 the stand is below its target: a thinning of nothing, whose
    // relative spacing cannot be computed; 21 has no thinning at all.
    EXPECT_NE(lines[1].find(" 0.00 "), std::string::npos);
    EXPECT_NE(lines[1].find(" N.A. "), std::string::npos);
    EXPECT_EQ(lines[2].find("N.A."), std::string::npos);
    const std::size_t g2End = lines[0].find("G2 [m2/ha]") + 10;
    EXPECT_EQ(lines[2].substr(g2End - 4, 4), "    ") << "no thinning, no G2";
    EXPECT_EQ(lines[1].substr(g2End - 4, 4), "0.00");
}

TEST_F(ZelvoProjectTest, MissingParameterFile) {
    std::remove((dir + "/ZelvoPar.drc").c_str());
    const Outcome run = Project("");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "   The parameter file ZelvoPar.drc was not found!   \r\n"
                       "   The program execution terminates.   \n");
}

} // namespace
