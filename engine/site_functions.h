// Zelvo growth model engine: site-quality conversions and the growth-rate
// parameter a0. Stateless, allocation-free.
#pragma once

#include "engine/growth.h"

namespace zelvo {

// Fixed per-species constants of the site estimation.
struct SiteConstants {
    double a0Lower, a0Upper;   // a0 search range
    double siUpper;            // m, site-index search upper bound
    double gMax, hdMax;        // m2/ha, m: grid of IncrementMismatch
    double presetA0User;
    double defaultYieldClass;  // m3/ha/yr
    double siteClassWarning;   // warn when SiteClass is above
};
const SiteConstants& SiteConstantsOf(int species);

double DomHeightAtAge(int species, double H1, double t1, double t2);
double IncrementMismatch(int species, double a0, double SI);
double A0FromSiteIndex(int species, double SI);
double SiteIndexFromA0(int species, double a0);
double A0FromSoil(int species, double coarseSandPct);
double FitGrowthParameter(const InventorySeries& series, int species);
double RefHeight(int species, double siteClass, double age);
double AgeAtRefHeight(int species, double siteClass, double height);
double SiteClassFromYieldClass(int species, double yieldClass);
double YieldClassFromSiteClass(int species, double siteClass);
double SiteClassFromHeight(int species, double age, double Hg);
double YieldClassFromHeight(int species, double age, double Hg);

} // namespace zelvo
