// Growth equations: expected values were computed independently in python3
// from the published formulas and the fixture coefficients below.
#include "engine/growth.h"

#include <cstring>

#include "engine/species_params.h"
#include "engine/test_support.h"

using namespace zelvo;
using zelvo::test::Coef;
using zelvo::test::NearRel;
using zelvo::test::UseCoefficients;

namespace {

// Three species with distinct coefficients, so that a wrong row, column or
// species index shows up as a wrong value.
const Coef kFixture[] = {
    {0, 1, 3, 0.9},     {0, 1, 4, -0.08},   {0, 1, 5, -0.005},  {0, 2, 1, 0.2},
    {0, 2, 2, 20},      {0, 2, 3, 0.6},     {0, 2, 4, -0.03},   {0, 2, 5, -0.02},
    {0, 2, 6, 1.1},     {0, 3, 1, 0.5},     {0, 3, 2, 1.2},     {0, 3, 3, 0.003},
    {0, 11, 1, 0.002},  {0, 11, 2, 0.001},  {0, 11, 3, 0.85},   {0, 11, 4, -0.07},
    {0, 11, 5, -0.004}, {0, 12, 1, 0.1},    {0, 12, 2, 0.02},   {0, 12, 3, 0.6},
    {0, 12, 4, -0.03},  {0, 12, 5, -0.015}, {0, 12, 6, 1.0},    {0, 13, 1, 0.4},
    {0, 13, 2, 1.1},    {0, 13, 3, 0.004},  {0, 5, 1, 1.08},    {0, 5, 2, 0.9},
    {0, 6, 1, 0.3},     {0, 6, 2, -0.15},   {3, 1, 3, 1.1},     {3, 1, 4, -0.05},
    {3, 1, 5, -0.01},   {3, 2, 1, 0.5},     {3, 2, 2, 50},      {3, 2, 3, 0.4},
    {3, 2, 4, -0.02},   {3, 2, 5, -0.01},   {3, 2, 6, 1.3},     {3, 3, 1, 0.8},
    {3, 3, 2, 1.3},     {3, 3, 3, 0.002},   {3, 11, 1, -0.001}, {3, 11, 2, 0.0004},
    {3, 11, 3, 1.2},    {3, 11, 4, -0.06},  {3, 11, 5, -0.008}, {3, 12, 1, 0.3},
    {3, 12, 2, 0.01},   {3, 12, 3, 0.5},    {3, 12, 4, -0.025}, {3, 12, 5, -0.02},
    {3, 12, 6, 1.2},    {3, 13, 1, 0.6},    {3, 13, 2, 1.25},   {3, 13, 3, 0.0025},
    {3, 5, 1, 0.95},    {3, 5, 2, 1.5},     {3, 6, 1, -0.2},    {3, 6, 2, 0.4},
    {6, 1, 3, 0.7},     {6, 1, 4, -0.03},   {6, 1, 5, 0.002},   {6, 2, 1, 0.05},
    {6, 2, 2, 5},       {6, 2, 3, 0.9},     {6, 2, 4, -0.04},   {6, 2, 5, 0.001},
    {6, 2, 6, 2.0},     {6, 3, 1, 0.3},     {6, 3, 2, 1.5},     {6, 3, 3, 0.001},
    {6, 11, 1, 0.01},   {6, 11, 2, 0.0},    {6, 11, 3, 0.7},    {6, 11, 4, -0.03},
    {6, 11, 5, 0.002},  {6, 12, 1, 0.05},   {6, 12, 2, 0.1},    {6, 12, 3, 0.9},
    {6, 12, 4, -0.04},  {6, 12, 5, 0.001},  {6, 12, 6, 2.0},    {6, 13, 1, 0.3},
    {6, 13, 2, 1.5},    {6, 13, 3, 0.001},  {6, 5, 1, 1.02},    {6, 5, 2, 0.3},
    {6, 6, 1, 0.1},     {6, 6, 2, 0.05},
};

// Before each test the fixture loads kFixture, whose entries read {species, row, column, value} as
// SpecPar[species][row][column]. SpecPar entries that a test overwrites are therefore set back
// from kFixture before the next test.
class Growth : public ::testing::Test {
  protected:
    void SetUp() override {
        UseCoefficients(kFixture);
    }
};

// The inputs are species, HD, G, N, a0 and SI. Six expected values follow: height increment,
// basal-area increment and mortality in the a0 form, then the same three in the SI form. Every
// mortality value is negative.
struct IncrementCase {
    int species;
    double HD, G, N, a0, SI;
    double hiA0, baiA0, mortA0, hiSI, baiSI, mortSI;
};

// There are two stands each for species 0 and 3 and one for species 6. For species 6 both
// mortality forms give the same value with these coefficients.
const IncrementCase kIncrements[] = {
    {0, 12.0, 20.0, 1500.0, 0.02, 25.0, 0.064854627056970635, 1.4606950957590203,
     -1481.9449319160349, 0.088944049818706017, 1.6596616235688204, -947.32088162356979},
    {0, 30.0, 35.0, 300.0, 0.03, 32.0, 0.048777787017223538, 1.0171410398363716,
     -218.38123601795351, 0.065194707937065388, 1.3938974496615932, -164.87688906937325},
    {3, 8.0, 15.0, 3000.0, 0.007, 20.0, 0.039777278006499328, 1.6022611851780886,
     -7267.872160779667, 0.046583201768397933, 1.0443171943803649, -4700.3196724534209},
    {3, 25.0, 40.0, 800.0, 0.01, 35.0, 0.066244238851242615, 1.0190999446548428,
     -1375.7055353162143, 0.10024331165507101, 0.58381556558159076, -963.35615707059594},
    {6, 18.0, 28.0, 1200.0, 0.04, 28.0, 0.18644563302230366, 2.2629962239305565,
     -1327.3120821808295, 0.046611408255575915, 25.798156952808345, -1327.3120821808295},
};

} // namespace

