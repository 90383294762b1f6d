// The shipped parameter file against the reference yield tables: a change of
// the engine's equations or of the file that spoils the calibration fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/test_support.h"
#include "tools/build_parfile_runs.h"

namespace zelvo {
namespace {

using namespace calib;

// Limits per species (fractions). The calibration aims at dominant height
// within 8% at any age and 3% on average (the spruces 21% / 18% and 6%),
// largest mean annual increment within 5% of the yield class (Norway spruce
// 7%, Sitka spruce 13%), stem number and diameter within 15% on average, and
// the heavy regime's increment within 25% of the yield class; the fit report
// lists the figures per site class.
struct Limits {
    double hdMax;    // any age, any site class
    double hdMean;   // averaged over ages and site classes
    double mai;      // largest mean annual increment against the yield class
    double stems;    // mean stem-number and diameter error, site classes 1-3
    double heavyMai; // heavy regime's largest mean increment against the yield class
    double minStems; // per ha, any standard regime
};
constexpr Limits LimitsOf[NumSpecies] = {
    {0.08, 0.03, 0.05, 0.15, 0.25, 50}, // beech
    {0.08, 0.03, 0.05, 0.15, 0.25, 50}, // oak
    {0.08, 0.03, 0.05, 0.15, 0.25, 50}, // ash
    {0.21, 0.06, 0.07, 0.15, 0.25, 50}, // Norway spruce
    {0.18, 0.06, 0.13, 0.15, 0.25, 50}, // Sitka spruce
    {0.08, 0.03, 0.05, 0.15, 0.25, 50}, // Douglas fir
    {0.08, 0.03, 0.05, 0.15, 0.25, 50}, // silver fir
};

class Calibration : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        bool ok = false;
        std::string message;
        LoadSpeciesParameters(ok, message, true, test::DataDir() + "/" + ParameterFileName);
        loaded_ = ok;
    }
    void SetUp() override { ASSERT_TRUE(loaded_) << "cannot read the shipped parameter file"; }
    static bool loaded_;
};
bool Calibration::loaded_ = false;

TEST_F(Calibration, EverySpeciesIsListedWithItsNames) {
    const char* english[NumSpecies] = {"Beech",        "Oak",         "Ash",       "Norway spruce",
                                       "Sitka spruce", "Douglas fir", "Silver fir"};
    for (int s = 0; s < NumSpecies; ++s) {
        EXPECT_TRUE(SpecTable[s].loaded) << s;
        EXPECT_EQ(SpecTable[s].englishName, english[s]);
    }
    EXPECT_EQ(SpecTable[0].danishName, "Bøg");
    EXPECT_EQ(SpecTable[6].danishName, "Ædelgran");
    EXPECT_EQ(SpecTable[5].scientificName, "Pseudotsuga menziesii");
}

TEST_F(Calibration, ReferenceRunsFollowTheYieldTables) {
    for (int s = 0; s < NumSpecies; ++s) {
        const Limits& lim = LimitsOf[s];
        double hdMean = 0;
        int classes = 0;
        for (double cls = 1.0; cls <= HighestClass(s); cls += 1.0) {
            SCOPED_TRACE(testing::Message() << "species " << s << " site class " << cls);
            ReferenceRun(s, cls);
            const RunFigures f = MeasureReferenceRun(s, cls);
            EXPECT_TRUE(f.finite);
            EXPECT_LE(f.hdMaxErr, lim.hdMax);
            hdMean += f.hdMeanErr;
            ++classes;
            EXPECT_LE(std::fabs(f.maiErr), lim.mai)
                << "max MAI " << f.maxMai << " yield class " << f.yieldClass;
            if (cls <= 3.0) {
                EXPECT_GT(f.nCount, 0);
                EXPECT_LE(f.nMeanErr, lim.stems);
                EXPECT_LE(f.dMeanErr, lim.stems);
            }
        }
        EXPECT_LE(hdMean / classes, lim.hdMean) << "species " << s;
    }
}

TEST_F(Calibration, SiteIndexSurvivesTheRoundTripThroughA0) {
    for (int s = 0; s < NumSpecies; ++s) {
        const SiteConstants& sc = SiteConstantsOf(s);
        int inside = 0;
        // SiteIndexFromA0 scans site indices up to 32 m.
        for (double si = 2.0; si <= 32.0; si += 0.25) {
            const double a0 = A0FromSiteIndex(s, si);
            if (!(a0 > sc.a0Lower + 1e-9 && a0 < sc.a0Upper - 1e-9)) continue;
            ++inside;
            EXPECT_NEAR(SiteIndexFromA0(s, a0), si, 0.01) << "species " << s << " a0 " << a0;
        }
        EXPECT_GT(inside, 20) << "species " << s;
    }
}

TEST_F(Calibration, RealisticSitesHaveTheirA0InsideTheSearchRange) {
    for (int s = 0; s < NumSpecies; ++s) {
        const SiteConstants& sc = SiteConstantsOf(s);
        for (double cls = 1.0; cls <= HighestClass(s); cls += 0.5) {
            const double a0 = A0FromSiteIndex(s, SiteIndexOfClass(s, cls));
            EXPECT_GT(a0, sc.a0Lower) << "species " << s << " class " << cls;
            EXPECT_LT(a0, sc.a0Upper) << "species " << s << " class " << cls;
        }
    }
}

TEST_F(Calibration, BasalAreaGrowsDownToHalfThePoorestSiteIndex) {
    for (int s = 0; s < NumSpecies; ++s) {
        const double poorest = SiteIndexOfClass(s, SiteClassBounds(s).highest);
        EXPECT_GT(BasalAreaIncrementSI(s, 20.0, 10.0, 0.5 * poorest), 0.0) << "species " << s;
        EXPECT_GT(BasalAreaIncrementSI(s, 30.0, 25.0, 0.5 * poorest), 0.0) << "species " << s;
    }
}

TEST_F(Calibration, UserTablesWithTheStandardRegimesStayPlausible) {
    for (int s = 0; s < NumSpecies; ++s) {
        for (double cls = 1.0; cls <= HighestClass(s); cls += 1.0) {
            for (int regime = 0; regime < 3; ++regime) {
                SCOPED_TRACE(testing::Message()
                             << "species " << s << " class " << cls << " regime " << regime);
                const UserTableFigures u = UserTable(s, cls, regime);
                EXPECT_TRUE(u.finite);
                EXPECT_TRUE(u.volumesInRange);
                EXPECT_GT(u.minStems, LimitsOf[s].minStems);
                if (regime == 1) {
                    const double yc = YieldClassFromSiteClass(s, cls);
                    EXPECT_LE(std::fabs(u.maxMai / yc - 1.0), LimitsOf[s].heavyMai)
                        << "max MAI " << u.maxMai << " yield class " << yc;
                }
            }
        }
    }
}

// A user who empties the thinning list gets a stand the fit never saw; its
// table must still be computable to 120 years.
TEST_F(Calibration, UnthinnedTablesCanBeComputed) {
    for (int s = 0; s < NumSpecies; ++s) {
        for (double cls = 1.0; cls <= HighestClass(s); cls += 1.0) {
            const UnthinnedFigures u = UnthinnedTable(s, cls);
            EXPECT_TRUE(u.finite) << "species " << s << " class " << cls;
            EXPECT_GT(u.n, 50) << "species " << s << " class " << cls;
        }
    }
}

} // namespace
} // namespace zelvo
