// Zelvo growth model engine: the rules of the growth and yield table.
#include "engine/table_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zelvo {

int Decimals(int code) {
    switch (code) {
    case vT:
    case vN1:
    case vN2:
    case vN3:
        return 0;
    case vHD1:
    case vHg1:
    case vD1:
    case vV1:
    case vRS1:
    case vHD2:
    case vHg2:
    case vD2:
    case vV2:
    case vRS2:
    case vHD3:
    case vHg3:
    case vD3:
    case vV3:
    case vRS3:
    case vCurN:
    case vMeanN:
    case vCumN:
    case vCumV:
        return 1;
    case vG1:
    case vG2:
    case vG3:
    case vCurHD:
    case vCurHg:
    case vCurD:
    case vCurV:
    case vCurRS:
    case vMeanHD:
    case vMeanHg:
    case vMeanD:
    case vMeanV:
    case vMeanRS:
    case vCumG:
        return 2;
    case vF1:
    case vF2:
    case vF3:
    case vD2D1:
    case vD2D3:
    case vCurG:
    case vCurF:
    case vMeanG:
    case vMeanF:
        return 3;
    default:
        return 0;
    }
}

const char* UnitOf(int code, bool english) {
    switch (code) {
    case vT:
        return english ? "[Years]" : "[År]";
    case vHD1:
    case vHg1:
    case vHD2:
    case vHg2:
    case vHD3:
    case vHg3:
        return "[m]";
    case vD1:
    case vD2:
    case vD3:
        return "[cm]";
    case vN1:
    case vN2:
    case vN3:
    case vCumN:
        return "[/ha]";
    case vG1:
    case vG2:
    case vG3:
    case vCumG:
        return "[m2/ha]";
    case vV1:
    case vV2:
    case vV3:
    case vCumV:
        return "[m3/ha]";
    case vRS1:
    case vRS2:
    case vRS3:
        return "[%]";
    case vCurHD:
    case vCurHg:
    case vMeanHD:
    case vMeanHg:
        return english ? "[m/yr]" : "[m/år]";
    case vCurD:
    case vMeanD:
        return english ? "[cm/yr]" : "[cm/år]";
    case vCurN:
    case vMeanN:
        return english ? "[/ha/yr]" : "[/ha/år]";
    case vCurG:
    case vMeanG:
        return english ? "[m2/ha/yr]" : "[m2/ha/år]";
    case vCurV:
    case vMeanV:
        return english ? "[m3/ha/yr]" : "[m3/ha/år]";
    case vCurF:
    case vMeanF:
        return english ? "[/yr]" : "[/år]";
    case vCurRS:
    case vMeanRS:
        return english ? "[%/yr]" : "[%/år]";
    default:
        return "";
    }
}

bool ShowableValue(int code, double x) {
    // The code is checked before VarMin and VarMax are read. For a range of 0..50 the lower limit
    // is 0 - 50/1000, so values from -0.05 to 500 are shown; for -5..5 the limits are -50 and 50.
    if (code < 0 || code >= NumVars || x == Undefined || !std::isfinite(x)) return false;
    const double lo = VarMin(code);
    const double hi = VarMax(code);
    if (lo < 0) return 10 * lo <= x && x <= 10 * hi;
    return lo - hi / 1000 <= x && x <= 10 * hi;
}

namespace {

// Adds one unit in the last place to a string of decimal digits.
void IncrementDigits(std::string& digits) {
    // Trailing nines turn to zeros and carry left. All nines gain a leading 1, so 999 becomes
    // 1000, and an empty string becomes 1.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string FixedNotation(double x, int decimals) {
    if (!std::isfinite(x)) return {};
    decimals = std::clamp(decimals, 0, 20);
    // Twelve significant digits d0.d1...d11 times 10^exponent.
    char sci[32];
    // %.11e gives a digit, a point, eleven digits, 'e' and a signed exponent, so the exponent
    // always starts at index 14, including for 0.
    std::snprintf(sci, sizeof sci, "%.11e", std::fabs(x));
    const std::string mantissa = std::string(1, sci[0]) + std::string(sci + 2, 11);
    const int exponent = std::atoi(sci + 14);
    // Digits down to 10^-decimals: `keep` of the mantissa, zeros after it.
    const long keep = long(exponent) + decimals + 1;
    std::string digits;
    if (keep > 0) {
        digits = mantissa.substr(0, std::size_t(std::min<long>(keep, 12)));
        if (keep > 12) digits.append(std::size_t(keep - 12), '0');
    }
    // There is no rounding when keep is negative, because the value is then below half a unit, or
    // when keep reaches 12, because every significant digit is kept.
    const bool roundUp = keep >= 0 && keep < 12 && mantissa[std::size_t(keep)] >= '5';
    if (roundUp) IncrementDigits(digits);
    if (digits.size() < std::size_t(decimals) + 1)
        digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
    // The sign is dropped when every digit is zero, so -0.004 with 2 decimals shows 0.00.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = (x < 0 && !zero) ? "-" : "";
    text += digits.substr(0, digits.size() - std::size_t(decimals));
    if (decimals > 0) {
        text += '.';
        text += digits.substr(digits.size() - std::size_t(decimals));
    }
    return text;
}

long RoundHalfEven(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    long r = long(f);
    // Only an exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while -2.5 has
    // floor -3, which is odd, so it gives -2.
    if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0))) ++r;
    return r;
}

ThinList::ThinList() {
    std::fill(std::begin(ages), std::end(ages), -1);
}

