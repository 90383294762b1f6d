// Zelvo: one chart of the growth and yield table.
#include "graphs/chart.h"

#include "controls/input_checks.h"
#include "controls/texts.h"
#include "engine/table_rules.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace zelvo;

namespace {

// Share of an automatic axis's span left free beyond its outermost points,
// so that markers at the ends are not cut by the frame.
constexpr double AxisMargin = 0.04;
// How near (pixels) the mouse must come to a point to show its values.
constexpr double HoverDistance = 6;

QString Symbol(int code) {
    // Vars is indexed without a check, so callers pass valid codes.
    const VarInfo& v = Vars[code];
    return QString::fromUtf8(EnglishActive() ? v.englishSymbol : v.danishSymbol);
}

QString ValueLine(int code, double value) {
    // Example form: "symbol = value unit", with the variable's own number of decimals and no unit
    // part when the unit is empty.
    QString line = Symbol(code) + QStringLiteral(" = ") + FormatFixed(value, Decimals(code));
    const QString unit = QString::fromUtf8(UnitOf(code, EnglishActive()));
    if (!unit.isEmpty()) line += QLatin1Char(' ') + unit;
    return line;
}

void HideFrameTicks(QCPAxis* axis) {
    axis->setVisible(true);
    axis->setTicks(false);
    axis->setTickLabels(false);
}

} // namespace

QString VariableLabel(int code) {
    // Unknown codes fall back to the vIter entry.
    const VarInfo& v = Vars[ChartVariable(code) ? code : vIter];
    return QString::fromUtf8(EnglishActive() ? v.englishLabel : v.danishLabel);
}

TChart::TChart(const QString& name, QWidget* parent)
    : QCustomPlot(parent), points_(std::make_unique<ChartPoints>()) {
    setObjectName(name);
    setMinimumSize(40, 40);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The top and right axes only close the frame.
    HideFrameTicks(xAxis2);
    HideFrameTicks(yAxis2);
    // Graph 0 is the only series, and Series() relies on that.
    QCPGraph* series = addGraph();
    series->setPen(QPen(Qt::black));
    series->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, markerSize_));
    // Sets the starting size of the axis labels and titles.
    SetFontSize(8);
    connect(this, &QCustomPlot::axisClick, this,
            [this](QCPAxis* axis, QCPAxis::SelectablePart, QMouseEvent* event) {
                if (event->button() == Qt::LeftButton)
                    emit axisClicked(axis->orientation() == Qt::Horizontal);
            });
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit rightClicked(mapToGlobal(pos)); });
    connect(this, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) emit doubleClicked();
    });
}

TChart::~TChart() = default;

// The stored codes are also used by SetMarkerSize and by the hover texts.
void TChart::Draw(int xVar, int yVar, bool verticalShifts) {
    xVar_ = xVar;
    yVar_ = yVar;
    xAxis->setLabel(VariableLabel(xVar));
    yAxis->setLabel(VariableLabel(yVar));
    ChartPoints& p = *points_;
    if (isEnabled())
        FillChartPoints(xVar, yVar, verticalShifts, p);
    else
        p.count = 0;
    ApplyStyle(ChartStyleOf(xVar, yVar));
    // The final `true` tells QCustomPlot the keys are already sorted, so the points must arrive in
    // ascending x order.
    Series()->setData(QVector<double>(p.x, p.x + p.count), QVector<double>(p.y, p.y + p.count),
                      true);
    // AxisMargin leaves 4% of each automatic span free at both ends.
    const AxisRange x = XAxisRange(xVar, p, AxisMargin);
    const AxisRange y = YAxisRange(p, AxisMargin);
    xAxis->setRange(x.lower, x.upper);
    yAxis->setRange(y.lower, y.upper);
    Refresh();
}

