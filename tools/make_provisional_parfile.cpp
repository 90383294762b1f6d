// make-provisional-parfile: writes a provisional ZelvoPar.drc for all seven
// species, good enough to develop and demonstrate the program until a
// calibrated file replaces it.
//
//   make-provisional-parfile OUTPUT
//
// How the coefficients were chosen:
// - Row 4 (site-index curve) was fitted by least squares to the reference
//   yield tables' height curves, converted to dominant height with row 5, for
//   all ages 10..150 of the site classes whose height at age 50 is at least
//   8 m. b2 > 0 keeps the curve defined for every height.
// - Row 11 (height increment, site-index model) has no intercept, so the a0
//   that makes row 1 agree with it is p(11,2) * SI. p(11,2) is chosen so that
//   site indices of about 12..35 m (Douglas fir: 20..35 m) map into the
//   species' a0 search range; exponent and curvature were then fitted to the
//   same reference heights, projected yearly from age 20 to 100.
// - Rows 12/13 (basal area, mortality) give about 1 m2/ha/yr in young and
//   0.3..0.6 m2/ha/yr in old stands, and a yearly mortality of 0.5..3 % that
//   rises with density (dominant height times the square root of N).
// - Rows 1..3 are the a0-model twins of rows 11..13: with a0 = p(11,2) * SI
//   both models grow the same stand.
// - Row 7 gives a0 from the coarse-sand share: about the a0 of site index
//   30 m on fine soils, half of it on pure coarse sand (beech: no effect).
#include <cstdio>
#include <vector>

#include "engine/species_params.h"

using namespace zelvo;

namespace {

struct SpeciesCoefficients {
    const char* danish;
    const char* english;
    const char* scientific;
    double siteCurve[3];   // row 4: b1, b2, b3
    double heightRate;     // p(11,2), per m of site index
    double heightShape[2]; // p(11,3), p(11,4)
    double basalRate;      // p(12,2), per m of site index
    double soilA0[2];      // row 7
};

const SpeciesCoefficients Species[NumSpecies] = {
    {"Bøg",
     "Beech",
     "Fagus sylvatica",
     {1.6882, 54776.0, 3.0766},
     0.00104,
     {2.108, -0.1756},
     0.029,
     {0.025, 0.0}},
    {"Eg",
     "Oak",
     "Quercus robur",
     {1.5427, 21486.0, 4.9731},
     0.00258,
     {1.711, -0.1813},
     0.031,
     {0.0774, -0.15}},
    {"Ask",
     "Ash",
     "Fraxinus excelsior",
     {1.2855, 5658.2, 10.0},
     0.0024,
     {1.457, -0.1352},
     0.026,
     {0.072, -0.15}},
    {"Rødgran",
     "Norway spruce",
     "Picea abies",
     {1.7023, 49781.0, 0.0},
     0.00032,
     {2.5, -0.1645},
     0.036,
     {0.0096, -0.15}},
    {"Sitkagran",
     "Sitka spruce",
     "Picea sitchensis",
     {2.5285, 453602.0, 0.0},
     0.0007,
     {2.5, -0.2073},
     0.036,
     {0.021, -0.15}},
    {"Douglasgran",
     "Douglas fir",
     "Pseudotsuga menziesii",
     {1.6581, 44251.0, 0.0},
     0.00425,
     {1.154, -0.0948},
     0.031,
     {0.14, -0.1}},
    {"Ædelgran",
     "Silver fir",
     "Abies alba",
     {1.6913, 43887.0, 24.8841},
     0.000926,
     {1.966, -0.1364},
     0.031,
     {0.0278, -0.15}},
};

// Shared by all species: the shape of the basal-area increment in G and HD,
// mortality, the height relations and the thinning effect on HD.
constexpr double BasalShape[4] = {0.5, -0.03, -0.04, 1.0}; // p(12,3..6)
constexpr double Mortality[3] = {0.0011, 1.0, 0.027};      // row 13 = row 3
constexpr double HeightRelation[2] = {1.05, 0.5};          // HD = 1.05 Hg + 0.5
constexpr double ThinningEffect[2] = {0.05, 0.0};          // row 6: f, g

void AddRow(std::vector<ParRecord>& out, int code, int row, std::vector<double> values,
            int firstColumn = 1) {
    const SpeciesCoefficients& s = Species[code];
    for (std::size_t k = 0; k < values.size(); ++k)
        out.push_back(ParRecord{static_cast<std::uint8_t>(code), row,
                                static_cast<std::int32_t>(firstColumn + k), values[k], s.danish,
                                s.english, s.scientific});
}

std::vector<ParRecord> BuildRecords() {
    std::vector<ParRecord> records;
    for (int code = 0; code < NumSpecies; ++code) {
        const SpeciesCoefficients& s = Species[code];
        const double basalPerA0 = s.basalRate / s.heightRate;
        AddRow(records, code, 1, {s.heightShape[0], s.heightShape[1], 0.0}, 3);
        AddRow(records, code, 2,
               {0.0, basalPerA0, BasalShape[0], BasalShape[1], BasalShape[2], BasalShape[3]});
        AddRow(records, code, 3, {Mortality[0], Mortality[1], Mortality[2]});
        AddRow(records, code, 4, {s.siteCurve[0], s.siteCurve[1], s.siteCurve[2]});
        AddRow(records, code, 5, {HeightRelation[0], HeightRelation[1]});
        AddRow(records, code, 6, {ThinningEffect[0], ThinningEffect[1]});
        AddRow(records, code, 7, {s.soilA0[0], s.soilA0[1]});
        AddRow(records, code, 11, {0.0, s.heightRate, s.heightShape[0], s.heightShape[1], 0.0});
        AddRow(records, code, 12,
               {0.0, s.basalRate, BasalShape[0], BasalShape[1], BasalShape[2], BasalShape[3]});
        AddRow(records, code, 13, {Mortality[0], Mortality[1], Mortality[2]});
    }
    return records;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-provisional-parfile OUTPUT\n");
        return 2;
    }
    if (!WriteParameterFile(argv[1], BuildRecords())) {
        std::fprintf(stderr, "make-provisional-parfile: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
