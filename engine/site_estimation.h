// Zelvo growth model engine: the growth-rate parameter a0 and the site
// measures derived from whichever site information the user gives. Inputs
// in, site measures out: no messages and no model state touched, so that the
// window, the command-line tools and the tests derive the same site.
#pragma once

#include "engine/growth.h"

namespace zelvo {

// Where the site information comes from (the items of the site-quality
// choice of page 3).
enum class SiteSource {
    None = -1,
    Inventories = 0,
    HeightAtAge = 1,
    SiteClass = 2,
    YieldClass = 3,
    Soil = 4,
};

// The site state that an estimate derives (the engine's site settings of the
// same names).
struct SiteState {
    bool useA0Model = false;
    double siteIndex = 15; // m, dominant height at age 50
    double siteClass = 2;  // reference-table site class, 1 = best
    double yieldClass = 7; // m3/ha/yr
    int siteAge = 20;      // years, age the site height refers to
    double siteHeight = 8; // m, in the user's height definition
    double siteHD = 8;     // m, dominant height at siteAge
    double siteHg = 7;     // m, mean height at siteAge
    bool operator==(const SiteState&) const = default;
};
SiteState CurrentSiteState();
void StoreSiteState(const SiteState& site);

// What the estimate is given. Values that the user typed are passed as the
// caller accepted them; a source that needs no value ignores it.
struct SiteInputs {
    int species = 0;
    SiteSource source = SiteSource::None;
    bool heightIsMean = false; // the user's heights are Hg, not Hdom
    bool useUserA0 = false;    // the fixed a0 replaces every estimate
    double a0User = 0.01;
    double standHeight = 20; // m, HeightAtAge
    double siteClass = 3;    // SiteClass
    double yieldClass = 20;  // m3/ha/yr, YieldClass
    int standAge = 50;       // years, the three sources above
    // Inventories: a usable series is fitted; otherwise a usable first
    // inventory gives a height at an age.
    bool seriesUsable = false;
    InventorySeries series;
    bool firstRowUsable = false;
    double firstRowHeight = 0; // m
    int firstRowAge = 0;       // years
    // Soil: valid soil data give the coarse-sand share.
    bool soilValid = false;
    double coarseSand = 0; // %
};

struct SiteEstimate {
    double a0 = 0; // 0: nothing could be derived
    SiteState site;
    // Height and age gave no site index; the species' highest one stands in.
    bool siteIndexFailed = false;
};

// Derives a0 and the site measures. `before` is the site state as it stands:
// a source that cannot derive everything leaves the rest of it unchanged.
SiteEstimate EstimateSite(const SiteInputs& in, const SiteState& before);

} // namespace zelvo
