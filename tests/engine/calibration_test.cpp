// The shipped parameter file against the reference yield tables: a change of
// the engine's equations or of the file that spoils the calibration fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/test_support.h"
#include "tools/build_parfile_goals.h"

namespace zelvo {
namespace {

using namespace calib;

// Limits per species (fractions) of the reference runs: dominant height
// within 8% at any age and 3% on average (the spruces 21% / 18% and 6%),
// largest mean annual increment within 5% of the yield class (Sitka spruce
// 13%), stem number and diameter within 15% on average (site classes 1-3),
// and at least 60 stems per ha in every user table; the fit report lists the
// figures per site class. Norway spruce's increment misses its yield class by
// up to 12.2% (site classes 1 and 4): the growth rows reach 7% only by
// letting the reference stand's stem numbers drift (112% off on site class
// 1), and its site class 1 heights stay 5-9% low, because one height shape
// cannot follow both families of its reference heights.
struct Limits {
    double hdMax;    // any age, any site class
    double hdMean;   // averaged over ages and site classes
    double mai;      // largest mean annual increment against the yield class
    double stems;    // mean stem-number and diameter error, site classes 1-3
    double minStems; // per ha, any standard regime
};
constexpr Limits LimitsOf[NumSpecies] = {
    {0.08, 0.03, 0.05, 0.15, 60}, // beech
    {0.08, 0.03, 0.05, 0.15, 60}, // oak
    {0.08, 0.03, 0.05, 0.15, 60}, // ash
    {0.21, 0.06, 0.13, 0.15, 60}, // Norway spruce
    {0.18, 0.06, 0.13, 0.15, 60}, // Sitka spruce
    {0.08, 0.03, 0.05, 0.15, 60}, // Douglas fir
    {0.08, 0.03, 0.05, 0.15, 60}, // silver fir
};

// Limits of the paths a user takes (fractions) on the goals' grid (whole
// metres every 5 years, site classes 0.5 to the species' highest) and on the
// coarse grid (even metres every 10 years, site classes 0.5-4 for every
// species): (a) the table's dominant height at the entered age against the
// entered height, worst and median; (b) the site-class table's height at 50
// years against the site index, and the same for the fixed-a0 table (c);
// the site-index curve's worst error relative to its limit (5%, Norway
// spruce's classes above 4: 10%). They are the floors (FloorsOf) except
// where the fit stops short of them:
// - Sitka spruce's entered heights miss by up to 9.9% (floor 9%): its
//   reference heights of good and poor site classes differ most in shape,
//   and the a0 range caps the level of its height growth; the rest would
//   take dominant trees 2.5 m above the mean tree, or reference-run heights
//   off by 20% (limit 18%).
// - On the goals' grid beech's site class 5 (beyond the coarse grid) misses
//   its site index by up to 5.5% (floor 5%), for the same reasons.
// - The coarse grid holds silver fir's site classes 3-4, beyond its
//   reference table (highest class 3): 4.9% (a), 6.5% (b, c).
// - One site-index curve cannot follow both families of Norway spruce's
//   reference heights; it misses by at most 2.2 times the limits.
struct PathLimits {
    double pointWorst, pointMedian; // (a)
    double siteIndex;               // (b) and (c)
    double curve;                   // site-index curve error relative to its limit
};
constexpr PathLimits GoalGridLimits[NumSpecies] = {
    {0.06, 0.025, 0.055, 1.0}, // beech
    {0.04, 0.025, 0.05, 1.0},  // oak
    {0.04, 0.025, 0.04, 1.0},  // ash
    {0.13, 0.065, 0.10, 2.25}, // Norway spruce
    {0.10, 0.06, 0.08, 1.0},   // Sitka spruce
    {0.02, 0.01, 0.02, 1.0},   // Douglas fir
    {0.02, 0.015, 0.02, 1.0},  // silver fir
};
constexpr PathLimits CoarseGridLimits[NumSpecies] = {
    {0.06, 0.025, 0.05, 1.0},  // beech
    {0.04, 0.025, 0.05, 1.0},  // oak
    {0.04, 0.025, 0.04, 1.0},  // ash
    {0.13, 0.065, 0.10, 2.25}, // Norway spruce
    {0.10, 0.06, 0.08, 1.0},   // Sitka spruce
    {0.02, 0.01, 0.02, 1.0},   // Douglas fir
    {0.055, 0.015, 0.07, 1.4}, // silver fir, site classes 3-4 beyond its table
};

struct GridCase {
    const char* name;
    const PathGrid& grid;
    const PathLimits* limits;
};
const GridCase Grids[] = {{"goals' grid", GoalGrid, GoalGridLimits},
                          {"coarse grid", CoarseGrid, CoarseGridLimits}};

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
        for (double si = 2.0; si <= sc.siUpper; si += 0.25) {
            const double a0 = A0FromSiteIndex(s, si);
            if (!(a0 > sc.a0Lower + 1e-9 && a0 < sc.a0Upper - 1e-9)) continue;
            ++inside;
            // The a0 search stops when both ends of its bracket fit equally
            // well, up to half a bracket from the best a0.
            EXPECT_NEAR(SiteIndexFromA0(s, a0), si, 0.05) << "species " << s << " a0 " << a0;
        }
        EXPECT_GT(inside, 20) << "species " << s;
    }
}

