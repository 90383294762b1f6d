// Zelvo: reading the inventory and soil grids of page 3.
#include "controls/input_checks.h"
#include "controls/messages.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/growth.h"
#include "engine/model_state.h"
#include "site/page_site.h"

#include <cmath>

using namespace zelvo;

namespace {

// Grid rows 1 through 10 are scanned; row 0 is never read.
constexpr int InventoryRows = 10;

// A cell holding only spaces counts as empty, so it is neither checked nor read.
bool HasText(const QString& text) {
    return !text.trimmed().isEmpty();
}

// Each check of a record may fail once; the series is then unusable.
struct Verdict {
    bool showMessages;
    bool usable = true;
    // Every call shows its own message when messages are on, so one record can raise several
    // messages, but usable only ever goes from true to false.
    void Fail(Txt message) {
        usable = false;
        if (showMessages) ErrorMessage(Tx(message));
    }
};

// Which cells of a grid row hold text; a typed -1 is no "not given".
struct Given {
    bool age, height, gAfter, thinned;
};

// Only cells that hold text are range-checked. A typed age of 300 fails, while an empty age cell
// is left to CheckConsistency.
void CheckRanges(const InventoryRec& r, const Given& g, Verdict& v) {
    if (g.age && (r.age < 4 || r.age > 250)) v.Fail(Txt::AgeOutOfRange);
    // The height is in whichever of HD and Hg the reading step wrote, picked by which of them is
    // not -1.
    const double height = r.HD != -1.0 ? r.HD : r.Hg;
    if (g.height && (height < 2 || height > 50)) v.Fail(Txt::HeightOutOfRange);
    if (g.gAfter && (r.GAfter < 1 || r.GAfter > 90)) v.Fail(Txt::BasalAreaOutOfRange);
    // A negative removal is no thinning either: the message names 0-90.
    if (g.thinned && (r.GThinned < 0 || r.GThinned > 90)) v.Fail(Txt::ThinnedBasalAreaOutOfRange);
}

// This runs after the height conversion, so HD is set even when the grid gave mean heights.
void CheckConsistency(InventoryRec& r, const InventoryRec* previous, Verdict& v) {
    if (r.age > 0 && !(r.HD > 0)) v.Fail(Txt::MissingHeight);
    // A removed basal area of 0 still counts as given here, so a row with only a thinning of 0
    // asks for an age.
    if ((r.HD > 0 || r.GAfter > 0 || r.GThinned >= 0) && !(r.age > 0)) v.Fail(Txt::MissingAge);
    if (r.age > 0 && (r.GAfter == -1.0 || r.GThinned == -1.0)) v.Fail(Txt::MissingBasalArea);
    // The basal area before thinning is the sum: for example, 20 after plus 5 thinned gives 25.
    if (r.age > 0 && r.GAfter != -1.0 && r.GThinned != -1.0) r.GBefore = r.GAfter + r.GThinned;
    if (!previous) return;
    // Ages must rise strictly from one record to the next.
    if (r.age > 0 && previous->age >= r.age) v.Fail(Txt::AgeNotIncreasing);
    // Height may drop by up to 2 m. After 15 m, 13 passes (13 + 2 is not below 15) but 12.9 fails.
    if (r.HD > 0 && r.HD + 2 < previous->HD) v.Fail(Txt::HeightDecreases);
}

} // namespace

