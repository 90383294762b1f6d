// site-check as a user runs it: in a directory with a parameter file. The
// expected numbers were computed in python3 from the coefficients below
// (site-index curve, reference mean heights, the secant inversions and a
// year-by-year height integration re-implemented there).
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/beech_fixture.h"
#include "engine/model_state.h"
#include "engine/test_support.h"

namespace {

using zelvo::test::NearRel;

using Outcome = zelvo::test::ToolRun;

// The settings line: NAME=VALUE pairs after "zelvo-project settings:".
std::map<std::string, double> Settings(const std::string& out) {
    std::map<std::string, double> values;
    const std::size_t at = out.find("zelvo-project settings:");
    if (at == std::string::npos) return values;
    std::istringstream in(out.substr(at + 23, out.find('\n', at) - at - 23));
    for (std::string pair; in >> pair;) {
        const std::size_t eq = pair.find('=');
        values[pair.substr(0, eq)] = std::stod(pair.substr(eq + 1));
    }
    return values;
}

// The dominant height printed after "HD1 at N years: ".
double TableHeight(const std::string& out) {
    const std::size_t at = out.find("years: ", out.find("HD1 at "));
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 7));
}

class SiteCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = zelvo::test::MakeTempDir();
        std::vector<zelvo::ParRecord> records = zelvo::test::BeechRecords();
        // Later records overwrite earlier ones: a thinning leaves the
        // dominant height as it is, height growth does not depend on
        // density, and a0 = -0.01 + 0.002 SI lies inside beech's a0 range.
        const double rows[][3] = {{6, 1, 0.0},  {6, 2, 0.0},    {1, 5, 0.0},
                                  {11, 5, 0.0}, {11, 1, -0.01}, {11, 2, 0.002}};
        for (const auto& r : rows)
            records.push_back({0, int(r[0]), int(r[1]), r[2], "Bøg", "Beech", "Fagus sylvatica"});
        ASSERT_TRUE(zelvo::WriteParameterFile(dir + "/ZelvoPar.drc", records));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    Outcome Check(const std::string& args) const {
        return zelvo::test::RunTool(dir, SITE_CHECK, args);
    }
    std::string dir;
};

TEST_F(SiteCheckTest, PrintsTheSiteAndTheTableHeightOfAnEnteredHeight) {
    struct Case {
        const char* args;
        double siteIndex, siteClass, yieldClass, a0; // a0 < 0: outside the search range
        int start;
        double height;
    };
    const Case cases[] = {
        {"0 20 40", 22.495289893420694, 0.64698605449377522, 11.702504174394596,
         0.034990579786841385, 20, 11.473795123395609},
        {"beech 9 40 heavy", 10.791268269784164, 4.6062785689784294, 4.4027685393634917,
         0.011582536539568327, 20, 4.8162841813364681},
        {"Beech 14 35 very-heavy", 17.655973014594647, 2.0412426766849969, 8.8284475289967332,
         0.025311946029189292, 20, 8.5117802802752767},
        // A poor site: the table starts once the reference stand is 2 m high.
        {"0 6 60", 5.0142930018775056, 7.0678540776172483, 2.0945528561825539, -1, 34,
         3.5981386899406163},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = Check(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::map<std::string, double> v = Settings(run.out);
        EXPECT_EQ(v["CurSpecies"], 0);
        EXPECT_TRUE(NearRel(v["SiteIndex"], c.siteIndex, 1e-5));
        EXPECT_TRUE(NearRel(v["SiteClass"], c.siteClass, 1e-5));
        EXPECT_TRUE(NearRel(v["YieldClass"], c.yieldClass, 1e-5));
        if (c.a0 > 0) {
            EXPECT_TRUE(NearRel(v["A0Estimated"], c.a0, 1e-4));
        }
        EXPECT_EQ(v["TableStartAge"], c.start);
        EXPECT_NEAR(TableHeight(run.out), c.height, 0.005);
    }
    EXPECT_NE(Check("0 20 40").out.find("light thinning (35 m2/ha)"), std::string::npos);
    EXPECT_NE(Check("0 20 40 very-heavy").out.find("very heavy thinning (15 m2/ha)"),
              std::string::npos);
}

TEST_F(SiteCheckTest, RefusesBadArgumentsWithUsage) {
    for (const char* args : {"", "0 20", "0 20 40 light x", "7 20 40", "pine 20 40", "0 x 40",
                             "0 -3 40", "0 20 40.5", "0 20 0", "0 20 251", "0 20 40 medium"}) {
        SCOPED_TRACE(args);
        const Outcome run = Check(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: site-check SPECIES HEIGHT AGE [REGIME]"), std::string::npos);
    }
}

TEST_F(SiteCheckTest, NamesAMissingParameterFileOrSpecies) {
    Outcome run = Check("3 20 40");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not in ZelvoPar.drc"), std::string::npos);
    std::filesystem::remove(dir + "/ZelvoPar.drc");
    run = Check("0 20 40");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("ZelvoPar.drc was not found"), std::string::npos);
}

// A stand too poor for its table to reach the entered age: the site is
// printed, the table height is not, and the status says so.
TEST_F(SiteCheckTest, SaysWhenNoTableReachesTheAge) {
    const Outcome run = Check("0 3 30");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("no table reaches 30 years"), std::string::npos);
    EXPECT_EQ(run.out.find("HD1 at"), std::string::npos);
}

} // namespace
