// Tree volume functions: expected values were computed independently in
// python3 from the published coefficient tables.
#include "engine/volume.h"

#include <cmath>

#include "engine/test_support.h"

using namespace zelvo;
using zelvo::test::NearRel;

TEST(Volume, TopDiameters) {
    EXPECT_EQ(TopDiameterOf(0), 0.0);
    EXPECT_EQ(TopDiameterOf(1), 0.05);
    EXPECT_EQ(TopDiameterOf(2), 0.07);
    EXPECT_EQ(TopDiameterOf(3), 0.10);
    EXPECT_EQ(TopDiameterOf(4), 0.0);
    EXPECT_EQ(TopDiameterOf(-1), 0.0);
}

namespace {

struct VolumeCase {
    int def, species;
    double D1, H, D, volume;
};

// Total volume of every species at two stands, and every row of the
// merchantable table.
const VolumeCase kVolumes[] = {
    {0, 0, 0.25, 22.0, 0.25, 0.64791821107935066},
    {0, 0, 0.32, 28.0, 0.27, 0.92146183319481811},
    {1, 0, 0.3, 25.0, 0.28, 0.77842395809081366},
    {2, 0, 0.3, 25.0, 0.28, 0.75115495366049434},
    {3, 0, 0.3, 25.0, 0.28, 0.72384467839660382},
    {0, 1, 0.25, 22.0, 0.25, 0.64094638352294031},
    {0, 1, 0.32, 28.0, 0.27, 0.91778228175347809},
    {1, 1, 0.3, 25.0, 0.28, 0.80013377969562116},
    {2, 1, 0.3, 25.0, 0.28, 0.77857851217873542},
    {3, 1, 0.3, 25.0, 0.28, 0.75547242396653913},
    {0, 2, 0.25, 22.0, 0.25, 0.6477427264488822},
    {0, 2, 0.32, 28.0, 0.27, 0.9623264557363328},
    {1, 2, 0.3, 25.0, 0.28, 0.78678114236776986},
    {2, 2, 0.3, 25.0, 0.28, 0.75771197849018801},
    {3, 2, 0.3, 25.0, 0.28, 0.73400713168864651},
    {0, 3, 0.25, 22.0, 0.25, 0.57387643224588436},
    {0, 3, 0.32, 28.0, 0.27, 0.86511083431344227},
    {1, 3, 0.3, 25.0, 0.28, 0.77559868290407452},
    {2, 3, 0.3, 25.0, 0.28, 0.77667645322385048},
    {3, 3, 0.3, 25.0, 0.28, 0.77569741680894233},
    {0, 4, 0.25, 22.0, 0.25, 0.56872771598502914},
    {0, 4, 0.32, 28.0, 0.27, 0.88556554686186062},
    {1, 4, 0.3, 25.0, 0.28, 0.76965709988276609},
    {2, 4, 0.3, 25.0, 0.28, 0.77296900535569824},
    {3, 4, 0.3, 25.0, 0.28, 0.76634560915522576},
    {0, 5, 0.25, 22.0, 0.25, 0.51676309991736302},
    {0, 5, 0.32, 28.0, 0.27, 0.76362537954276044},
    {1, 5, 0.3, 25.0, 0.28, 0.70068956611562794},
    {2, 5, 0.3, 25.0, 0.28, 0.69749134679907743},
    {3, 5, 0.3, 25.0, 0.28, 0.68516315221514967},
    {0, 6, 0.25, 22.0, 0.25, 0.58374322913977472},
    {0, 6, 0.32, 28.0, 0.27, 0.90644148949815728},
    {1, 6, 0.3, 25.0, 0.28, 0.80501813106504883},
    {2, 6, 0.3, 25.0, 0.28, 0.80288210412885963},
    {3, 6, 0.3, 25.0, 0.28, 0.79558053952272612},
    {2, 3, 0.12, 9.0, 0.09, 0.024834628982273031},
    {3, 6, 0.45, 31.0, 0.5, 2.8176537752202857},
    {0, 5, 0.6, 35.0, 0.6, 4.4032451858797765},
    // Small trees: total volume by the small-tree formula, no merchantable volume.
    {0, 3, 0.03, 2.5, 0.03, 0.001950405439103663},
    {1, 3, 0.03, 2.5, 0.03, 0.0},
    {3, 0, 0.2, 2.9, 0.2, 0.0},
    // A mean tree not thicker than the top diameter has no merchantable volume.
    {1, 0, 0.3, 10.0, 0.05, 0.0},
    {3, 5, 0.3, 12.0, 0.10, 0.0},
    {2, 2, 0.3, 12.0, 0.06, 0.0},
    // Unknown species or definitions give no volume.
    {0, 7, 0.25, 22.0, 0.25, 0.0},
    {1, -1, 0.25, 22.0, 0.25, 0.0},
    {4, 0, 0.25, 22.0, 0.25, 0.0},
};

} // namespace

