// Zelvo growth model engine: increment equations, height relations and the
// reference yield tables. Stateless, allocation-free.
#pragma once

#include "engine/model_state.h"

namespace zelvo {

double HeightIncrementA0(int species, double HD, double G, double a0);
double BasalAreaIncrementA0(int species, double G, double HD, double a0);
double MortalityA0(int species, double N, double HD);
double HeightIncrementSI(int species, double HD, double G, double SI);
double BasalAreaIncrementSI(int species, double G, double HD, double SI);
double MortalitySI(int species, double N, double HD);

double MeanHeightFromDom(int species, double HD);
double DomHeightFromMean(int species, double Hg);
double DomHeightAfterThinning(int species, double HD1, double D3, double D1);

struct SiteClassRange {
    double lowest;
    double highest;
};
SiteClassRange SiteClassBounds(int species);

double RefDiameter(int species, double siteClass, double age);   // cm
double RefBasalArea(int species, double siteClass, double age);  // m2/ha
double RefStemNumber(int species, double siteClass, double age); // per ha

// One repeated inventory; -1 marks a value that was not given.
struct InventoryRec {
    int age = -1;              // years
    double Hg = -1.0;          // m
    double HD = -1.0;          // m
    double GBefore = -1.0;     // m2/ha, before the inventory's thinning
    double GThinned = -1.0;    // m2/ha
    double GAfter = -1.0;      // m2/ha
};
inline constexpr int MaxInventories = 10;
struct InventorySeries {
    InventoryRec rec[MaxInventories];
};

struct HeightAndBasalArea {
    double HD; // m
    double G;  // m2/ha
};
HeightAndBasalArea ProjectInterval(int species, int years, double HD, double G, double a0);
double FitA0Objective(int species, double a0, const InventorySeries& series);

} // namespace zelvo