// The grid is read in three passes: cell syntax and extent, then values with range checks, then
// height conversion and consistency. A fallback then judges the first row on its own.
InventoryReading TSitePage::ReadInventoryData(bool showMessages) {
    InventoryReading out;
    const TStringGrid* grid = sgInventory;
    int lastRow = -1;
    bool cellsValid = true;
    bool firstRowValid = true;
    // The number checks speak whatever showMessages says.
    for (int row = 1; row <= InventoryRows; ++row)
        for (int col = 0; col < 4; ++col) {
            const QString text = grid->Cell(col, row);
            if (!HasText(text)) continue;
            if (out.firstRow < 0) out.firstRow = row;
            lastRow = row;
            const bool ok = col == 0 ? CheckInteger(text) : CheckFloat(text);
            if (!ok) {
                cellsValid = false;
                // The first row's syntax is tracked separately because the fallback below reads
                // only that row.
                if (row == out.firstRow) firstRowValid = false;
            }
        }
    // With no text at all, the result keeps firstRow -1 and both flags false.
    if (out.firstRow < 0) {
        if (showMessages) ErrorMessage(Tx(Txt::NoInventoryData));
        return out;
    }
    // The first row alone must give an age and a height in range.
    out.usable = cellsValid;
    // A single filled row cannot form a series. Its age is quoted in the message.
    if (lastRow == out.firstRow) {
        if (showMessages)
            ErrorMessage(Tx(Txt::OneInventoryOnly) + grid->Cell(0, out.firstRow) +
                         QStringLiteral(".   "));
        out.usable = false;
    }
    const bool heightIsMean = HeightIsMean();
    Verdict verdict{showMessages};
    if (out.usable) {
        for (int row = out.firstRow; row <= lastRow; ++row) {
            // Records are numbered from the first filled row. An empty row in between still takes
            // a record, with nothing read into it.
            InventoryRec& r = out.series.rec[row - out.firstRow];
            const QString age = grid->Cell(0, row), height = grid->Cell(1, row);
            const QString gAfter = grid->Cell(2, row), thinned = grid->Cell(3, row);
            if (HasText(age)) ReadInteger(age, &r.age);
            // Column 1 is stored as mean height Hg or dominant height HD, depending on the height
            // definition chosen on the page.
            if (HasText(height)) ReadFloat(height, heightIsMean ? &r.Hg : &r.HD);
            if (HasText(gAfter)) ReadFloat(gAfter, &r.GAfter);
            if (HasText(thinned)) ReadFloat(thinned, &r.GThinned);
            CheckRanges(r, {HasText(age), HasText(height), HasText(gAfter), HasText(thinned)},
                        verdict);
        }
    }
    const int count = lastRow - out.firstRow + 1;
    if (out.usable && verdict.usable) {
        for (int i = 0; i < count; ++i) {
            InventoryRec& r = out.series.rec[i];
            // A given mean height yields the dominant height and vice versa. This must come before
            // the consistency checks, which test HD.
            if (r.Hg != -1.0)
                r.HD = DomHeightFromMean(CurSpecies, r.Hg);
            else if (r.HD != -1.0)
                r.Hg = MeanHeightFromDom(CurSpecies, r.HD);
        }
        for (int i = 0; i < count; ++i)
            CheckConsistency(out.series.rec[i], i > 0 ? &out.series.rec[i - 1] : nullptr, verdict);
    }
    out.usable = out.usable && verdict.usable;
    if (!out.usable && firstRowValid) {
        // Without a series the first inventory stands alone: it needs a
        // height and an age the site curves accept.
        int age = 0;
        double height = 0;
        // Both the age and the height must read. If the age does not read, the height is not read
        // at all.
        const bool given = ReadInteger(grid->Cell(0, out.firstRow), &age) &&
                           ReadFloat(grid->Cell(1, out.firstRow), &height);
        if (!given) {
            out.firstRowUsable = false;
        } else if (lastRow == out.firstRow) {
            Verdict alone{showMessages};
            if (age < 4 || age > 250) alone.Fail(Txt::AgeOutOfRange);
            if (height < 2 || height > 50) alone.Fail(Txt::HeightOutOfRange);
            out.firstRowUsable = alone.usable;
        } else {
            // With more than one row, the first row's ranges decide silently. Only the single-row
            // case above shows messages.
            out.firstRowUsable = age >= 4 && age <= 250 && height >= 2 && height <= 50;
        }
    }
    return out;
}

bool TSitePage::ReadSoilTextureData(bool showMessages) {
    const TStringGrid* grid = sgSoil;
    double fraction[4] = {};
    // All four soil cells must be filled before any of them is parsed.
    for (int c = 0; c < 4; ++c)
        if (!HasText(grid->Cell(c, 1))) {
            if (showMessages) ErrorMessage(Tx(Txt::SoilNotAllClasses));
            return false;
        }
    for (int c = 0; c < 4; ++c)
        if (!CheckFloat(grid->Cell(c, 1), &fraction[c])) return false;
    for (int c = 0; c < 4; ++c)
        if (!CheckRange(RangeCode::SoilFraction, grid->Cell(c, 1))) return false;
    const double sum = fraction[0] + fraction[1] + fraction[2] + fraction[3];
    // The tolerance of 0.01 is meant in decimal: 25 + 25 + 25 + 25.01 passes.
    if (std::fabs(sum - 100) <= 0.01 + 1e-9) {
        // Only the fourth column, the coarse-sand share, is kept.
        SoilCoarseSand = fraction[3];
        return true;
    }
    // A sum other than 100 clears the share. For example, 99.98 fails and is shown as "(99.98)".
    SoilCoarseSand = 0;
    if (showMessages)
        ErrorMessage(Tx(Txt::SoilSumNot100) + QStringLiteral("(") + FormatFixed(sum, 2) +
                     QStringLiteral(")   "));
    return false;
}
