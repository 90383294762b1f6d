// site-index SPECIES HEIGHT AGE: the site index (dominant height at 50 years)
// of a stand whose dominant height is HEIGHT m at AGE years, from the site
// curve of ZelvoPar.drc (working directory, else the installed one). Lets scripts give
// zelvo-project the site index the window would estimate.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/site_functions.h"
#include "engine/species_params.h"

namespace {

bool ReadNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char** argv) {
    double species = 0, height = 0, age = 0;
    if (argc != 4 || !ReadNumber(argv[1], species) || !ReadNumber(argv[2], height) ||
        !ReadNumber(argv[3], age) || species < 0 || species > 6 || species != int(species)) {
        std::fprintf(stderr, "usage: site-index SPECIES(0-6) HEIGHT AGE\n");
        return 2;
    }
    bool ok = false;
    std::string message;
    zelvo::LoadSpeciesParameters(ok, message, true, zelvo::FindParameterFile());
    if (!ok || !zelvo::SpecTable[int(species)].loaded) {
        std::fprintf(stderr, "%s\n", ok ? "species not in ZelvoPar.drc" : message.c_str());
        return 2;
    }
    const double si = zelvo::DomHeightAtAge(int(species), height, age, 50);
    if (!(si > 0)) {
        std::fprintf(stderr, "no site index for %g m at %g years\n", height, age);
        return 1;
    }
    std::printf("%.4f\n", si);
    return 0;
}