void TChart::ApplyStyle(const ChartStyle& style) {
    QCPGraph* s = Series();
    if (!style.line)
        s->setLineStyle(QCPGraph::lsNone);
    else
        s->setLineStyle(style.stairs ? QCPGraph::lsStepLeft : QCPGraph::lsLine);
    s->setScatterStyle(style.markers ? QCPScatterStyle(QCPScatterStyle::ssCircle, markerSize_)
                                     : QCPScatterStyle(QCPScatterStyle::ssNone));
}

void TChart::SetChartEnabled(bool enabled) {
    const QColor face = palette().color(QPalette::Button);
    // A disabled chart takes the button face colour for both the widget and the plot area.
    setBackground(enabled ? palette().color(QPalette::Window) : face);
    axisRect()->setBackground(enabled ? QColor(Qt::white) : face);
    setEnabled(enabled);
}

void TChart::SetFontSize(int points) {
    QFont f = font();
    f.setPointSize(points);
    // Only the bottom and left axes show labels, so only they get the font.
    for (QCPAxis* a : {xAxis, yAxis}) {
        a->setLabelFont(f);
        a->setTickLabelFont(f);
    }
    Refresh();
}

void TChart::SetMarkerSize(int pixels) {
    markerSize_ = pixels;
    // The marker size takes effect through the style of the current variables.
    ApplyStyle(ChartStyleOf(xVar_, yVar_));
    Refresh();
}

void TChart::SetLineWidth(int pixels) {
    // The series and all four axes, including the frame, get the same width.
    Series()->setPen(QPen(Qt::black, pixels));
    for (QCPAxis* a : {xAxis, yAxis, xAxis2, yAxis2})
        a->setBasePen(QPen(Qt::black, pixels));
    Refresh();
}

QString TChart::PointText(int i) const {
    const ChartPoints& p = *points_;
    const int row = p.row[i];
    // The age line comes first. The x line is skipped when x is the age, and y uses the drawn
    // value instead of the table value.
    QStringList lines{ValueLine(vT, StandTable[vT][row])};
    if (xVar_ != vT) lines << ValueLine(xVar_, StandTable[xVar_][row]);
    lines << ValueLine(yVar_, p.y[i]);
    return lines.join(QLatin1Char('\n'));
}

QString TChart::HoverText(const QPointF& pos) const {
    const ChartPoints& p = *points_;
    int nearest = -1;
    double best = HoverDistance;
    // Distances are measured in pixels. Because of the `<=` test, the later of two equally near
    // points wins.
    for (int i = 0; i < p.count; ++i) {
        const QPointF at(xAxis->coordToPixel(p.x[i]), yAxis->coordToPixel(p.y[i]));
        const double d = std::hypot(at.x() - pos.x(), at.y() - pos.y());
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    // With no point within HoverDistance, the chart's own hint is shown.
    return nearest < 0 ? toolTip() : PointText(nearest);
}

// A hidden chart (the graphs page not shown, the large graph closed) is
// laid out and drawn when it shows: a table refresh or a window resize
// then costs nothing for the charts nobody sees.
void TChart::Refresh() {
    if (!isVisible()) {
        refreshPending_ = true;
        return;
    }
    replot(rpQueuedReplot);
}

void TChart::resizeEvent(QResizeEvent* e) {
    if (isVisible()) {
        QCustomPlot::resizeEvent(e);
        return;
    }
    // Hidden, the chart only records its new size and skips the QCustomPlot resize handling, which
    // would replot.
    setViewport(rect());
    refreshPending_ = true;
}

void TChart::showEvent(QShowEvent* e) {
    QCustomPlot::showEvent(e);
    // refreshPending_ starts true, so the first show always paints.
    if (refreshPending_) {
        refreshPending_ = false;
        replot(rpImmediateRefresh);
    }
}

bool TChart::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QCustomPlot::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    // The event is reported as handled, so Qt shows no other tooltip.
    QToolTip::showText(help->globalPos(), HoverText(help->pos()), this);
    return true;
}