// The argument orders differ: the height increment takes (HD, G), the basal-area increment (G, HD)
// and mortality (N, HD). Because every coefficient is distinct, a swapped pair shows as a mismatch
// beyond the relative tolerance of 1e-12.
TEST_F(Growth, IncrementEquationsMatchIndependentValues) {
    for (const IncrementCase& c : kIncrements) {
        SCOPED_TRACE(testing::Message() << "species " << c.species << " HD " << c.HD);
        EXPECT_TRUE(NearRel(HeightIncrementA0(c.species, c.HD, c.G, c.a0), c.hiA0, 1e-12));
        EXPECT_TRUE(NearRel(BasalAreaIncrementA0(c.species, c.G, c.HD, c.a0), c.baiA0, 1e-12));
        EXPECT_TRUE(NearRel(MortalityA0(c.species, c.N, c.HD), c.mortA0, 1e-12));
        EXPECT_TRUE(NearRel(HeightIncrementSI(c.species, c.HD, c.G, c.SI), c.hiSI, 1e-12));
        EXPECT_TRUE(NearRel(BasalAreaIncrementSI(c.species, c.G, c.HD, c.SI), c.baiSI, 1e-12));
        EXPECT_TRUE(NearRel(MortalitySI(c.species, c.N, c.HD), c.mortSI, 1e-12));
    }
}

TEST_F(Growth, BasalAreaIncrementsCarryTheGrowthCorrection) {
    GCorrection = 1.37;
    EXPECT_TRUE(NearRel(BasalAreaIncrementA0(0, 20.0, 12.0, 0.02), 2.0011522811898579, 1e-12));
    EXPECT_TRUE(NearRel(BasalAreaIncrementSI(0, 20.0, 12.0, 25.0), 2.2737364242892841, 1e-12));
}

// A negative or Undefined HD, G, N, a0 or SI gives Undefined, and so does any species outside
// 0..6, such as -1, 7 and 255. Zero is accepted for a0, G and N.
TEST_F(Growth, IncrementGuardsRejectNegativeArgumentsAndUnknownSpecies) {
    EXPECT_EQ(HeightIncrementA0(0, -1, 20, 0.02), Undefined);
    EXPECT_EQ(HeightIncrementA0(0, 12, -0.1, 0.02), Undefined);
    EXPECT_EQ(HeightIncrementA0(0, 12, 20, -0.02), Undefined);
    EXPECT_EQ(BasalAreaIncrementA0(0, Undefined, 12, 0.02), Undefined);
    EXPECT_EQ(BasalAreaIncrementSI(0, 20, 12, -5), Undefined);
    EXPECT_EQ(HeightIncrementSI(0, Undefined, 20, 25), Undefined);
    EXPECT_EQ(MortalityA0(0, -100, 12), Undefined);
    EXPECT_EQ(MortalitySI(0, 1000, -12), Undefined);
    for (int species : {-1, 7, 255}) {
        EXPECT_EQ(HeightIncrementA0(species, 12, 20, 0.02), Undefined);
        EXPECT_EQ(BasalAreaIncrementSI(species, 20, 12, 25), Undefined);
        EXPECT_EQ(MortalitySI(species, 1000, 12), Undefined);
    }
    // Zero is admitted: no basal area, no basal-area growth.
    EXPECT_EQ(BasalAreaIncrementA0(0, 0, 12, 0.02), 0.0);
    EXPECT_EQ(HeightIncrementA0(0, 12, 20, 0), 0.0);
    EXPECT_EQ(MortalityA0(0, 0, 12), 0.0);
}

