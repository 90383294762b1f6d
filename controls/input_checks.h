// Zelvo: the number and range checks shared by every input page.
#pragma once

#include <QChar>
#include <QString>

// Numbers typed by the user are read with the decimal separator of the
// default QLocale (tests set it with QLocale::setDefault); blanks around the
// number are ignored, group separators are not accepted. The messages go
// through ErrorMessage (controls/messages.h) in the active language.

// What a checked value is; each has its bounds. The table and thinning
// ages follow the model state as it is at the moment of the call; the
// initial-state codes are the admissible ranges of HD1, D1, N1, G1 and RS1
// (the first also for Hg1); an unknown code allows -1000000..1000000.
enum class RangeCode : int {
    TableStartAge = 1,
    TableEndAge = 2,
    ThinInterval = 3,
    ThinStartAge = 4,
    ThinEndAge = 5,
    SiteClass = 6,
    StandHeight = 7,
    YieldClass = 8,
    StandAge = 9,
    GrowthParameter = 10,
    SoilFraction = 11,
    GCorrection = 12,
    TargetBasalArea = 13,
    TargetSpacing = 14,
    ThinMode = 15,
    InitialHeight = 16,
    InitialDiameter = 17,
    InitialStems = 18,
    InitialBasalArea = 19,
    InitialSpacing = 20,
};

// Bounds of a range code, inclusive.
struct RangeBounds {
    double min;
    double max;
};
RangeBounds RangeOf(RangeCode code);

// True when `text` is a finite number; stores it in *value. On failure shows
// the invalid-number message followed by two blanks and the text in double
// quotation marks, and leaves *value unchanged.
bool CheckFloat(const QString& text, double* value = nullptr);

// True when `text` is a whole number; stores it in *value. On failure shows
// the invalid-number message (without the text) and leaves *value unchanged.
bool CheckInteger(const QString& text, int* value = nullptr);

// True when `text` (a number already checked by CheckFloat or CheckInteger)
// lies inside the bounds of `code`; stores it in *value. Outside, shows
// "The value entered (text) is out or range! ... The valid range is: min - max"
// with the bounds in the general number format and leaves *value unchanged.
// A text that is not a number fails with the invalid-number message.
bool CheckRange(RangeCode code, const QString& text, double* value = nullptr);

// As CheckRange for a value entered or derived (initial state, tables): the
// message begins "A value entered or derived (" and is shown only when
// `showMessages` is set.
bool CheckRangeA(RangeCode code, const QString& text, bool showMessages, double* value = nullptr);

// True when the character is one of the digits 0 to 9.
bool CharIsNumber(QChar c);
// True when the text is exactly one digit 0 to 9.
bool CharIsNumber(const QString& oneCharacter);

// Conversions without messages, for values that are re-read quietly (a
// failure keeps the earlier value). Same rules as CheckFloat/CheckInteger.
bool ReadFloat(const QString& text, double* value);
bool ReadInteger(const QString& text, int* value);

// Quiet rereads of a field: a text that passes its number and range checks
// replaces `value`; otherwise `value` keeps the value accepted before.
void RereadFloat(const QString& text, RangeCode code, double& value);
void RereadInteger(const QString& text, RangeCode code, int& value);

// Numbers as shown to the user with the locale's decimal separator:
// fixed notation with `decimals` decimals rounded as the tables round
// (zelvo::FixedNotation), and the general format (up to 15
// significant digits, no trailing zeros, no group separators).
QString FormatFixed(double value, int decimals);
QString FormatGeneral(double value);
