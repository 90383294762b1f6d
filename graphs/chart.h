// Zelvo: one chart of the growth and yield table: a variable against another
// from the stand table, with the axis titles in the interface language.
#pragma once

#include "engine/chart_rules.h"

#include <QString>
#include <memory>
#include <qcustomplot.h>

// The long label of a variable in the interface language; codes that name
// no variable give the label of "no variable".
QString VariableLabel(int code);

class TChart : public QCustomPlot {
    Q_OBJECT
  public:
    TChart(const QString& name, QWidget* parent);
    ~TChart() override;

    // Draws X against Y as the chart rules say; a disabled chart keeps its
    // axis titles and shows no points. The widget repaints on the next pass
    // of the event loop, so several draws in a row paint once.
    void Draw(int xVar, int yVar, bool verticalShifts);
    // Greys or whitens the chart as the workflow locks or opens the graphs.
    void SetChartEnabled(bool enabled);
    // Sizes of the axis labels and titles (points), of the point markers and
    // of the series' and axes' lines (pixels).
    void SetFontSize(int points);
    void SetMarkerSize(int pixels);
    void SetLineWidth(int pixels);

    QCPGraph* Series() const { return graph(0); }
    int XVar() const { return xVar_; }
    int YVar() const { return yVar_; }
    // The points drawn, with the table row of each.
    const zelvo::ChartPoints& Points() const { return *points_; }
    // What hovering shows at a position: the age and the values of the
    // nearest point within a few pixels, otherwise the chart's hint.
    QString HoverText(const QPointF& pos) const;

  signals:
    // A left click on an axis (horizontal or vertical).
    void axisClicked(bool horizontal);
    void rightClicked(const QPoint& globalPos);
    void doubleClicked();

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void Refresh();
    void ApplyStyle(const zelvo::ChartStyle& style);
    QString PointText(int index) const;

    std::unique_ptr<zelvo::ChartPoints> points_;
    int xVar_ = zelvo::vT;
    int yVar_ = zelvo::vHD3;
    int markerSize_ = 2;
    bool refreshPending_ = true;
};
