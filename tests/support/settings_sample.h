// Test support: a settings model with every part away from its default,
// and the parts in which two models differ.
#pragma once

#include "engine/model_state.h"
#include "engine/table_settings.h"

#include <string>

// Every part of the model differs from its default.
inline zelvo::TableSettings UnusualSettings() {
    using namespace zelvo;
    // Every assignment below moves one part away from what a default-built TableSettings holds, so
    // a reader or writer that drops or mixes up any single field makes a round trip differ from
    // this sample.
    TableSettings s;
    SiteSettings& site = s.site;
    site.species = 3;
    site.source = 2;
    site.heightDefinition = 1;
    site.volumeDefinition = 3;
    site.standHeight = 21.5;
    site.siteClass = 1.75;
    site.yieldClass = 14;
    site.standAge = 45;
    site.inventory[0] = {"30", "12.5", "18", "2"};
    // Row 9 mixes empty texts, a non-numeric entry and a leading space, so inventory texts that
    // are not clean numbers are covered as well as row 0's plain ones.
    site.inventory[9] = {"", "x", "", " 7"};
    site.soil = {"20", "30", "", "10"};
    site.gCorrection = 1.2;
    site.useUserA0 = true;
    site.a0User = 0.008;
    site.heightByUser = true;
    site.yieldClassByUser = true;
    RegimeSettings& r = s.regime;
    r.approach = 1;
    r.standardRegime = 2;
    r.targetG = 27.5;
    r.measureIsBasalArea = false;
    r.thinStartAge = 25;
    r.thinEndAge = 70;
    r.gTargetStart = 30;
    r.gTargetEnd = 27.5;
    r.rsTargetStart = 18;
    r.rsTargetEnd = 22;
    r.modeStart = 0.86;
    r.modeEnd = 1.04;
    // One slot of each bound holds the NoMinimum or NoMaximum marker, so both 'no bound' values
    // travel next to real bounds.
    s.constraints.min = {18, 20, NoMinimum, 12};
    s.constraints.max = {NoMaximum, 90.5, 30, 40};
    s.ages = {22, 90, true};
    // The list is kept as text with a trailing comma and space, so it has to come back exactly as
    // typed.
    s.thinningYears = {0, 2, 7, 12, "30, 34, 40, 95, "};
    // The pre-increment moves `last` one slot on and vCurV is written there, so the
    // remaining-stand column list ends one column longer than the default.
    s.columns.remaining.codes[++s.columns.remaining.last] = vCurV;
    s.entries = {{vN1, 1, 2500}, {vG2, 9, 6.5}};
    // The blank line between paragraphs checks that multi-line text survives.
    s.description = "Thinned from below\n\nSecond paragraph";
    s.tableFontSize = 10;
    s.graphX = {0, 0, 1, 0, 0, 0, 2};
    s.graphY = {5, 6, 7, 8, 9, 10, 11};
    return s;
}

// The parts that differ, for a readable failure; empty when none does.
inline std::string SettingsDifference(const zelvo::TableSettings& a,
                                      const zelvo::TableSettings& b) {
    std::string parts;
    // Joins the names of the differing parts with ", "; for example, with only site and entries
    // differing the result is "site, entries".
    auto add = [&parts](bool same, const char* part) {
        if (!same) parts += (parts.empty() ? "" : ", ") + std::string(part);
    };
    add(a.site == b.site, "site");
    add(a.regime == b.regime, "regime");
    add(a.constraints == b.constraints, "constraints");
    add(a.ages == b.ages, "ages");
    add(a.thinningYears == b.thinningYears, "thinning years");
    add(a.columns == b.columns, "columns");
    add(a.entries == b.entries, "entries");
    add(a.description == b.description, "description");
    add(a.tableFontSize == b.tableFontSize, "font size");
    // Both axis arrays are reported under one name, so a change in either one shows as "graph
    // axes".
    add(a.graphX == b.graphX && a.graphY == b.graphY, "graph axes");
    return parts;
}
