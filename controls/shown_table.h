// Zelvo: the table as its grids show it, for the export and the clipboard.
#pragma once

#include <QList>
#include <QStringList>

// One shown column: the variable it shows and its cell texts as shown, the
// heading first.
struct ShownColumn {
    int code = 0;
    QStringList cells;
};
// The columns of the three grids side by side, or of a selected block.
using ShownTable = QList<ShownColumn>;
