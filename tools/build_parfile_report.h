// Sections (a) to (d) of the fit report: the paths a user takes through the
// site page, measured on the fitted coefficients with the engine's own
// functions (see build_parfile_goals.h).
#pragma once

#include <cstdio>
#include <vector>

#include "tools/build_parfile_goals.h"

namespace zelvo::calib {

// Maps a regime index to its name in the order light, heavy, very heavy, the order in which the
// reports loop over regimes 0 to 2; the index must be 0, 1 or 2.
inline const char* RegimeName(int regime) {
    static const char* const names[3] = {"light", "heavy", "very heavy"};
    return names[regime];
}

// One line of section (a): the entered heights of one band of site classes.
inline void ReportPointBand(int species, double low, double high, std::FILE* out) {
    std::vector<double> errors;
    // worst stays default-constructed until some error is nonzero, because worstErr starts at 0
    // and only a strictly larger magnitude replaces it.
    SitePoint worst;
    double worstErr = 0;
    for (const SitePoint& p : SitePoints(species)) {
        // Bands are half-open, [low, high), so a site class on a band edge is counted once, in the
        // upper band.
        if (p.siteClass < low || p.siteClass >= high) continue;
        for (int regime = 0; regime < 3; ++regime) {
            // Each point yields three errors, one per standard regime, which is why the printed
            // point count is count / 3.
            const double e = PointError(species, p, regime);
            errors.push_back(e);
            // Keeps the signed error of largest magnitude; on a tie the first point met wins.
            if (std::fabs(e) > std::fabs(worstErr)) {
                worstErr = e;
                worst = p;
            }
        }
    }
    // A band with no entered points prints no line at all.
    if (errors.empty()) return;
    const ErrorSummary s = Summarise(errors);
    // high can exceed the bound by 1e-9 (see ReportPoints), so it is clipped back for printing;
    // e.g. the band 3.5 to 4.0+1e-9 prints as 3.5-4.0.
    std::fprintf(out, "    %4.1f-%-4.1f  %6d  %6.1f  %2.0f m at %2d y  %7.1f\n", low,
                 std::min(high, BoundClass(species)), s.count / 3, 100 * worstErr, worst.height,
                 worst.age, 100 * s.median);
}

inline void ReportPoints(int species, std::FILE* out) {
    std::fprintf(out,
                 "  (a) Height through the entered point: dominant heights entered in whole metres "
                 "at ages %d-%d, site classes %.1f-%.0f, table from %d years (later where the "
                 "reference mean height is below 3 m), each standard regime thinned every 5 "
                 "years; HD1 at the entered age against the entered height:\n",
                 PointFirstAge, PointLastAge, PointLowestClass, BoundClass(species), UserStartAge);
    std::fprintf(out, "    site class  points  worst%%  where          median%%\n");
    // Bands step by 0.5. The last band's upper end is nudged by 1e-9 so that points at exactly
    // BoundClass fall inside its half-open range; e.g. with a bound of 4.0, low 3.5 gives high
    // 4.0+1e-9 and class 4.0 is counted.
    for (double low = PointLowestClass; low < BoundClass(species); low += 0.5)
        ReportPointBand(species, low, low + 0.5 + (low + 0.5 >= BoundClass(species) ? 1e-9 : 0),
                        out);
    // The closing line measures all points in one pass rather than combining the bands; its worst
    // is signed like the band lines.
    const PointFigures f = MeasurePoints(species);
    std::fprintf(out, "    all         %6d  %6.1f  %2.0f m at %2d y  %7.1f\n", f.all.count / 3,
                 100 * f.all.worstSigned, f.worstPoint.height, f.worstPoint.age,
                 100 * f.all.median);
    const PointFigures c = MeasurePoints(species, CoarseGrid);
    std::fprintf(out,
                 "    coarse grid (even metres every 10 years, site classes 0.5-4): %d points, "
                 "worst %.1f%% (%.0f m at %d y), median %.1f%%\n",
                 c.all.count / 3, 100 * c.all.worstSigned, c.worstPoint.height, c.worstPoint.age,
                 100 * c.all.median);
}

inline void ReportSiteIndex(int species, std::FILE* out) {
    std::fprintf(out, "  (b) Site index: site-class source, table from the same start, HD1 at 50 "
                      "years against the site index (worst regime); site-index curve from the "
                      "reference dominant heights at 30-80 years to 50 years against the reference "
                      "height at 50:\n");
    std::fprintf(out, "    class  site index m  table%%  curve%%  curve limit%%\n");
    // The 1e-9 lets the loop reach BoundClass even if repeated addition of PathClassStep lands
    // just above it.
    for (double s = 1.0; s <= BoundClass(species) + 1e-9; s += PathClassStep) {
        std::fprintf(out, "    %5.1f  %12.2f  ", s, SiteIndexOfClass(species, s));
        // The table column needs a table that is already running at 50 years; otherwise a dash
        // stands in for it.
        if (PathStartAge(species, s) < 50) {
            double worst = 0;
            for (int regime = 0; regime < 3; ++regime) {
                const double e = SiteClassPathError(species, s, regime);
                // The signed error of largest magnitude over the three regimes is shown, the first
                // regime winning ties.
                if (std::fabs(e) > std::fabs(worst)) worst = e;
            }
            std::fprintf(out, "%6.1f", 100 * worst);
        } else {
            std::fprintf(out, "     -"); // the table starts after 50 years
        }
        std::fprintf(out, "  %6.1f  %12.0f\n", 100 * SiteCurveError(species, s),
                     100 * SiteCurveLimit(species, s));
    }
    const SiteIndexFigures c = MeasureSiteIndex(species, CoarseGrid);
    std::fprintf(out,
                 "    coarse grid (site classes 1-4): table worst %.1f%%, curve worst %.1f%% "
                 "(site class %.1f)\n",
                 100 * c.table.worst, 100 * c.curveErr, c.curveClass);
}

inline void ReportA0(int species, std::FILE* out) {
    const SiteConstants& sc = SiteConstantsOf(species);
    std::fprintf(out,
                 "  (c) a0: A0FromSiteIndex of each site class's site index (search range "
                 "%.3f-%.3f), SiteIndexFromA0 back, and the fixed-a0 table's HD1 at 50 years "
                 "against that site index (worst regime):\n",
                 sc.a0Lower, sc.a0Upper);
    std::fprintf(out, "    class  site index m      a0  inside  back m  table%%\n");
    // Unlike section (b), classes start at 0.5 here.
    for (double s = 0.5; s <= BoundClass(species) + 1e-9; s += PathClassStep) {
        const double si = SiteIndexOfClass(species, s);
        const double a0 = A0FromSiteIndex(species, si);
        const double back = SiteIndexFromA0(species, a0);
        std::fprintf(out, "    %5.1f  %12.2f  %6.4f  %-6s  %6.2f", s, si, a0,
                     a0 > sc.a0Lower && a0 < sc.a0Upper ? "yes" : "NO", back);
        // Rows whose table starts at 50 years or later end after the back column, with no dash in
        // place of the table figure.
        if (PathStartAge(species, s) < 50) {
            double worst = 0;
            for (int regime = 0; regime < 3; ++regime) {
                const double e = A0PathError(species, a0, regime);
                if (std::fabs(e) > std::fabs(worst)) worst = e;
            }
            std::fprintf(out, "  %6.1f", 100 * worst);
        }
        std::fprintf(out, "\n");
    }
    const A0Figures c = MeasureA0(species, CoarseGrid);
    std::fprintf(out,
                 "    coarse grid (site classes 1-4): a0 %s the range, round trip within %.3f m, "
                 "table worst %.1f%%\n",
                 c.inside ? "inside" : "NOT inside", c.roundTrip, 100 * c.table.worst);
}

inline void ReportProduction(int species, std::FILE* out) {
    std::fprintf(out,
                 "  (d) Total production: largest mean annual increment of standing volume plus "
                 "earlier thinnings (standard regimes, thinned every 5 years, to %d years) "
                 "against the yield class; reference run's stem number against the reference "
                 "table up to %d years:\n",
                 UserEndAge, StemsCheckLastAge);
    std::fprintf(out,
                 "    class  light  heavy  very heavy  light/very heavy  stems err%%  at age\n");
    // Whole site classes from 1 up to HighestClass, so silver fir stops at 3.
    for (double s = 1.0; s <= HighestClass(species) + 1e-9; s += 1.0) {
        const double yc = YieldClassFromSiteClass(species, s);
        double mai[3];
        for (int regime = 0; regime < 3; ++regime)
            mai[regime] = ProductionMai(species, s, regime);
        // ReferenceRun resets and rebuilds the engine's table for this site class after the three
        // ProductionMai calls, so what is read next reflects the reference run and not the last
        // production run.
        ReferenceRun(species, s);
        const StemsError e = StemsErrorsTo70(species, s);
        // Each MAI is printed as a ratio to the yield class (e.g. an MAI of 10.5 against a yield
        // class of 10 prints 1.05). The last column compares light with very heavy thinning.
        std::fprintf(out, "    %5.1f  %5.2f  %5.2f  %10.2f  %16.2f", s, mai[0] / yc, mai[1] / yc,
                     mai[2] / yc, mai[0] / mai[2]);
        // An age of 0 means no usable reference stem number was found; the row then ends with a
        // note in place of the two columns.
        if (e.age > 0)
            std::fprintf(out, "  %10.1f  %6d\n", 100 * e.err, e.age);
        else
            std::fprintf(out, "  (no usable reference stem number)\n");
    }
}

inline void ReportYoungMortality(int species, std::FILE* out) {
    const MortalityFigures f = MeasureYoungMortality(species);
    std::fprintf(out,
                 "  Young stands: the largest one-year mortality of a reference stand on a "
                 "user's path is %.1f%% (site class %.2f at %d years), %.2f times its allowance "
                 "(%.1f times the reference table's own loss that year, at least %.0f%%)\n",
                 100 * f.rate, f.siteClass, f.age, f.ratio, MortalityOverReferenceLoss,
                 100 * MortalityFloorRate);
}

// One line per species and grid: (a) worst / median, (b), (c) worst
// (per cent), against the floors.
inline void ReportSummaryLine(int species, const char* name, std::FILE* out) {
    // The floors are printed first, once per species; the grid columns follow for comparison.
    const Floors& fl = FloorsOf[species];
    std::fprintf(out, "  %-14s  floor %4.1f / %3.1f  %4.1f", name, 100 * fl.pointWorst,
                 100 * fl.pointMedian, 100 * fl.siteIndex);
    // The goals' grid and the coarse grid each append the same four figures, in the column order
    // ReportSummaryHead prints.
    for (const PathGrid* grid : {&GoalGrid, &CoarseGrid}) {
        const PointFigures a = MeasurePoints(species, *grid);
        const SiteIndexFigures b = MeasureSiteIndex(species, *grid);
        const A0Figures c = MeasureA0(species, *grid);
        // Column (a) prints all.worst here, while section (a) prints all.worstSigned.
        std::fprintf(out, "  |  %4.1f / %3.1f  %4.1f  %4.1f", 100 * a.all.worst, 100 * a.all.median,
                     100 * b.table.worst, 100 * c.table.worst);
    }
    std::fprintf(out, "\n");
}

inline void ReportSummaryHead(std::FILE* out) {
    std::fprintf(out,
                 "\nSummary (per cent): (a) worst / median, (b) and (c) worst; the goals' grid "
                 "(whole metres every 5 years, site classes 0.5 to the species' highest) and the "
                 "coarse grid (even metres every 10 years, site classes 0.5-4 for every "
                 "species)\n");
    // This header's columns must stay aligned by hand with the widths in ReportSummaryLine.
    std::fprintf(out, "  species         floor (a)       (b)   |  goals' grid (a)  (b)   (c)"
                      "   |  coarse grid (a)  (b)   (c)\n");
}

// Runs sections (a) to (d) and then the young-stand mortality line, in that order; each prints its
// own heading.
inline void ReportGoals(int species, std::FILE* out) {
    ReportPoints(species, out);
    ReportSiteIndex(species, out);
    ReportA0(species, out);
    ReportProduction(species, out);
    ReportYoungMortality(species, out);
}

} // namespace zelvo::calib
