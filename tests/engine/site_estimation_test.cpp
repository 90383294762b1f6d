// The site estimate of every source: the expected site is built here from
// the single conversions, in the order the site-quality rules give them.
#include "engine/site_estimation.h"

#include "engine/beech_fixture.h"
#include "engine/site_functions.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Species code 0 throughout; SetUp installs its coefficients and its MaxSiteIndex entry, and all
// expected values here are computed for it.
constexpr int Beech = 0;

class SiteEstimationTest : public ::testing::Test {
  protected:
    // Global state is reset before the coefficients go in, so nothing from an earlier test leaks
    // into EstimateSite; the maximum site index of 30 is the fallback checked by
    // FailedSiteIndexUsesTheHighestOne.
    void SetUp() override {
        ResetModelState();
        test::SetBeechCoefficients();
        MaxSiteIndex[Beech] = 30;
    }
    // A site state no estimate produces, so that every changed field shows.
    static SiteState Before() { return {false, -1, -2, -3, -4, -5, -6, -7}; }
    // Only species and source are set; each test then fills just the fields its source reads.
    static SiteInputs Inputs(SiteSource source) {
        SiteInputs in;
        in.species = Beech;
        in.source = source;
        return in;
    }
};

// The expected site of a stand of height H (in the user's definition) at an age.
SiteState HeightAtAge(double H, int age, bool mean) {
    // Both heights are needed: the classes are read from the mean height, while the site index
    // projects the dominant height from the given age to age 50.
    SiteState s;
    s.useA0Model = false;
    s.siteAge = age;
    s.siteHeight = H;
    s.siteHD = mean ? DomHeightFromMean(Beech, H) : H;
    s.siteHg = mean ? H : MeanHeightFromDom(Beech, H);
    s.siteClass = SiteClassFromHeight(Beech, age, s.siteHg);
    s.yieldClass = YieldClassFromHeight(Beech, age, s.siteHg);
    s.siteIndex = DomHeightAtAge(Beech, s.siteHD, age, 50);
    return s;
}

// The expected site of a growth-rate parameter alone.
SiteState FromA0(double a0) {
    // Without a measured age the site index counts as the height at age 50, so siteAge is 50, site
    // and dominant height equal the index, and the yield class comes from the site class.
    SiteState s;
    s.useA0Model = true;
    s.siteIndex = SiteIndexFromA0(Beech, a0);
    s.siteAge = 50;
    s.siteHeight = s.siteHD = s.siteIndex;
    s.siteHg = MeanHeightFromDom(Beech, s.siteHD);
    s.siteClass = SiteClassFromHeight(Beech, 50, s.siteHg);
    s.yieldClass = YieldClassFromSiteClass(Beech, s.siteClass);
    return s;
}

// The expected site of the reference stand of a site class at an age.
SiteState ReferenceStand(double siteClass, int age) {
    // RefHeight gives a mean height, so the dominant height is derived from it; useA0Model and
    // yieldClass are left to the caller.
    SiteState s;
    s.siteClass = siteClass;
    s.siteAge = age;
    s.siteHeight = s.siteHg = RefHeight(Beech, siteClass, age);
    s.siteHD = DomHeightFromMean(Beech, s.siteHg);
    s.siteIndex = DomHeightAtAge(Beech, s.siteHD, age, 50);
    return s;
}

// Both height definitions run with 20 m at age 40, and in each run a0 is the one derived from the
// resulting site index.
TEST_F(SiteEstimationTest, HeightAtAgeInEitherDefinition) {
    for (bool mean : {false, true}) {
        SiteInputs in = Inputs(SiteSource::HeightAtAge);
        in.heightIsMean = mean;
        in.standHeight = 20;
        in.standAge = 40;
        in.siteClass = 5; // belongs to another source
        const SiteEstimate e = EstimateSite(in, Before());
        const SiteState expected = HeightAtAge(20, 40, mean);
        EXPECT_EQ(e.site, expected) << mean;
        EXPECT_GT(expected.siteIndex, 20) << "the stand grows on after age 40";
        EXPECT_EQ(e.a0, A0FromSiteIndex(Beech, expected.siteIndex));
        EXPECT_GT(e.a0, 0);
        EXPECT_FALSE(e.siteIndexFailed);
    }
}

TEST_F(SiteEstimationTest, SiteClassAndYieldClassGiveTheReferenceStand) {
    SiteInputs in = Inputs(SiteSource::SiteClass);
    in.siteClass = 1.5;
    in.standAge = 60;
    SiteEstimate e = EstimateSite(in, Before());
    SiteState expected = ReferenceStand(1.5, 60);
    expected.yieldClass = YieldClassFromHeight(Beech, 60, expected.siteHg);
    EXPECT_EQ(e.site, expected);
    EXPECT_EQ(e.a0, A0FromSiteIndex(Beech, expected.siteIndex));

    // The yield class source reuses the same inputs: yield class 10 is turned into a site class
    // first, then the reference stand is built at age 50.
    in.source = SiteSource::YieldClass;
    in.yieldClass = 10;
    in.standAge = 50;
    e = EstimateSite(in, Before());
    expected = ReferenceStand(SiteClassFromYieldClass(Beech, 10), 50);
    expected.yieldClass = 10; // the typed yield class stays
    EXPECT_EQ(e.site, expected);
    EXPECT_EQ(e.a0, A0FromSiteIndex(Beech, expected.siteIndex));
}

