// zelvo-project as a user runs it: in a directory with a parameter file,
// with NAME=VALUE arguments; output on stdout, errors on stderr.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/beech_fixture.h"
#include "engine/model_state.h"
#include "engine/test_support.h"

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
        const std::string command =
            "cd '" + dir + "' && '" ZELVO_PROJECT "' " + args + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir + "/out.txt"),
                ReadFile(dir + "/err.txt")};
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

TEST_F(ZelvoProjectTest, MissingParameterFile) {
    std::remove((dir + "/ZelvoPar.drc").c_str());
    const Outcome run = Project("");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "   The parameter file ZelvoPar.drc was not found!   \r\n"
                       "   The program execution terminates.   \n");
}

} // namespace
