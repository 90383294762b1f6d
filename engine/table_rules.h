// Zelvo growth model engine: the rules of the growth and yield table as the
// window, the files and the command-line tools show it: display decimals and
// units, which values can be shown, the list of thinning ages, which rows are
// shown, the column choice and which values are marked as out of range.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "engine/model_state.h"

namespace zelvo {

// Number of decimals a variable is shown with, wherever the window shows it.
int Decimals(int code);
// A value is shown when it lies within ten times its admissible range (a
// little below a zero lower bound); Undefined never is.
bool ShowableValue(int code, double x);
// Unit of a variable in brackets ("[m2/ha]"), UTF-8; empty for the form
// factors, the diameter ratios and the solver's iterations.
const char* UnitOf(int code, bool english);
// A value as the tables show it, with a point as decimal separator: rounded
// to 12 significant digits first (so 2.675, stored as 2.67499999..., counts
// as 2.675), then to `decimals` decimals with exact halves away from zero; a
// negative value that rounds to zero shows no sign. Empty for a non-finite
// value.
std::string FixedNotation(double x, int decimals);
// Round to the nearest integer, halves to the even neighbour.
long RoundHalfEven(double x);

// How the thinning ages follow one another (the items of the interval group).
enum class IntervalMode { Fixed = 0, Proportional = 1, Free = 2 };

struct ThinList {
    int ages[MaxRows];        // in the order found, -1 where unused
    int count = 0;            // valid entries of ages
    bool marks[MaxRows] = {}; // index age - start age: a thinning year
    std::bitset<256> years;   // listed ages up to 255
    ThinList();
};

// Builds the list for the age range start..end. The free text is scanned for
// runs of digits; everything else separates them.
ThinList BuildThinList(IntervalMode mode, int fixedInterval, int intervalDivisor,
                       std::string_view freeText, int startAge, int endAge);
// The list as the free-list field shows it: every age followed by ", ".
std::string ThinListText(const ThinList& list);

// Table rows (1-based, row 1 = start age) shown in the grids, in grid order;
// returns their number. With thinnings only: the first and the last year and
// every marked year in between.
int ShownRows(const ThinList& list, int startAge, int endAge, bool thinningsOnly,
              int rows[MaxRows]);

// The variables of the three grids' columns, as the variable selection sets
// them: codes in column order, 46 where unused; last is the last used column.
struct ColumnList {
    static constexpr int Size = 28;
    int codes[Size];
    int last = 0;
    bool operator==(const ColumnList&) const = default;
};
struct TableColumns {
    ColumnList beforeThin, thinning, remaining;
    bool operator==(const TableColumns&) const = default;
};
// The selection the program starts with.
TableColumns DefaultColumns();

// ErrorMarks[code][row]: a shown value outside its admissible range.
struct ErrorMarks {
    bool marks[NumVars][MaxRows + 1] = {};
    bool At(int code, int row) const {
        return code >= 0 && code < NumVars && row >= 1 && row <= MaxRows && marks[code][row];
    }
};
// Marks the values of the shown variables in the stand table; true when any
// value was marked.
bool ComputeErrorMarks(const TableColumns& columns, const ThinList& list, bool thinningsOnly,
                       ErrorMarks& out);

} // namespace zelvo
