// Site-quality conversions and the estimation of a0: expected values were
// computed independently in python3 (formulas and search algorithms
// re-implemented there) from the fixture coefficients below.
#include "engine/site_functions.h"

#include <cstring>

#include "engine/species_params.h"
#include "engine/test_support.h"

using namespace zelvo;
using zelvo::test::Coef;
using zelvo::test::NearRel;
using zelvo::test::UseCoefficients;

namespace {

// Beech: the a0 and site-index height increments share their shape (rows 1
// and 11), so the two equations agree exactly where a0 = 0.002 + 0.0008 SI.
const Coef kFixture[] = {
    {0, 1, 3, 0.9},     {0, 1, 4, -0.08},   {0, 1, 5, -0.005}, {0, 11, 1, 0.002},
    {0, 11, 2, 0.0008}, {0, 11, 3, 0.9},    {0, 11, 4, -0.08}, {0, 11, 5, -0.005},
    {0, 4, 1, 1.4},     {0, 4, 2, 3000.0},  {0, 4, 3, 20.0},   {0, 7, 1, 0.03},
    {0, 7, 2, -0.12},   {3, 1, 3, 1.1},     {3, 1, 4, -0.05},  {3, 1, 5, -0.01},
    {3, 11, 1, -0.001}, {3, 11, 2, 0.0004}, {3, 11, 3, 1.2},   {3, 11, 4, -0.06},
    {3, 11, 5, -0.008}, {3, 4, 1, 1.2},     {3, 4, 2, 1500.0}, {3, 4, 3, 25.0},
    {3, 7, 1, 0.012},   {3, 7, 2, -0.2},    {3, 2, 1, 0.5},    {3, 2, 2, 50},
    {3, 2, 3, 0.4},     {3, 2, 4, -0.02},   {3, 2, 5, -0.01},  {3, 2, 6, 1.3},
};

// Fixture for the tests that need kFixture; the TEST cases without it (SiteConstants, RefHeight,
// the secant solvers, SiteClassFromYieldClass) do not install these coefficients and cover species
// that kFixture has no rows for.
class SiteFunctions : public ::testing::Test {
  protected:
    void SetUp() override { UseCoefficients(kFixture); }
};

} // namespace

// Known codes give their own values; 7, -1 and 200 all share one default set in which a0Lower and
// siUpper are Undefined.
TEST(SiteConstants, PerSpeciesAndForUnknownCodes) {
    EXPECT_EQ(SiteConstantsOf(0).a0Lower, 0.006);
    EXPECT_EQ(SiteConstantsOf(0).gMax, 45);
    EXPECT_EQ(SiteConstantsOf(1).presetA0User, 0.99);
    EXPECT_EQ(SiteConstantsOf(3).a0Upper, 0.014);
    EXPECT_EQ(SiteConstantsOf(3).siteClassWarning, 7);
    EXPECT_EQ(SiteConstantsOf(4).siUpper, 32);
    EXPECT_EQ(SiteConstantsOf(5).hdMax, 40);
    EXPECT_EQ(SiteConstantsOf(6).defaultYieldClass, 16.2);
    for (int code : {7, -1, 200}) {
        const SiteConstants& k = SiteConstantsOf(code);
        EXPECT_EQ(k.a0Lower, Undefined);
        EXPECT_EQ(k.siUpper, Undefined);
        EXPECT_EQ(k.gMax, 55);
        EXPECT_EQ(k.hdMax, 35);
        EXPECT_EQ(k.presetA0User, 0.05);
        EXPECT_EQ(k.defaultYieldClass, 10.0);
        EXPECT_EQ(k.siteClassWarning, 4);
    }
}

// DomHeightAtAge(species, H1, t1, t2) projects a dominant height from age t1 to age t2; the cases
// go forward and backward (60 to 50) and match the python values to 1e-13.
TEST_F(SiteFunctions, DomHeightAtAgeFollowsTheSiteCurve) {
    struct Case {
        int species;
        double H1, t1, t2, H2;
    };
    const Case cases[] = {
        {0, 12.0, 25.0, 50.0, 19.290335438710276},
        {0, 30.0, 60.0, 50.0, 28.258232919218017},
        {3, 18.0, 40.0, 50.0, 20.292616096564647},
        {3, 9.0, 20.0, 70.0, 20.651065406374968},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearRel(DomHeightAtAge(c.species, c.H1, c.t1, c.t2), c.H2, 1e-13));
    // Equal ages give back the starting height up to rounding.
    EXPECT_TRUE(NearRel(DomHeightAtAge(0, 18.0, 40.0, 40.0), 18.0, 1e-14));

    // Undefined comes back for age 0, a negative target age, an Undefined height and species 7,
    // which has no rows in kFixture.
    EXPECT_EQ(DomHeightAtAge(0, 12.0, 0.0, 50.0), Undefined);
    EXPECT_EQ(DomHeightAtAge(0, 12.0, 25.0, -50.0), Undefined);
    EXPECT_EQ(DomHeightAtAge(0, Undefined, 25.0, 50.0), Undefined);
    EXPECT_EQ(DomHeightAtAge(7, 12.0, 25.0, 50.0), Undefined);
    SpecPar[0][4][2] = -3000.0; // root of a negative number
    EXPECT_EQ(DomHeightAtAge(0, 12.0, 25.0, 50.0), Undefined);
}