namespace {

void Append(ThinList& list, int age) {
    // Once MaxRows entries are stored, further ages are dropped without notice.
    if (list.count < MaxRows) list.ages[list.count++] = age;
}

void AppendByDistance(ThinList& list, int startAge, int endAge, int fixed, int divisor,
                      bool proportional) {
    // The start value of -10000 makes the first age of the range always taken. Each later age is
    // taken once its distance from the last taken age reaches need, which is at least 1, so a
    // fixed interval of 0 or less lists every year.
    long last = -10000;
    for (int a = startAge; a <= endAge; ++a) {
        long need = fixed;
        // With divisor 10 from age 20, need is a/10 rounded half to even. That gives 20, 22 and
        // 24; 25 and 26 fall short and 27 is taken. A divisor of 0 or less means every year.
        if (proportional) need = divisor > 0 ? RoundHalfEven(double(a) / divisor) : 1;
        if (a - last >= std::max(need, 1L)) {
            Append(list, a);
            last = a;
        }
    }
}

// Digits beyond what an age can hold saturate instead of wrapping round.
void AppendFreeAges(ThinList& list, std::string_view text) {
    std::size_t i = 0;
    // Digit runs are taken in text order with repeats kept, so "30, 34, 40" gives those three
    // ages; scanning stops once the list is full.
    while (i < text.size() && list.count < MaxRows) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        long long age = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            age = std::min<long long>(age * 10 + (text[i] - '0'), INT_MAX);
        Append(list, int(age));
    }
}

} // namespace

ThinList BuildThinList(IntervalMode mode, int fixedInterval, int intervalDivisor,
                       std::string_view freeText, int startAge, int endAge) {
    ThinList list;
    switch (mode) {
    case IntervalMode::Fixed:
        AppendByDistance(list, startAge, endAge, fixedInterval, 1, false);
        break;
    case IntervalMode::Proportional:
        AppendByDistance(list, startAge, endAge, 1, intervalDivisor, true);
        break;
    case IntervalMode::Free:
        AppendFreeAges(list, freeText);
        break;
    }
    for (int i = 0; i < list.count; ++i) {
        const int a = list.ages[i];
        // An age is marked only within the first MaxRows rows from the start age, and is set in
        // years only from 0 to 255; free ages outside these stay in ages unmarked.
        if (a >= startAge && a - startAge < MaxRows) list.marks[a - startAge] = true;
        if (a >= 0 && a <= 255) list.years.set(std::size_t(a));
    }
    return list;
}

std::string ThinListText(const ThinList& list) {
    std::string text;
    for (int i = 0; i < list.count; ++i)
        text += std::to_string(list.ages[i]) + ", ";
    return text;
}

int ShownRows(const ThinList& list, int startAge, int endAge, bool thinningsOnly,
              int rows[MaxRows]) {
    // Rows run from 1 to last, with last capped at MaxRows, and an end age below the start age
    // gives no rows. For start 20, end 25, a mark at 22 and thinnings only, the rows are 1, 3 and
    // 6. `rows` must hold MaxRows entries.
    const int last = std::min(endAge - startAge + 1, MaxRows);
    int n = 0;
    for (int r = 1; r <= last; ++r)
        if (!thinningsOnly || r == 1 || r == last || list.marks[r - 1]) rows[n++] = r;
    return n;
}

namespace {

void Fill(ColumnList& list, std::initializer_list<int> codes) {
    // Unused columns are filled with vIter, and at most Size codes may be passed. An empty list
    // still sets last to 0.
    std::fill(std::begin(list.codes), std::end(list.codes), int(vIter));
    int n = 0;
    for (int c : codes)
        list.codes[n++] = c;
    list.last = std::max(n - 1, 0);
}

bool IsCurrentIncrement(int code) {
    return code >= vCurHD && code <= vCurRS;
}
bool IsThinningVariable(int code) {
    return code >= vHD2 && code <= vD2D3;
}

} // namespace

TableColumns DefaultColumns() {
    TableColumns c;
    Fill(c.beforeThin, {vT, vHD1, vD1, vN1, vG1, vV1});
    Fill(c.thinning, {vD2, vN2, vG2, vV2, vRS2});
    Fill(c.remaining, {vHD3, vD3, vN3, vG3, vV3, vRS3, vMeanHD, vMeanV, vCumV});
    return c;
}

bool ComputeErrorMarks(const TableColumns& columns, const ThinList& list, bool thinningsOnly,
                       ErrorMarks& out) {
    out = ErrorMarks();
    bool shown[NumVars] = {};
    for (const ColumnList* l : {&columns.beforeThin, &columns.thinning, &columns.remaining})
        for (int i = 0; i <= l->last; ++i)
            if (l->codes[i] >= 0 && l->codes[i] < vIter) shown[l->codes[i]] = true;
    // The rows come from the global TableStartAge and TableEndAge and the values from StandTable,
    // not from the arguments.
    const int lastRow = std::min(TableEndAge - TableStartAge + 1, MaxRows);
    bool any = false;
    for (int r = 1; r <= lastRow; ++r) {
        const bool thinYear = list.marks[r - 1];
        // A marked year counts as thinned only when StandTable holds a non-zero thinned stem
        // number for that row.
        const bool thinned = thinYear && StandTable[vN2][r] != 0;
        for (int v = 0; v < vIter; ++v) {
            // Current increments are not checked on the last row. A row without an actual thinning
            // is skipped entirely with thinnings only or in a marked year; otherwise only its
            // thinning variables, vHD2..vD2D3, are skipped.
            if (!shown[v] || (r == lastRow && IsCurrentIncrement(v))) continue;
            if (!thinned && (thinningsOnly || thinYear || IsThinningVariable(v))) continue;
            const double x = StandTable[v][r];
            if (x < VarMin(v) || x > VarMax(v)) {
                out.marks[v][r] = true;
                any = true;
            }
        }
    }
    return any;
}

} // namespace zelvo
