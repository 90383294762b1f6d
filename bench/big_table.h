// The largest table the window shows: beech on a good site from 6 to 255
// years, every variable in a column (T and the stand before thinning, the
// thinning, the remaining stand with all increments), intervals
// proportional to age. Shared by the benchmarks of the table page.
#pragma once

#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "thinning/page_tables.h"

inline void FillColumns(zelvo::ColumnList& list, int from, int to) {
    int n = 0;
    for (int c = from; c <= to; ++c)
        list.codes[n++] = c;
    list.last = n - 1;
}

// showYears: 0 every year (250 rows), 1 thinning years only.
inline void SetUpBigTable(TTablesPage& page, int showYears) {
    zelvo::ResetModelState();
    zelvo::CurSpecies = 0;
    zelvo::SiteClass = 1.5;
    zelvo::TableStartAge = 6;
    zelvo::TableEndAge = 255;
    zelvo::TableSettings settings;
    FillColumns(settings.columns.beforeThin, zelvo::vT, zelvo::vRS1);
    FillColumns(settings.columns.thinning, zelvo::vHD2, zelvo::vD2D3);
    FillColumns(settings.columns.remaining, zelvo::vHD3, zelvo::vCumV);
    settings.thinningYears.showYears = showYears;
    settings.thinningYears.intervalMode = 1;
    page.TakeSettings(settings);
    page.EstablishThinList();
    page.SetTableLength();
}