// (a) A dominant height entered at an age comes back in the table at that
// age, for every standard regime.
TEST_F(Calibration, TheTablePassesThroughTheEnteredHeight) {
    for (const GridCase& g : Grids)
        for (int s = 0; s < NumSpecies; ++s) {
            SCOPED_TRACE(testing::Message() << g.name << ", species " << s);
            const PointFigures f = MeasurePoints(s, g.grid);
            EXPECT_GT(f.all.count, 3 * (g.grid.ageStep == 5 ? 90 : 25));
            EXPECT_LE(f.all.worst, g.limits[s].pointWorst)
                << f.worstPoint.height << " m at " << f.worstPoint.age << " years, regime "
                << f.worstRegime;
            EXPECT_LE(f.all.median, g.limits[s].pointMedian);
        }
}

// The program's typical run: beech, 20 m dominant height at 40 years, light
// thinning; the table shows that height at 40 years within 1%.
TEST_F(Calibration, TheTypicalRunShowsTheEnteredHeight) {
    const double h = 20.0;
    const SitePoint p{h, 40, SiteClassFromHeight(0, 40, MeanHeightFromDom(0, h)),
                      DomHeightAtAge(0, h, 40, 50)};
    for (int regime = 0; regime < 3; ++regime)
        EXPECT_LE(std::fabs(PointError(0, p, regime)), 0.01) << "regime " << regime;
}

// (b) The site index is the height at 50 years: the site-class table grows
// to it, and the site-index curve takes a point of a reference height curve
// to that curve's height at 50.
TEST_F(Calibration, TheSiteIndexIsTheHeightAtFifty) {
    for (const GridCase& g : Grids)
        for (int s = 0; s < NumSpecies; ++s) {
            SCOPED_TRACE(testing::Message() << g.name << ", species " << s);
            const SiteIndexFigures f = MeasureSiteIndex(s, g.grid);
            EXPECT_LE(f.table.worst, g.limits[s].siteIndex);
            EXPECT_LE(f.curve, g.limits[s].curve)
                << "site class " << f.curveClass << " misses by " << f.curveErr;
        }
}

// (c) The a0 of every site class lies strictly inside the species' search
// range and leads back to its site index, and a table grown with that a0
// reaches the site index at 50 years.
TEST_F(Calibration, A0StaysInsideItsRangeAndLeadsBack) {
    for (const GridCase& g : Grids)
        for (int s = 0; s < NumSpecies; ++s) {
            SCOPED_TRACE(testing::Message() << g.name << ", species " << s);
            const A0Figures f = MeasureA0(s, g.grid);
            EXPECT_TRUE(f.inside) << "a0 " << f.lowestA0 << "-" << f.highestA0;
            EXPECT_LE(f.roundTrip, 0.05);
            EXPECT_LE(f.table.worst, g.limits[s].siteIndex);
        }
}

// The paths that grow with a0 (inventories, soil, a fixed a0) grow basal
// area and lose stems as the site-index path does at the site index whose
// a0 they use.
TEST_F(Calibration, TheA0RowsGrowAsTheSiteIndexRows) {
    for (int s = 0; s < NumSpecies; ++s)
        for (double cls = 1.0; cls <= BoundClass(s); cls += 1.0) {
            SCOPED_TRACE(testing::Message() << "species " << s << " site class " << cls);
            const double si = SiteIndexOfClass(s, cls);
            const double a0 = A0FromSiteIndex(s, si);
            for (const double g : {10.0, 30.0})
                for (const double hd : {8.0, 25.0})
                    EXPECT_TRUE(test::NearRel(BasalAreaIncrementA0(s, g, hd, a0),
                                              BasalAreaIncrementSI(s, g, hd, si), 0.005));
            EXPECT_EQ(MortalityA0(s, 1500.0, 18.0), MortalitySI(s, 1500.0, 18.0));
        }
}

// Row 5 is an assumption within what foresters measure, not fitted to data:
// the dominant trees stand 1 to 2.2 m above the mean tree in a young stand
// (mean height 3 m) and 1 to 3.4 m in an old one (35 m).
TEST_F(Calibration, DominantTreesStandAboveTheMeanTree) {
    for (int s = 0; s < NumSpecies; ++s) {
        SCOPED_TRACE(testing::Message() << "species " << s);
        const double young = DomHeightFromMean(s, 3.0) - 3.0;
        const double old = DomHeightFromMean(s, 35.0) - 35.0;
        EXPECT_GE(young, 1.0);
        EXPECT_LE(young, 2.2);
        EXPECT_GE(old, 1.0);
        EXPECT_LE(old, 3.4);
    }
}

// A table that starts from a young, dense reference stand keeps its stems:
// no mortality above 1.5 times the reference table's own loss of stems in
// that year (2% per year where that is less).
TEST_F(Calibration, YoungStandsDoNotDieOffWithinAYear) {
    for (int s = 0; s < NumSpecies; ++s) {
        const MortalityFigures f = MeasureYoungMortality(s);
        EXPECT_LE(f.ratio, 1.0) << "species " << s << ": " << 100 * f.rate
                                << "% per year on site class " << f.siteClass << " at " << f.age
                                << " years";
    }
}

// (d) Total production hardly depends on the standard regime, and the
// reference stand keeps its stems while it gets there.
TEST_F(Calibration, ProductionHardlyDependsOnTheRegime) {
    for (int s = 0; s < NumSpecies; ++s) {
        SCOPED_TRACE(testing::Message() << "species " << s);
        const ProductionFigures f = MeasureProduction(s);
        EXPECT_GE(f.lowest, ProductionLow);
        EXPECT_LE(f.highest, ProductionHigh);
        EXPECT_LE(f.lightOverVeryHeavy, LightOverVeryHeavy);
        EXPECT_LE(f.heavierExcess, HeavierExcess);
        EXPECT_LE(f.stemsErr, StemsCheckLimit)
            << "site class " << f.stemsClass << " at " << f.stemsAge << " years";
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
                EXPECT_GE(u.minStems, LimitsOf[s].minStems);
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
