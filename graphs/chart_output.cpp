// Zelvo: a chart to the clipboard, the printer or a file.
#include "graphs/chart_output.h"

#include "controls/messages.h"
#include "controls/texts.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <qcustomplot.h>

namespace {

// Vector output draws every line at its own width, so that lines scale
// with the page instead of shrinking to one device pixel.
bool Paint(QCustomPlot* chart, QPaintDevice* device, double scale) {
    // Returns false when the device cannot be opened for painting; otherwise draws the chart at
    // its widget size and reports whether the painter ended cleanly.
    QCPPainter painter;
    if (!painter.begin(device)) return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setMode(QCPPainter::pmNonCosmetic);
    // The scale is set before drawing, so the chart's own pixel coordinates map onto the device;
    // with scale 2 a 400-pixel-wide chart covers 800 device units.
    painter.scale(scale, scale);
    chart->toPainter(&painter, chart->width(), chart->height());
    return painter.end();
}

// The PDF page is exactly the chart's size: a 600 by 400 pixel chart gives a 600 by 400 point page
// with no margins. A failed paint yields an empty array.
QByteArray Pdf(QCustomPlot* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72); // one pixel of the chart is one point of the page
    writer.setPageSize(QPageSize(QSizeF(chart->width(), chart->height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QApplication::applicationName());
    if (!Paint(chart, &writer, 1.0)) return {};
    return bytes;
}

QByteArray Svg(QCustomPlot* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size and view box are both the chart's size, so one SVG unit is one chart pixel.
    svg.setSize(chart->size());
    svg.setViewBox(QRect(QPoint(0, 0), chart->size()));
    if (!Paint(chart, &svg, 1.0)) return {};
    return bytes;
}

QByteArray Png(QCustomPlot* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG holds the chart's pixmap at its shown size; a failed save yields an empty array.
    if (!chart->toPixmap().save(&buffer, "PNG")) return {};
    return bytes;
}

// The name can change: "plot.PDF" gives Pdf unchanged, "plot" becomes "plot.png", and "plot.jpg"
// becomes "plot.jpg.png"; every ending other than pdf and svg means PNG.
ChartFormat FormatOf(QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return ChartFormat::Pdf;
    if (suffix == QLatin1String("svg")) return ChartFormat::Svg;
    if (suffix != QLatin1String("png")) fileName += QStringLiteral(".png");
    return ChartFormat::Png;
}

bool WriteWhole(const QString& fileName, const QByteArray& bytes) {
    // An empty array means rendering failed, so nothing is written.
    if (bytes.isEmpty()) return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        // QSaveFile writes to a temporary file and replaces the target only on commit; cancelling
        // after a short write leaves any older file untouched.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QByteArray RenderChart(QCustomPlot* chart, ChartFormat format) {
    // A chart drawn only in the queue is brought up to date first.
    chart->replot(QCustomPlot::rpImmediateRefresh);
    // Png and any value outside the three formats end in the PNG branch below.
    switch (format) {
    case ChartFormat::Pdf:
        return Pdf(chart);
    case ChartFormat::Svg:
        return Svg(chart);
    case ChartFormat::Png:
        break;
    }
    return Png(chart);
}

void CopyChart(QCustomPlot* chart) {
    chart->replot(QCustomPlot::rpImmediateRefresh);
    QApplication::clipboard()->setPixmap(chart->toPixmap());
}

void PrintChart(QCustomPlot* chart, QPrinter& printer, QWidget* parent) {
    // Nothing is printed when the dialog is cancelled.
    if (!CurrentFileDialogs().ConfirmPrint(parent, printer)) return;
    chart->replot(QCustomPlot::rpImmediateRefresh);
    // The chart keeps its proportions and fills the page's width or height.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(double(page.width()) / std::max(chart->width(), 1),
                                  double(page.height()) / std::max(chart->height(), 1));
    if (!Paint(chart, &printer, scale)) ErrorMessage(Tx(Txt::GraphPrintError));
}

void SetUpPrinter(QPrinter& printer, QWidget* parent) {
    CurrentFileDialogs().PrinterSetup(parent, printer);
}

void SaveChart(QCustomPlot* chart, QWidget* parent) {
    // The filter selected first is the part of the filter text before the first ";;", and "png" is
    // the default suffix.
    QString name = CurrentFileDialogs().SaveFileName(
        parent, Tx(Txt::SaveGraphTitle), Tx(Txt::SaveGraphFilter),
        Tx(Txt::SaveGraphFilter).section(QStringLiteral(";;"), 0, 0), QStringLiteral("png"));
    // An empty name means the dialog was cancelled.
    if (name.isEmpty()) return;
    const ChartFormat format = FormatOf(name);
    if (!WriteWhole(name, RenderChart(chart, format)))
        ErrorMessage(Tx(Txt::GraphSaveError) + name + QStringLiteral("   "));
}
