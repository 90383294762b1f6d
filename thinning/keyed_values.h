// Zelvo: reading a value keyed into a table or the initial-state grid.
#pragma once

#include <QString>

// A comma counts as a decimal point, whatever the language: "12,5" and
// "12.5" are both twelve and a half. Blanks around the number are ignored;
// anything else that is not a finite number (a lone separator, "1e999",
// "nan", "1.000,5") fails. Minus zero reads as zero.
bool ReadKeyedValue(const QString& text, double* value);
