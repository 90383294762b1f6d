// Zelvo: the shown table as delimited text, for the export file and the
// clipboard.
#pragma once

#include "controls/shown_table.h"

#include <QChar>
#include <QString>

// The whole table: the headings, a line of units, then every shown row; the
// cells without their leading blanks, the delimiter between cells, CR LF
// between lines and none after the last row.
QString WholeTableText(const ShownTable& table, QChar delimiter, bool english);

// A selected block (each column's heading, then its selected cells): the
// headings and the units always come first; cells trimmed, tabs between,
// CR LF after every line but the last.
QString SelectionText(const ShownTable& block, bool english);
