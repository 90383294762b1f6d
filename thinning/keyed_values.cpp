// Zelvo: reading a value keyed into a table or the initial-state grid.
#include "thinning/keyed_values.h"

#include <QLocale>
#include <cmath>

bool ReadKeyedValue(const QString& text, double* value) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    if (value) *value = v + 0.0; // -0 becomes 0
    return true;
}
