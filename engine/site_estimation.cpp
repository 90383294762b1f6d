// Zelvo growth model engine: a0 and the site measures from the site
// information.
#include "engine/site_estimation.h"

#include "engine/model_state.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"

namespace zelvo {

SiteState CurrentSiteState() {
    return {UseA0Model, SiteIndex, SiteClass, YieldClass, SiteAge, SiteHeight, SiteHD, SiteHg};
}

void StoreSiteState(const SiteState& s) {
    UseA0Model = s.useA0Model;
    SiteIndex = s.siteIndex;
    SiteClass = s.siteClass;
    YieldClass = s.yieldClass;
    SiteAge = s.siteAge;
    SiteHeight = s.siteHeight;
    SiteHD = s.siteHD;
    SiteHg = s.siteHg;
}

namespace {

// Completes the dominant and mean height at the site age from the height
// in the user's definition.
void SetSiteHeights(int species, SiteState& s, bool enteredIsDominant) {
    if (enteredIsDominant) {
        s.siteHD = s.siteHeight;
        s.siteHg = MeanHeightFromDom(species, s.siteHD);
    } else {
        s.siteHg = s.siteHeight;
        s.siteHD = DomHeightFromMean(species, s.siteHg);
    }
}

// Site measures that follow from a0 alone: the site index, and the site and
// yield classes of a stand with that height at age 50.
double FromA0(int species, double a0, SiteState& s) {
    s.useA0Model = true;
    s.siteIndex = SiteIndexFromA0(species, a0);
    s.siteAge = 50;
    s.siteHeight = s.siteIndex;
    SetSiteHeights(species, s, true);
    s.siteClass = SiteClassFromHeight(species, 50, s.siteHg);
    s.yieldClass = YieldClassFromSiteClass(species, s.siteClass);
    return a0;
}

double FromHeightAndAge(int species, bool heightIsMean, SiteState& s) {
    s.useA0Model = false;
    SetSiteHeights(species, s, !heightIsMean);
    s.siteClass = SiteClassFromHeight(species, s.siteAge, s.siteHg);
    s.yieldClass = YieldClassFromHeight(species, s.siteAge, s.siteHg);
    s.siteIndex = DomHeightAtAge(species, s.siteHD, s.siteAge, 50);
    return A0FromSiteIndex(species, s.siteIndex);
}

// The heights and the site index of the reference-table stand of the site
// class at the site age.
double FromReferenceStand(int species, SiteState& s) {
    s.useA0Model = false;
    s.siteHeight = RefHeight(species, s.siteClass, s.siteAge);
    SetSiteHeights(species, s, false);
    s.siteIndex = DomHeightAtAge(species, s.siteHD, s.siteAge, 50);
    return A0FromSiteIndex(species, s.siteIndex);
}

// A site class at an age, or no source at all (site class 2 at age 20).
double FromSiteClass(int species, double siteClass, int age, SiteState& s) {
    s.siteClass = siteClass;
    s.siteAge = age;
    const double a0 = FromReferenceStand(species, s);
    s.yieldClass = YieldClassFromHeight(species, s.siteAge, s.siteHg);
    return a0;
}

double FromInventories(const SiteInputs& in, SiteState& s) {
    s.useA0Model = true;
    if (in.seriesUsable) return FromA0(in.species, FitGrowthParameter(in.series, in.species), s);
    if (!in.firstRowUsable) return 0;
    s.siteHeight = in.firstRowHeight;
    s.siteAge = in.firstRowAge;
    return FromHeightAndAge(in.species, in.heightIsMean, s);
}

double FromHeight(const SiteInputs& in, SiteEstimate& out) {
    SiteState& s = out.site;
    s.siteHeight = in.standHeight;
    s.siteAge = in.standAge;
    const double a0 = FromHeightAndAge(in.species, in.heightIsMean, s);
    if (s.siteIndex >= 0) return a0;
    out.siteIndexFailed = true;
    s.siteIndex = MaxSiteIndex[in.species];
    return s.siteClass >= -10 ? A0FromSiteIndex(in.species, s.siteIndex) : 0;
}

double FromYieldClass(const SiteInputs& in, SiteState& s) {
    s.yieldClass = in.yieldClass;
    s.siteAge = in.standAge;
    s.siteClass = SiteClassFromYieldClass(in.species, s.yieldClass);
    return FromReferenceStand(in.species, s);
}

double BySource(const SiteInputs& in, SiteEstimate& out) {
    SiteState& s = out.site;
    switch (in.source) {
    case SiteSource::Inventories:
        return FromInventories(in, s);
    case SiteSource::HeightAtAge:
        return FromHeight(in, out);
    case SiteSource::SiteClass:
        return FromSiteClass(in.species, in.siteClass, in.standAge, s);
    case SiteSource::YieldClass:
        return FromYieldClass(in, s);
    case SiteSource::Soil:
        s.useA0Model = true;
        return in.soilValid ? FromA0(in.species, A0FromSoil(in.species, in.coarseSand), s) : 0;
    case SiteSource::None:
        break;
    }
    // Without a source the site is that of site class 2 at age 20.
    return FromSiteClass(in.species, 2.0, 20, s);
}

} // namespace

SiteEstimate EstimateSite(const SiteInputs& in, const SiteState& before) {
    SiteEstimate out;
    out.site = before;
    if (!KnownSpecies(in.species)) return out;
    out.a0 = in.useUserA0 ? FromA0(in.species, in.a0User, out.site) : BySource(in, out);
    return out;
}

} // namespace zelvo