TEST_F(Growth, AnOverflowingIncrementIsUndefined) {
    // This replaces the fixture's -0.08. The overflowing height increment comes back as Undefined,
    // not as an infinite value.
    SpecPar[0][1][4] = 50; // exp(50 * HD) overflows for a tall stand
    EXPECT_EQ(HeightIncrementA0(0, 30, 20, 0.02), Undefined);
}

// The coefficients in row 5 relate the two heights linearly, and each result is limited to the
// height given. For species 0 (1.08, 0.9): (20 − 0.9) / 1.08 = 17.685 and 1.08 × 20 + 0.9 = 22.5.
// For species 3 (0.95, 1.5) at 40: (40 − 1.5) / 0.95 = 40.53 becomes 40, and 0.95 × 40 + 1.5 =
// 39.5 becomes 40.
TEST_F(Growth, HeightRelations) {
    struct Case {
        int species;
        double H, meanFromDom, domFromMean;
    };
    const Case cases[] = {
        {0, 20.0, 17.685185185185187, 22.5},
        {3, 10.0, 8.9473684210526319, 11},
        {3, 30.0, 30, 30},
        {3, 40.0, 40, 40}, // linear values on the wrong side: the height itself
        {6, 25.0, 24.215686274509803, 25.800000000000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "species " << c.species << " H " << c.H);
        const double mean = MeanHeightFromDom(c.species, c.H);
        const double dom = DomHeightFromMean(c.species, c.H);
        EXPECT_TRUE(NearRel(mean, c.meanFromDom, 1e-14));
        EXPECT_TRUE(NearRel(dom, c.domFromMean, 1e-14));
        EXPECT_LE(mean, c.H);
        EXPECT_GE(dom, c.H);
    }
    // Undefined heights and species 7 give Undefined. A zero slope gives Undefined instead of a
    // division by zero.
    EXPECT_EQ(MeanHeightFromDom(0, Undefined), Undefined);
    EXPECT_EQ(DomHeightFromMean(0, Undefined), Undefined);
    EXPECT_EQ(DomHeightFromMean(7, 20), Undefined);
    SpecPar[0][5][1] = 0; // a missing slope cannot be divided by
    EXPECT_EQ(MeanHeightFromDom(0, 20), Undefined);
}

// The row 6 coefficients set how the ratio of D3 to D1 moves the dominant height; each case
// changes the species, the heights or the diameters.
TEST_F(Growth, DomHeightAfterThinning) {
    struct Case {
        int species;
        double HD1, D3, D1, HD3;
    };
    const Case cases[] = {
        {0, 25.0, 30.0, 27.0, 25.418381344307271},
        {0, 25.0, 20.0, 27.0, 24.005995021084185},
        {3, 18.0, 24.0, 21.0, 18.507288629737605},
        {6, 30.0, 35.0, 40.0, 29.438476562500004},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearRel(DomHeightAfterThinning(c.species, c.HD1, c.D3, c.D1), c.HD3, 1e-13));

    // An unchanged diameter leaves the height exactly unchanged, whatever
    // the coefficients.
    const double coefs[] = {0.3, -0.15, 0.1, 0.7, -1.3, 2.2, 0.123456789, -0.987654321};
    // For every pair of row 6 coefficients, equal diameters must return HD1 bit for bit, since the
    // comparison is EXPECT_EQ, not NearRel.
    for (double f : coefs)
        for (double g : coefs) {
            SpecPar[0][6][1] = f;
            SpecPar[0][6][2] = g;
            for (double d : {7.3, 21.0, 33.33})
                EXPECT_EQ(DomHeightAfterThinning(0, 23.456, d, d), 23.456) << f << " " << g;
        }
    // A zero D1, an Undefined HD1 and species 9 all give Undefined.
    EXPECT_EQ(DomHeightAfterThinning(0, 25, 20, 0), Undefined);
    EXPECT_EQ(DomHeightAfterThinning(0, Undefined, 20, 27), Undefined);
    EXPECT_EQ(DomHeightAfterThinning(9, 25, 20, 27), Undefined);
}