// By the fixture comment the two increments agree where a0 = 0.002 + 0.0008 SI; at SI 25 that is
// 0.022, so the mismatch there is exactly 0, while 0.02 leaves a small positive value.
TEST_F(SiteFunctions, IncrementMismatch) {
    EXPECT_TRUE(NearRel(IncrementMismatch(0, 0.02, 25.0), 2.4108969163662931e-05, 1e-12));
    EXPECT_TRUE(NearRel(IncrementMismatch(3, 0.007, 22.0), 0.00016084638478761017, 1e-12));
    EXPECT_EQ(IncrementMismatch(0, 0.022, 25.0), 0.0);
    EXPECT_EQ(IncrementMismatch(0, -0.02, 25.0), Undefined);
    EXPECT_EQ(IncrementMismatch(7, 0.02, 25.0), Undefined);
}

TEST_F(SiteFunctions, A0AndSiteIndexConvertIntoEachOther) {
    struct Case {
        int species;
        double SI, a0;
    };
    // Values of the same scan and bracket refinement run in python.
    const Case fromSI[] = {
        {0, 10.0, 0.010000127639670463},
        {0, 25.0, 0.022000405857467077},
        {0, 35.0, 0.030000080355682177},
        {3, 20.0, 0.0079871832835459698},
    };
    // Beech at SI 10 lands on 0.0100001, just off the 0.002 + 0.0008 × 10 = 0.010 where the
    // equations agree; the 1e-9 tolerance holds to the python run, not to that line.
    for (const Case& c : fromSI)
        EXPECT_TRUE(NearRel(A0FromSiteIndex(c.species, c.SI), c.a0, 1e-9)) << c.SI;
    const Case fromA0[] = {
        {0, 12.499838256618526, 0.012},
        {3, 19.983115005993259, 0.008},
    };
    for (const Case& c : fromA0)
        EXPECT_TRUE(NearRel(SiteIndexFromA0(c.species, c.a0), c.SI, 1e-9)) << c.a0;

    // Site indexes above 32 m, within the species' search range of 40 m.
    const Case goodSites[] = {
        {0, 35.600992234075726, 0.002 + 0.0008 * 35.6},
        {0, 38.300316765304274, 0.002 + 0.0008 * 38.3},
        {3, 34.188690018534075, 0.0145},
        {3, 37.46712856160319, 0.016},
    };
    // For beech, a0 = 0.002 + 0.0008 × 35.6 = 0.03048 returns 35.6010, so the search reaches past
    // 32 m while it stays below 40 m.
    for (const Case& c : goodSites)
        EXPECT_TRUE(NearRel(SiteIndexFromA0(c.species, c.a0), c.SI, 1e-9)) << c.a0;

    // Round trip where both equations agree exactly: a0 = 0.002 + 0.0008 SI.
    for (double SI : {10.0, 25.0, 35.0})
        EXPECT_TRUE(NearRel(A0FromSiteIndex(0, SI), 0.002 + 0.0008 * SI, 5e-5)) << SI;
    // The looser 5e-5 and 1e-4 tolerances allow for the resolution of the scan and refinement.
    EXPECT_TRUE(NearRel(SiteIndexFromA0(0, A0FromSiteIndex(0, 10.0)), 10.0, 1e-4));

    // A site index or a0 of zero, a negative a0, an Undefined input and the species codes 7 or -1
    // all give Undefined.
    EXPECT_EQ(A0FromSiteIndex(0, 0.0), Undefined);
    EXPECT_EQ(A0FromSiteIndex(0, Undefined), Undefined);
    EXPECT_EQ(A0FromSiteIndex(7, 20.0), Undefined);
    EXPECT_EQ(SiteIndexFromA0(0, 0.0), Undefined);
    EXPECT_EQ(SiteIndexFromA0(0, -0.01), Undefined);
    EXPECT_EQ(SiteIndexFromA0(-1, 0.02), Undefined);
}

