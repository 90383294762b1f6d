// Zelvo: the shown table as delimited text.
#include "files/export_layout.h"

#include "engine/table_rules.h"

#include <algorithm>
#include <functional>

namespace {

// Converts the UTF-8 unit text of the column's code to a QString.
QString Unit(int code, bool english) {
    return QString::fromUtf8(zelvo::UnitOf(code, english));
}

// Only leading spaces go; for example, "  12.5 " becomes "12.5 ", keeping its trailing blank.
QString WithoutLeadingBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// Puts the delimiter between cells only, so n columns give n - 1 delimiters.
QString Line(const ShownTable& table, QChar delimiter,
             const std::function<QString(const ShownColumn&)>& cell) {
    QString line;
    for (qsizetype c = 0; c < table.size(); ++c) {
        if (c > 0) line += delimiter;
        line += cell(table[c]);
    }
    return line;
}

// The longest column sets the line count; shorter columns are padded below.
qsizetype RowCount(const ShownTable& table) {
    qsizetype rows = 0;
    for (const ShownColumn& column : table)
        rows = std::max(rows, column.cells.size());
    return rows;
}

// Heading, units, then rows 1 on, each line built by `cell` and ended by
// CR LF but the last.
QString Layout(const ShownTable& table, QChar delimiter, bool english,
               const std::function<QString(const QString&)>& cell) {
    const qsizetype rows = RowCount(table);
    QStringList lines;
    // Cell 0 is the heading. value returns an empty string past a column's end, so shorter columns
    // give empty cells and every line keeps all its delimiters.
    lines << Line(table, delimiter, [&](const ShownColumn& c) { return cell(c.cells.value(0)); });
    lines << Line(table, delimiter, [&](const ShownColumn& c) { return Unit(c.code, english); });
    for (qsizetype r = 1; r < rows; ++r)
        lines << Line(table, delimiter,
                      [&](const ShownColumn& c) { return cell(c.cells.value(r)); });
    // The join puts CR LF between lines only.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

QString WholeTableText(const ShownTable& table, QChar delimiter, bool english) {
    return Layout(table, delimiter, english, WithoutLeadingBlanks);
}

QString SelectionText(const ShownTable& block, bool english) {
    // Cells are trimmed at both ends, unlike the whole-table export.
    return Layout(block, QLatin1Char('\t'), english,
                  [](const QString& text) { return text.trimmed(); });
}