// Every species has 1 as its lowest site class, and the highest class differs by species. Code 7,
// outside 0..NumSpecies-1, still gets a highest class of 4.0.
TEST(SiteClassBounds, PerSpecies) {
    const double upper[] = {5.0, 4.0, 4.0, 8.0, 4.0, 4.0, 3.0};
    for (int s = 0; s < NumSpecies; ++s) {
        EXPECT_EQ(SiteClassBounds(s).lowest, 1.0);
        EXPECT_EQ(SiteClassBounds(s).highest, upper[s]) << s;
    }
    EXPECT_EQ(SiteClassBounds(7).highest, 4.0);
}

namespace {

// The fields are species, site class S and age T, followed by the expected reference diameter,
// basal area and stem number.
struct RefCase {
    int species;
    double S, T, D1, G1, N1;
};

const RefCase kRefCases[] = {
    {0, 1.0, 30.0, 11.938127612114275, 19.42314021934661, 1748.1111473874191},
    {0, 1.0, 80.0, 38.641872593940697, 26.510556509562036, 237.51871383924561},
    {0, 2.5, 30.0, 9.0645554555409582, 16.720778255454803, 2665.1596234464459},
    {0, 2.5, 80.0, 31.108732606367386, 24.595449377212784, 305.61514583774499},
    {0, 5.0, 30.0, 4.0006101319407676, 10.672484490298686, 7977.5420700577451},
    {0, 5.0, 80.0, 16.432816100916575, 20.164574148349651, 959.66562795908533},
    {1, 1.0, 30.0, 12.982236797014801, 15.562124899665289, 1147.0440539278393},
    {1, 1.0, 80.0, 39.015695647124915, 18.456069087393765, 141.35999278992421},
    {1, 2.5, 30.0, 9.4702704874511685, 14.245658850877692, 2366.909820696736},
    {1, 2.5, 80.0, 29.39973202926582, 17.508486609712925, 249.20202012892668},
    {1, 4.0, 30.0, 5.862177348814356, 12.60833998696525, 4946.7924717841461},
    {1, 4.0, 80.0, 20.49898634870739, 16.334571211962313, 452.85355240631634},
    {2, 1.0, 30.0, 20.776784326855303, 11.201610483445897, 367.80942148512884},
    {2, 1.0, 80.0, 60.793564510697394, 13.219160873144823, 39.394112147741993},
    {2, 2.5, 30.0, 15.77579877337034, 9.5715722596795025, 598.48292393239615},
    {2, 2.5, 80.0, 49.147102268664838, 11.531910987186643, 61.73715379528474},
    {2, 4.0, 30.0, 10.786136912437765, 7.5047308998828868, 1242.9034326867002},
    {2, 4.0, 80.0, 37.457200011419651, 9.9222113283114464, 100.08606414252911},
    {3, 1.0, 30.0, 17.458594497987605, 27.630040004938582, 1177.0925517567364},
    {3, 1.0, 80.0, 63.237386785313646, 30.569120332468938, 3.769387779847591},
    {3, 2.5, 30.0, 12.473624003574932, 26.108275308667537, 2127.5642374132003},
    {3, 2.5, 80.0, 45.731422820477995, 30.018195652115502, 157.88958249109348},
    {3, 8.0, 30.0, 2.6821661290867427, 3.5806120736956535, 12833.07559879052},
    {3, 8.0, 80.0, 11.733707270815694, 14.009750245250963, 1557.1470849445868},
    {3, 6.0, 60.0, 12.608338617997886, 20.688349131029778, 1644.6822091713479},
    // The two Norway spruce curves on either side of their switch.
    {3, 3.22999, 50.0, 20.079709772102355, 27.330420891208039, 925.14661678028222},
    {3, 3.23, 50.0, 19.919678728969924, 29.925113109221819, 964.91389363519477},
    {4, 1.0, 30.0, 20.946672075830108, 36.5313259166644, 1133.1229445621925},
    {4, 1.0, 80.0, 67.839170835363632, 43.33061845069075, 37.340314236314356},
    {4, 2.5, 30.0, 14.28396692880909, 30.721245007132946, 1911.5954984909442},
    {4, 2.5, 80.0, 42.040749312606536, 37.66361863377918, 154.49616745917862},
    {4, 4.0, 30.0, 8.5081048707984923, 20.171014645823391, 3310.0920944214522},
    {4, 4.0, 80.0, 24.217561283166368, 32.688338167912029, 457.04423573056056},
    {5, 1.0, 30.0, 25.439886057469622, 32.732328162064256, 644.89552852763597},
    {5, 1.0, 80.0, 76.414725580422726, 30.013792691979745, 63.830722433545354},
    {5, 2.5, 30.0, 20.404912884832001, 29.139691888365174, 912.43490230569694},
    {5, 2.5, 80.0, 68.41466641051197, 28.588521539315099, 74.978506031177488},
    {5, 4.0, 30.0, 14.954892706749948, 25.341192902205709, 1464.9517453037734},
    {5, 4.0, 80.0, 59.307815226082738, 26.619524984553692, 86.613834401018863},
    {6, 1.0, 30.0, 16.436265693825007, 34.33770165724966, 1771.6051429763877},
    {6, 1.0, 80.0, 49.467168813083951, 50.149673092676011, 261.85331567674763},
    {6, 2.5, 30.0, 13.769348853954483, 32.7029278490986, 2379.968153254018},
    {6, 2.5, 80.0, 40.710020421375198, 48.897632329825349, 363.05907677416803},
    {6, 3.0, 30.0, 12.836047908606076, 31.887904417018696, 2626.1238745069063},
    {6, 3.0, 80.0, 37.878240683851985, 48.274061646502055, 415.36458414049855},
    // Unknown codes use the beech formulas.
    {7, 2.0, 50.0, 19.346230641774333, 22.397059661959915, 735.23252946723096},
    {-1, 3.0, 40.0, 11.990855348617529, 18.687678936118342, 1644.5282104668486},
    // Site classes outside the bounds are evaluated at the bound.
    {0, 6.0, 50.0, 8.7038627077801287, 16.044389513115899, 2634.4550301940012},
    {0, 0.5, 50.0, 22.580522587204033, 23.814101873378473, 605.48162004395203},
    {3, 9.0, 30.0, 2.6821661290867427, 3.5806120736956535, 12833.07559879052},
    {6, 3.5, 80.0, 37.878240683851985, 48.274061646502055, 415.36458414049855},
};

} // namespace