// From the fixture's row 7, beech gives 0.03 (CS + 1)^-0.12, about 0.0225 at CS 10, and Norway
// spruce 0.012 (CS + 1)^-0.2, exactly 0.012 at CS 0.
TEST_F(SiteFunctions, A0FromSoil) {
    EXPECT_TRUE(NearRel(A0FromSoil(0, 10.0), 0.022498529441668049, 1e-14));
    EXPECT_TRUE(NearRel(A0FromSoil(3, 0.0), 0.012, 1e-14));
    EXPECT_TRUE(NearRel(A0FromSoil(3, 35.5), 0.0058441677473086585, 1e-14));
    EXPECT_EQ(A0FromSoil(3, -1.0), Undefined); // power of zero to a negative exponent
    // CS -2 makes the base -1, a real power of a negative number, which is also Undefined.
    EXPECT_EQ(A0FromSoil(3, -2.0), Undefined);
    EXPECT_EQ(A0FromSoil(7, 10.0), Undefined);
}

// Each case returns the first scan point, 0.0001: no records, a single record, or records whose
// basal areas are all -1.
TEST_F(SiteFunctions, FitGrowthParameterWithoutTwoInventoriesGivesTheFirstScanPoint) {
    InventorySeries none;
    EXPECT_EQ(FitGrowthParameter(none, 3), 0.0001);
    InventorySeries one;
    one.rec[0] = {30, -1.0, 10.0, 20.0, 2.0, 18.0};
    one.rec[2] = {40, -1.0, 14.0, 25.0, 2.0, 23.0}; // behind a gap: not used
    EXPECT_EQ(FitGrowthParameter(one, 3), 0.0001);
    // Nothing to compare with: the objective is the same everywhere.
    InventorySeries noBasalArea;
    noBasalArea.rec[0] = {30, -1.0, 10.0, -1.0, -1.0, -1.0};
    noBasalArea.rec[1] = {40, -1.0, 14.0, -1.0, -1.0, -1.0};
    EXPECT_EQ(FitGrowthParameter(noBasalArea, 3), 0.0001);
    // Species 7 gives Undefined rather than the scan point.
    EXPECT_EQ(FitGrowthParameter(none, 7), Undefined);
}

// Both series start from the same first inventory, and the widely separated a0 values 0.0085 and
// 0.12 check that the fit finds a low and a high a0 alike within 1e-6.
TEST_F(SiteFunctions, FitGrowthParameterRecoversTheA0OfASyntheticSeries) {
    struct Series {
        double a0;
        InventoryRec rec[4];
    };
    // Inventories projected in python from HD 8 m, G 14 m2/ha at age 25
    // with the fixture's Norway spruce coefficients and a known a0.
    const Series cases[] = {
        {0.0085,
         {{25, -1.0, 8.0, 14.0, 3.0, 11.0},
          {30, -1.0, 8.245087951283928, 19.61107039048209, 4.0, 15.61107039048209},
          {38, -1.0, 8.61925933141464, 29.513404987049913, 5.0, 24.513404987049913},
          {45, -1.0, 8.930005836082945, 36.22734553985717, 0.0, 36.22734553985717}}},
        {0.12,
         {{25, -1.0, 8.0, 14.0, 3.0, 11.0},
          {30, -1.0, 11.119693653619562, 64.43788617194852, 4.0, 60.43788617194852},
          {38, -1.0, 14.76901969673406, 105.30792747702472, 5.0, 100.30792747702472},
          {45, -1.0, 17.394134841471356, 123.06928845230102, 0.0, 123.06928845230102}}},
    };
    // In each record the last value equals the fourth minus the fifth, e.g. 19.611 − 4 = 15.611,
    // and the last inventory has nothing thinned.
    for (const Series& c : cases) {
        InventorySeries s;
        for (int i = 0; i < 4; ++i)
            s.rec[i] = c.rec[i];
        EXPECT_NEAR(FitGrowthParameter(s, 3), c.a0, 1e-6) << c.a0;
    }
}