TEST_F(SiteEstimationTest, NoSourceIsSiteClassTwoAtAgeTwenty) {
    const SiteEstimate e = EstimateSite(Inputs(SiteSource::None), Before());
    SiteState expected = ReferenceStand(2.0, 20);
    expected.yieldClass = YieldClassFromHeight(Beech, 20, expected.siteHg);
    EXPECT_EQ(e.site, expected);
    EXPECT_EQ(e.a0, A0FromSiteIndex(Beech, expected.siteIndex));
}

TEST_F(SiteEstimationTest, FixedA0ReplacesEverySource) {
    // A user a0 of 0.025 overrides no source, a height source and the soil source alike.
    for (SiteSource source : {SiteSource::None, SiteSource::HeightAtAge, SiteSource::Soil}) {
        SiteInputs in = Inputs(source);
        in.useUserA0 = true;
        in.a0User = 0.025;
        const SiteEstimate e = EstimateSite(in, Before());
        EXPECT_EQ(e.a0, 0.025);
        EXPECT_EQ(e.site, FromA0(0.025));
    }
}

TEST_F(SiteEstimationTest, SoilGivesA0OnlyWhenValid) {
    SiteInputs in = Inputs(SiteSource::Soil);
    in.soilValid = true;
    in.coarseSand = 10;
    const double a0 = 0.3 * std::pow(11.0, -0.05); // p71 (CS + 1)^p72 of the fixture
    SiteEstimate e = EstimateSite(in, Before());
    // The a0 comes from a power, so it is compared with a relative tolerance.
    EXPECT_TRUE(test::NearRel(e.a0, a0, 1e-15));
    EXPECT_EQ(e.site, FromA0(e.a0));

    in.soilValid = false;
    e = EstimateSite(in, Before());
    EXPECT_EQ(e.a0, 0);
    // Invalid soil gives a0 of 0 and keeps the previous site, only switching useA0Model on.
    SiteState unchanged = Before();
    unchanged.useA0Model = true;
    EXPECT_EQ(e.site, unchanged);
}

TEST_F(SiteEstimationTest, InventoriesFitASeriesOrFallBackOnTheFirstRow) {
    SiteInputs in = Inputs(SiteSource::Inventories);
    // Ages 30, 35 and 40 with dominant heights 12, 13 and 14 m, and basal area before thinning
    // equal to after plus thinned, 18 + 2 = 20.
    for (int i = 0; i < 3; ++i) {
        InventoryRec& r = in.series.rec[i];
        r.age = 30 + 5 * i;
        r.HD = 12 + i;
        r.Hg = MeanHeightFromDom(Beech, r.HD);
        r.GAfter = 18;
        r.GThinned = 2;
        r.GBefore = 20;
    }
    in.seriesUsable = true;
    SiteEstimate e = EstimateSite(in, Before());
    EXPECT_EQ(e.a0, FitGrowthParameter(in.series, Beech));
    EXPECT_EQ(e.site, FromA0(e.a0));

    // Without a usable series, the first row (a mean height of 21 m at age 45) is handled like a
    // height-at-age source.
    in.seriesUsable = false;
    in.firstRowUsable = true;
    in.firstRowHeight = 21;
    in.firstRowAge = 45;
    in.heightIsMean = true;
    e = EstimateSite(in, Before());
    const SiteState expected = HeightAtAge(21, 45, true);
    EXPECT_EQ(e.site, expected);
    EXPECT_EQ(e.a0, A0FromSiteIndex(Beech, expected.siteIndex));

    // With neither usable, the outcome matches the invalid-soil case.
    in.firstRowUsable = false;
    e = EstimateSite(in, Before());
    EXPECT_EQ(e.a0, 0);
    SiteState unchanged = Before();
    unchanged.useA0Model = true;
    EXPECT_EQ(e.site, unchanged);
}

// A height that the site curve cannot take gives no site index: the
// species' highest one stands in, and the user is to be told.
TEST_F(SiteEstimationTest, FailedSiteIndexUsesTheHighestOne) {
    SiteInputs in = Inputs(SiteSource::HeightAtAge);
    // A height of -5 m cannot lie on the site curve, so the index falls back to the 30 m set in
    // SetUp.
    in.standHeight = -5;
    in.standAge = 40;
    const SiteEstimate e = EstimateSite(in, Before());
    EXPECT_TRUE(e.siteIndexFailed);
    EXPECT_EQ(e.site.siteIndex, 30);
    // The expected a0 depends on the reported site class: at -10 or above it is the a0 of site
    // index 30, below it 0.
    const double expected = e.site.siteClass >= -10 ? A0FromSiteIndex(Beech, 30) : 0;
    EXPECT_EQ(e.a0, expected);
}

TEST_F(SiteEstimationTest, UnknownSpeciesChangesNothing) {
    SiteInputs in = Inputs(SiteSource::HeightAtAge);
    // NumSpecies is one past the last species code; the state comes back untouched, with
    // useA0Model still false.
    in.species = NumSpecies;
    const SiteEstimate e = EstimateSite(in, Before());
    EXPECT_EQ(e.a0, 0);
    EXPECT_EQ(e.site, Before());
}

TEST_F(SiteEstimationTest, StoredStateIsReadBack) {
    const SiteState s = HeightAtAge(20, 40, false);
    // StoreSiteState writes global storage that CurrentSiteState reads back whole; the globals
    // SiteIndex and SiteHg hold the matching fields.
    StoreSiteState(s);
    EXPECT_EQ(CurrentSiteState(), s);
    EXPECT_EQ(SiteIndex, s.siteIndex);
    EXPECT_EQ(SiteHg, s.siteHg);
}

} // namespace