TEST(Volume, TreeVolumeMatchesIndependentValues) {
    for (const VolumeCase& c : kVolumes) {
        SCOPED_TRACE(testing::Message()
                     << "def " << c.def << " species " << c.species << " H " << c.H);
        if (c.volume == 0)
            EXPECT_EQ(TreeVolume(c.def, c.species, c.D1, c.H, c.D), 0.0);
        else
            EXPECT_TRUE(NearRel(TreeVolume(c.def, c.species, c.D1, c.H, c.D), c.volume, 1e-12));
    }
}

TEST(Volume, GuardsGiveUndefined) {
    EXPECT_EQ(SmallTreeVolume(1.3, 0.02), Undefined);
    EXPECT_EQ(SmallTreeVolume(2.0, 0.0), Undefined);
    EXPECT_TRUE(NearRel(SmallTreeVolume(2.5, 0.03), 0.001950405439103663, 1e-14));
    EXPECT_EQ(TreeVolume(0, 0, 0.2, 1.2, 0.02), Undefined); // small tree below breast height
    EXPECT_EQ(TreeVolume(0, 0, 0.0, 20.0, 0.2), Undefined);
    EXPECT_EQ(TreeVolume(0, 3, 0.2, 20.0, -0.2), Undefined);
    EXPECT_EQ(TreeVolume(2, 3, 0.0, 20.0, 0.2), Undefined);
    EXPECT_EQ(TreeVolume(2, 3, 0.2, 20.0, 0.0), Undefined);
    EXPECT_EQ(TreeVolume(0, 5, 0.3, 20.0, 2.0), Undefined); // 1 - D/2 = 0 divides
    EXPECT_EQ(TreeVolume(1, 3, 0.3, 20.0, 2.0), Undefined);
    // A missing height is never taken for a small one.
    EXPECT_EQ(TreeVolume(1, 0, 0.2, Undefined, 0.2), Undefined);
    EXPECT_EQ(TreeVolume(0, 0, 0.2, Undefined, 0.2), Undefined);
}

TEST(Volume, HeightFromTreeVolumeInvertsTheVolume) {
    struct Case {
        int def, species;
        double D1, D, target, H;
    };
    // H from an independent run of the same secant iteration.
    const Case cases[] = {
        {0, 0, 0.25, 0.25, 0.5, 15.313913789058169}, {0, 3, 0.3, 0.28, 0.9, 27.394365519547407},
        {1, 4, 0.3, 0.28, 0.6, 20.538384218801525},  {3, 6, 0.4, 0.35, 1.5, 30.645229458812736},
        {2, 1, 0.2, 0.15, 0.1, 11.44351067646814},   {0, 5, 0.12, 0.11, 0.02, 3.8236203201237555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "def " << c.def << " species " << c.species);
        const double H = HeightFromTreeVolume(c.def, c.species, c.D1, c.D, c.target);
        EXPECT_TRUE(NearRel(H, c.H, 1e-9));
        EXPECT_NEAR(TreeVolume(c.def, c.species, c.D1, H, c.D), c.target, 1e-6);
    }
}

TEST(Volume, HeightFromTreeVolumeGuardsAndFailures) {
    EXPECT_EQ(HeightFromTreeVolume(0, 0, 0.25, 0.25, 0.0), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(0, 0, 0.25, 0.25, Undefined), Undefined);
    // Diameters must exceed the top diameter by a micrometre and stay below 9.9 m.
    EXPECT_EQ(HeightFromTreeVolume(1, 0, 0.25, 0.0500005, 0.01), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(3, 0, 0.1000005, 0.25, 0.01), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(0, 0, 9.9, 0.25, 0.5), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(0, 0, 0.25, 9.9, 0.5), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(0, 0, 0.25, 0.0, 0.5), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(4, 0, 0.25, 0.25, 0.5), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(0, 7, 0.25, 0.25, 0.5), Undefined);
    // A volume too small for any tree above 3 m: the merchantable volume is
    // then flat at 0 and the secant has no slope to follow.
    EXPECT_EQ(HeightFromTreeVolume(1, 2, 0.08, 0.08, 1e-4), Undefined);
    // A total volume smaller than any tree of this diameter can have: the
    // steps stall at the start point, which is no solution.
    EXPECT_EQ(HeightFromTreeVolume(0, 0, 0.051, 0.051, 0.001), Undefined);
    // No convergence within 100 iterations.
    EXPECT_EQ(HeightFromTreeVolume(0, 0, 0.06, 0.2, 0.1), Undefined);
    EXPECT_EQ(HeightFromTreeVolume(0, 2, 0.2, 0.2, 0.1), Undefined);
}