// RefHeight(species, S, T) is the mean height of the reference stand of site class S at age T;
// without a fixture it covers all seven codes, and code 7 gives the same heights as code 0 in both
// cases checked.
TEST(RefHeight, MatchesIndependentValuesAcrossSpecies) {
    struct Case {
        int species;
        double S, T, Hg;
    };
    const Case cases[] = {
        {0, 1.0, 20.0, 7.8940864259862984},
        {0, 1.0, 60.0, 24.03460920961037},
        {0, 2.5, 20.0, 5.4578605344271764},
        {0, 2.5, 60.0, 18.9948059513824},
        {1, 1.0, 20.0, 7.9074280153089607},
        {1, 1.0, 60.0, 20.61786356911373},
        {1, 2.5, 20.0, 5.2101174818854066},
        {1, 2.5, 60.0, 16.02269339171891},
        {2, 1.0, 20.0, 14.506016981012726},
        {2, 1.0, 60.0, 27.320343090866245},
        {2, 2.5, 20.0, 10.382259906393143},
        {2, 2.5, 60.0, 21.873391632522875},
        {3, 1.0, 20.0, 9.6194418509023638},
        {3, 1.0, 60.0, 27.094051538296881},
        {3, 2.5, 20.0, 6.8087927621460231},
        {3, 2.5, 60.0, 22.305446944931997},
        {4, 1.0, 20.0, 9.7858287990596029},
        {4, 1.0, 60.0, 31.177801364441329},
        {4, 2.5, 20.0, 6.2475625109323198},
        {4, 2.5, 60.0, 24.703696898513556},
        {5, 1.0, 20.0, 14.237841522395074},
        {5, 1.0, 60.0, 35.811760992122629},
        {5, 2.5, 20.0, 11.227962821895211},
        {5, 2.5, 60.0, 30.971211968834858},
        {6, 1.0, 20.0, 8.7878639835414631},
        {6, 1.0, 60.0, 28.464533782658034},
        {6, 2.5, 20.0, 5.97195763228014},
        {6, 2.5, 60.0, 22.8259998445596},
        {7, 1.0, 20.0, 7.8940864259862984},
        {7, 2.5, 60.0, 18.9948059513824},
        {3, 3.22999, 50.0, 17.163811969326336}, // the two Norway spruce curves
        {3, 3.23, 50.0, 17.112789661697196},    // on either side of the switch
        {3, 6.0, 50.0, 8.4884664727743449},
        {0, 6.0, 50.0, 5.8266942912879962}, // no clamping of the site class
        {2, 0.5, 30.0, 20.812055858736407},
    };
    // At age 50, site class 3.22999 gives 17.164 m and 3.23 gives 17.113 m, so the Norway spruce
    // height drops at the switch.
    for (const Case& c : cases)
        EXPECT_TRUE(NearRel(RefHeight(c.species, c.S, c.T), c.Hg, 1e-13))
            << c.species << " " << c.S << " " << c.T;
    EXPECT_EQ(RefHeight(0, 2.0, -5.0), Undefined); // real power of a negative number
    EXPECT_EQ(RefHeight(0, Undefined, 50.0), Undefined);
}

// AgeAtRefHeight inverts RefHeight in age; each age found is fed back into RefHeight, which must
// return the target height within 1e-11, checking the solver apart from the python values.
TEST(SecantSolvers, AgeAtRefHeight) {
    struct Case {
        int species;
        double S, H, age;
    };
    const Case cases[] = {
        {0, 2.0, 2.0, 5.827689832935472},   {3, 1.5, 20.0, 43.504363209937317},
        {5, 3.0, 25.0, 47.250158134506847}, {6, 1.0, 10.0, 22.061419418232994},
        {1, 2.0, 2.0, 10.800160683746828},  {3, 3.23, 2.0, 14.194926061279631},
    };
    for (const Case& c : cases) {
        const double t = AgeAtRefHeight(c.species, c.S, c.H);
        EXPECT_TRUE(NearRel(t, c.age, 1e-10)) << c.species;
        EXPECT_NEAR(RefHeight(c.species, c.S, t), c.H, 1e-11);
    }
    EXPECT_EQ(AgeAtRefHeight(0, 2.0, 60.0), Undefined); // beyond the curve's asymptote
    EXPECT_EQ(AgeAtRefHeight(0, 2.0, Undefined), Undefined);
}