TEST(ReferenceTables, MatchIndependentValuesAcrossSpecies) {
    for (const RefCase& c : kRefCases) {
        SCOPED_TRACE(testing::Message() << "species " << c.species << " S " << c.S << " T " << c.T);
        EXPECT_TRUE(NearRel(RefDiameter(c.species, c.S, c.T), c.D1, 1e-12));
        EXPECT_TRUE(NearRel(RefBasalArea(c.species, c.S, c.T), c.G1, 1e-12));
        EXPECT_TRUE(NearRel(RefStemNumber(c.species, c.S, c.T), c.N1, 1e-12));
    }
}

// These cases bound the diameter to 1..200 cm and the stem number to 0..25000. The basal area is
// raised to 1 only when negative, so 0.876 for species 2 at age 4 stays below 1.
TEST(ReferenceTables, ComputedValuesAreClampedIntoTheVariableRange) {
    EXPECT_EQ(RefDiameter(0, 1.0, 1000.0), 200.0);  // 742 cm computed
    EXPECT_EQ(RefDiameter(0, 5.0, 3.0), 1.0);       // -1.93 cm computed
    EXPECT_EQ(RefStemNumber(0, 5.0, 3.0), 25000.0); // 1.39 million computed
    EXPECT_EQ(RefStemNumber(0, 1.0, 1000.0), 0.0);  // slightly negative computed
    // Basal area: below zero becomes 1 m2/ha, a small positive value stays.
    EXPECT_EQ(RefBasalArea(0, 1.0, 3.0), 1.0); // -1.49 computed
    EXPECT_EQ(RefBasalArea(4, 1.0, 2.0), 1.0); // -203 computed
    EXPECT_TRUE(NearRel(RefBasalArea(2, 1.0, 4.0), 0.87635982378387434, 1e-12));
}

