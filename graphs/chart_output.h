// Zelvo: a chart leaves the program: to the clipboard as a picture, to a
// printer, or to a PNG, PDF or SVG file.
#pragma once

#include <QByteArray>
#include <QString>

class QCustomPlot;
class QPrinter;
class QWidget;

// Puts the chart as it is shown on the clipboard as a picture.
void CopyChart(QCustomPlot* chart);
// Asks through the print dialog, then prints the chart to fit the page; a
// printer that cannot be opened is reported.
void PrintChart(QCustomPlot* chart, QPrinter& printer, QWidget* parent);
// The printer set-up dialog.
void SetUpPrinter(QPrinter& printer, QWidget* parent);
// Asks for a file and writes the chart there; the format follows the
// file's ending (.pdf, .svg, otherwise PNG, with ".png" added to a name
// without a known ending). A failed write keeps an older file and is reported.
void SaveChart(QCustomPlot* chart, QWidget* parent);

enum class ChartFormat { Png, Pdf, Svg };
// The chart in a file format, at the size it is shown (an empty array when
// it cannot be rendered).
QByteArray RenderChart(QCustomPlot* chart, ChartFormat format);