// SiteClassFromHeight inverts RefHeight in site class; tall stands give negative classes such as
// -4.90, and a height of -50 m is not rejected but gives 18.48.
TEST(SecantSolvers, SiteClassFromHeight) {
    struct Case {
        int species;
        double T, Hg, S;
    };
    const Case cases[] = {
        {0, 50.0, 20.0, 1.2608495496450067},  {3, 40.0, 15.0, 2.782452172279283},
        {6, 60.0, 22.0, 2.7257072072096644},  {2, 30.0, 12.0, 3.3020424715874843},
        {4, 25.0, 30.0, -4.8965779185791689}, {0, 50.0, -50.0, 18.477169218928012},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearRel(SiteClassFromHeight(c.species, c.T, c.Hg), c.S, 1e-10)) << c.species;
    // A height inside the gap between the two Norway spruce curves has no
    // site class: the iteration runs out.
    EXPECT_EQ(SiteClassFromHeight(3, 50.0, 17.14), Undefined);
    EXPECT_EQ(SiteClassFromHeight(0, 50.0, 200.0), Undefined); // a fault on the way
    EXPECT_EQ(SiteClassFromHeight(0, 50.0, Undefined), Undefined);
}

// The conversion is checked to 1e-14 across all seven codes, code 7 again matching code 0; the
// site class falls as the yield class rises.
TEST(SiteClassFromYieldClass, PerSpecies) {
    struct Case {
        int species;
        double Y, S;
    };
    const Case cases[] = {
        {0, 6.0, 3.5665313333333333},
        {0, 14.0, -0.41921742857142869},
        {1, 6.0, 2.4017999999999997},
        {1, 14.0, -3.3437999999999999},
        {2, 6.0, 2.0827499999999999},
        {2, 14.0, -2.2324957142857143},
        {3, 6.0, 11.229975499999998},
        {3, 14.0, 2.6912358571428574},
        {4, 6.0, 4.3991305000000001},
        {4, 14.0, 2.4297610714285716},
        {5, 6.0, 7.3535419999999991},
        {5, 14.0, 4.4559019999999991},
        {6, 6.0, 7.9970448333333337},
        {6, 14.0, 2.6286746428571428},
        {7, 6.0, 3.5665313333333333},
        {7, 14.0, -0.41921742857142869},
        {3, 12.2563646069316, 3.2299600415668968}, // upper branch from here on
        {3, 12.2563, 3.2300310659334386},
        {0, 0.0, 5891.4199228559992}, // at most 0.001 is taken as 0.001
        {0, -3.0, 5891.4199228559992},
        {5, -1.0, 9.5264097949999993},
    };
    // The two spruce cases straddle the switch: yield class 12.2563646 gives a site class just
    // below 3.23, 12.2563 just above.
    for (const Case& c : cases)
        EXPECT_TRUE(NearRel(SiteClassFromYieldClass(c.species, c.Y), c.S, 1e-14))
            << c.species << " " << c.Y;
    EXPECT_EQ(SiteClassFromYieldClass(0, Undefined), Undefined);
}

// YieldClassFromSiteClass inverts the previous conversion, so each result is fed back through
// SiteClassFromYieldClass and must return S within 1e-11.
TEST(SecantSolvers, YieldClassFromSiteClassAndHeight) {
    struct Case {
        int species;
        double S, Y;
    };
    const Case cases[] = {
        {0, 2.0, 8.9104457118466662}, {3, 1.5, 18.129499854227657}, {1, 2.0, 6.5080468491187808},
        {6, 1.0, 21.171074098134085}, {2, 3.0, 4.8543226148106848}, {4, 2.5, 13.616485546999861},
        {5, 2.0, 20.78041992794136},  {3, 4.0, 11.138464558096475},
    };
    for (const Case& c : cases) {
        const double y = YieldClassFromSiteClass(c.species, c.S);
        EXPECT_TRUE(NearRel(y, c.Y, 1e-10)) << c.species;
        EXPECT_NEAR(SiteClassFromYieldClass(c.species, y), c.S, 1e-11);
    }
    // Above the largest site class the formula reaches: the secant falls
    // onto the flat part below 0.001 and has no slope.
    EXPECT_EQ(YieldClassFromSiteClass(0, 6000.0), Undefined);
    EXPECT_EQ(YieldClassFromSiteClass(0, Undefined), Undefined);

    // YieldClassFromHeight goes through the site class, so a height in the Norway spruce gap,
    // 17.14 m at age 50, gives Undefined here too.
    EXPECT_TRUE(NearRel(YieldClassFromHeight(0, 50.0, 20.0), 10.414074765409685, 1e-10));
    EXPECT_TRUE(NearRel(YieldClassFromHeight(3, 40.0, 15.0), 13.698265226975078, 1e-10));
    EXPECT_EQ(YieldClassFromHeight(3, 50.0, 17.14), Undefined);
}