// Mathematical faults and Undefined inputs give Undefined before any clamping, so a fault never
// appears as 1, 200 or 25000.
TEST(ReferenceTables, FaultsAreUndefinedAndNotClamped) {
    EXPECT_EQ(RefDiameter(5, 2.0, 0.0), Undefined);    // ln 0
    EXPECT_EQ(RefStemNumber(0, 2.0, -1.0), Undefined); // ln of a negative age
    EXPECT_EQ(RefDiameter(0, 2.0, -10.0), Undefined);  // negative base, real power
    EXPECT_EQ(RefBasalArea(0, 1.0, 1e6), Undefined);   // exp overflows
    EXPECT_EQ(RefBasalArea(0, Undefined, 50.0), Undefined);
    EXPECT_EQ(RefDiameter(0, 2.0, Undefined), Undefined);
}

// Zero years returns HD and G unchanged. A negative a0 leaves both results Undefined, since the
// yearly height increment already rejects it.
TEST_F(Growth, ProjectIntervalAddsYearlyIncrements) {
    struct Case {
        int species, years;
        double HD, G, a0, HDEnd, GEnd;
    };
    const Case cases[] = {
        {0, 10, 12.0, 20.0, 0.02, 12.627007262631928, 34.026852596034786},
        {3, 7, 8.0, 15.0, 0.007, 8.2680544145558574, 26.29224693346131},
        {6, 0, 18.0, 28.0, 0.04, 18, 28},
    };
    for (const Case& c : cases) {
        const HeightAndBasalArea r = ProjectInterval(c.species, c.years, c.HD, c.G, c.a0);
        EXPECT_TRUE(NearRel(r.HD, c.HDEnd, 1e-12)) << c.species;
        EXPECT_TRUE(NearRel(r.G, c.GEnd, 1e-12)) << c.species;
    }
    const HeightAndBasalArea bad = ProjectInterval(0, 5, 12.0, 20.0, -0.01);
    EXPECT_EQ(bad.HD, Undefined);
    EXPECT_EQ(bad.G, Undefined);
}

// A record holds age, an unused -1, HD, G before thinning, thinned G and G after thinning, with -1
// marking a missing value. Clearing G after thinning in records 0 and 1 leaves the sum unchanged,
// because 26 − 6 = 20 and 27 − 5 = 22 reproduce the values removed.
TEST_F(Growth, FitA0ObjectiveSumsSquaredDeviationsOfConsecutiveInventories) {
    InventorySeries s;
    const InventoryRec recs[] = {
        {30, -1.0, 14.0, 26.0, 6.0, 20.0},
        {36, -1.0, 17.5, 27.0, 5.0, 22.0},
        {45, -1.0, 21.0, 30.5, 4.5, 26.0},
    };
    for (int i = 0; i < 3; ++i)
        s.rec[i] = recs[i];
    EXPECT_TRUE(NearRel(FitA0Objective(0, 0.021, s), 27.391469727710859, 1e-12));

    // A missing G after thinning follows from G before and the thinned G.
    s.rec[0].GAfter = -1.0;
    s.rec[1].GAfter = -1.0;
    EXPECT_TRUE(NearRel(FitA0Objective(0, 0.021, s), 27.391469727710859, 1e-12));

    // Entries after the first one without an age are not used.
    s.rec[1].age = -1;
    // Once record 1 has no age, only record 0 is left and no consecutive pair exists, so the sum
    // is 0. An empty series also gives 0.
    EXPECT_EQ(FitA0Objective(0, 0.021, s), 0.0);
    InventorySeries empty;
    EXPECT_EQ(FitA0Objective(0, 0.021, empty), 0.0);
}

// Here the one pair exists but has nothing to compare: record 0 gives the starting G after
// thinning, 20, and G before thinning at 36 cannot be obtained. The result is Undefined, unlike
// the 0 returned when there is no pair at all.
TEST_F(Growth, FitA0ObjectiveWithoutComparableValuesIsUndefined) {
    InventorySeries s;
    s.rec[0] = {30, -1.0, 14.0, -1.0, -1.0, 20.0};
    s.rec[1] = {36, -1.0, 17.5, -1.0, 5.0, -1.0}; // G before cannot be known
    EXPECT_EQ(FitA0Objective(0, 0.021, s), Undefined);
}
