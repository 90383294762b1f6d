// Zelvo: the number and range checks shared by every input page.
#include "controls/input_checks.h"

#include "controls/messages.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"

#include <QLocale>
#include <cmath>

namespace {

// The user's locale without group separators: "1.000" is not a thousand in
// a Danish field, and "1,5" is not fifteen in an English one.
QLocale InputLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return locale;
}

// The message is built from the opening text, the text exactly as typed, the valid-range text and
// the two bounds in general format joined by " - ". For example, StandHeight gives "...6 - 50".
QString RangeMessage(Txt opening, const QString& text, const RangeBounds& bounds) {
    return Tx(opening) + text + Tx(Txt::OutOfRangeValidRange) + FormatGeneral(bounds.min) +
           QStringLiteral(" - ") + FormatGeneral(bounds.max) + QStringLiteral("   ");
}

// Shared by CheckRange and CheckRangeA; the message is shown only when
// `opening` is given.
bool InRange(RangeCode code, const QString& text, const Txt* opening, double* value) {
    double v = 0;
    // A text that is not a number fails before any bounds are looked up. It gets the
    // invalid-number message, not the range message.
    if (!ReadFloat(text, &v)) {
        if (opening) ErrorMessage(Tx(Txt::InvalidNumber));
        return false;
    }
    // The bounds are looked up on every call, because the table and thinning ages depend on the
    // model state at that moment.
    const RangeBounds bounds = RangeOf(code);
    // Both bounds are inclusive. For StandHeight {6, 50}, 50 passes and 50.01 fails. NaN cannot
    // get here, because ReadFloat already refuses it.
    if (v < bounds.min || v > bounds.max) {
        if (opening) ErrorMessage(RangeMessage(*opening, text, bounds));
        return false;
    }
    // *value is written only on success, so a failed check leaves the caller's earlier value in
    // place.
    if (value) *value = v;
    return true;
}

} // namespace

// Most codes have fixed bounds. The paired ages are tied to each other through the zelvo state: a
// start age must stay below the current end age, and an end age above the current start age.
RangeBounds RangeOf(RangeCode code) {
    using namespace zelvo;
    switch (code) {
    case RangeCode::TableStartAge:
        return {16, double(TableEndAge) - 1};
    case RangeCode::TableEndAge:
        return {double(TableStartAge) + 1, 250};
    case RangeCode::ThinInterval:
        return {1, 200};
    case RangeCode::ThinStartAge:
        return {16, double(ThinEndAge) - 1};
    case RangeCode::ThinEndAge:
        return {double(ThinStartAge) + 1, 250};
    case RangeCode::SiteClass:
        return {0, 8};
    case RangeCode::StandHeight:
        return {6, 50};
    case RangeCode::YieldClass:
        return {2, 40};
    case RangeCode::StandAge:
        return {15, 220};
    case RangeCode::GrowthParameter:
        return {0.001, 1.5};
    case RangeCode::SoilFraction:
        return {0, 100};
    case RangeCode::GCorrection:
        return {0.5, 2.0};
    case RangeCode::TargetBasalArea:
        return {10, 60};
    case RangeCode::TargetSpacing:
        return {10, 50};
    case RangeCode::ThinMode:
        return {0.8, 1.2};
    case RangeCode::InitialHeight:
        return {VarMin(vHD1), VarMax(vHD1)};
    case RangeCode::InitialDiameter:
        return {VarMin(vD1), VarMax(vD1)};
    case RangeCode::InitialStems:
        return {VarMin(vN1), VarMax(vN1)};
    case RangeCode::InitialBasalArea:
        return {VarMin(vG1), VarMax(vG1)};
    case RangeCode::InitialSpacing:
        return {VarMin(vRS1), VarMax(vRS1)};
    default:
        // Every enumerator is listed above, so only a value cast from an integer outside 1..20
        // reaches this case.
        return {-1000000, 1000000};
    }
}

bool ReadFloat(const QString& text, double* value) {
    bool ok = false;
    // trimmed() drops blanks around the number, so " 12,5 " reads as 12.5 in a decimal-comma
    // locale. Empty or blank text fails.
    const double v = InputLocale().toDouble(text.trimmed(), &ok);
    // Infinite and NaN results are refused as well, so callers only ever receive finite numbers.
    if (!ok || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

bool ReadInteger(const QString& text, int* value) {
    bool ok = false;
    // toInt fails on fractions such as "2.5" or "12.0" and on values outside the int range, such
    // as "3000000000".
    const int v = InputLocale().toInt(text.trimmed(), &ok);
    if (!ok) return false;
    if (value) *value = v;
    return true;
}

void RereadFloat(const QString& text, RangeCode code, double& value) {
    double v = 0;
    const RangeBounds b = RangeOf(code);
    // The range test is repeated here instead of going through InRange, so nothing is shown. For
    // example, a stand age of "300" leaves the earlier 15..220 value untouched.
    if (ReadFloat(text, &v) && v >= b.min && v <= b.max) value = v;
}

void RereadInteger(const QString& text, RangeCode code, int& value) {
    int v = 0;
    const RangeBounds b = RangeOf(code);
    // The integer is compared with the double bounds; any failure of the read or the range keeps
    // `value`.
    if (ReadInteger(text, &v) && v >= b.min && v <= b.max) value = v;
}

bool CheckFloat(const QString& text, double* value) {
    // ReadFloat stores the number only on success, so on failure *value is not touched here
    // either.
    if (ReadFloat(text, value)) return true;
    ErrorMessage(Tx(Txt::InvalidNumber) + QStringLiteral("  \"") + text + QStringLiteral("\""));
    return false;
}

bool CheckInteger(const QString& text, int* value) {
    if (ReadInteger(text, value)) return true;
    ErrorMessage(Tx(Txt::InvalidNumber));
    return false;
}

bool CheckRange(RangeCode code, const QString& text, double* value) {
    // A non-null opening is what makes InRange show its messages, so CheckRange always shows them.
    const Txt opening = Txt::ValueEntered;
    return InRange(code, text, &opening, value);
}

bool CheckRangeA(RangeCode code, const QString& text, bool showMessages, double* value) {
    const Txt opening = Txt::ValueEnteredOrDerived;
    // nullptr silences both the invalid-number and the out-of-range message; the true or false
    // result is the same either way.
    return InRange(code, text, showMessages ? &opening : nullptr, value);
}

bool CharIsNumber(QChar c) {
    // Only the ASCII digits count; other Unicode digits are refused.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool CharIsNumber(const QString& oneCharacter) {
    // Empty text and longer text are both false, so "12" is not a digit.
    return oneCharacter.size() == 1 && CharIsNumber(oneCharacter.at(0));
}

QString FormatFixed(double value, int decimals) {
    const QLocale locale = InputLocale();
    // Non-finite values bypass FixedNotation and use QLocale's own formatting.
    if (!std::isfinite(value)) return locale.toString(value, 'f', decimals);
    QString text = QString::fromStdString(zelvo::FixedNotation(value, decimals));
    // The fixed text is put into the locale's form by swapping '.' for its decimal point and a
    // leading '-' for its negative sign. For example, -1.25 becomes -1,25 in a decimal-comma
    // locale.
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, locale.negativeSign());
    return text;
}

QString FormatGeneral(double value) {
    // 'g' with precision 15 drops trailing zeros, so 1.50 shows as 1.5 and 0.001 as 0.001.
    return InputLocale().toString(value, 'g', 15);
}
