// Zelvo: the large graph window: one chart at a size the user can change.
#include "graphs/large_graph.h"

#include "controls/texts.h"
#include "engine/chart_rules.h"
#include "engine/table_settings.h"
#include "graphs/chart.h"
#include "graphs/chart_menu.h"

#include <QEvent>
#include <QFontMetrics>
#include <QVBoxLayout>

namespace {

// Five minor ticks between major ticks, as on a large drawing.
class FiveMinorTicks final : public QCPAxisTicker {
  protected:
    // Five sub-ticks whatever the tick step.
    int getSubTickCount(double) override { return 5; }
};

QString SpeciesTitle(int species) {
    // The table has seven names; only species passing KnownSpecies index it, and any other value,
    // such as the default -1 if it is not a known species, gets the unknown title.
    static const Txt names[] = {Txt::GraphSpecies0, Txt::GraphSpecies1, Txt::GraphSpecies2,
                                Txt::GraphSpecies3, Txt::GraphSpecies4, Txt::GraphSpecies5,
                                Txt::GraphSpecies6};
    return zelvo::KnownSpecies(species) ? Tx(names[species]) : Tx(Txt::GraphSpeciesUnknown);
}

// A name with a drive ("C:\") keeps the drive, then "..." and its last
// backslash with the file name; a file in the drive's root shows the drive.
QString ShortenedFileName(const QString& f) {
    // Names whose second and third characters are not ":\", including names shorter than three
    // characters, come back unchanged.
    if (f.mid(1, 2) != QStringLiteral(":\\")) return f;
    // Positions count from 1: the backslash must stand after the drive's own.
    for (int i = f.size() - 2; i >= 3; --i)
        if (f.at(i) == QLatin1Char('\\')) return f.left(3) + QStringLiteral("...") + f.mid(i);
    return f.left(3);
}

} // namespace

QString LargeGraphTitle(const QString& fileName, const QString& speciesName) {
    // A table never saved shows the species alone.
    if (fileName.isEmpty()) return speciesName;
    return ShortenedFileName(fileName) + QStringLiteral(" :    ") + speciesName;
}

TGraphForm::TGraphForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TGraphForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(400, 360);
    setMinimumSize(240, 240);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    Chart7 = new TChart(QStringLiteral("Chart7"), this);
    v->addWidget(Chart7);
    // Both axes get the five-sub-tick ticker.
    for (QCPAxis* a : {Chart7->xAxis, Chart7->yAxis})
        a->setTicker(QSharedPointer<QCPAxisTicker>(new FiveMinorTicks));
    // A new top row of the plot layout holds the title above the axes.
    Chart7->plotLayout()->insertRow(0);
    title_ = new QCPTextElement(Chart7, QString());
    Chart7->plotLayout()->addElement(0, 0, title_);
    // The filter sees the chart's resizes so fonts and title follow its size.
    Chart7->installEventFilter(this);
    // The menu stays bound to Chart7; Popup passes Chart7 again each time.
    pmCopy = new TChartMenu(this, TChartMenu::Owner::LargeGraph, Chart7);
    connect(Chart7, &TChart::axisClicked, this,
            [this](bool horizontal) { emit axisClicked(7, horizontal ? 1 : 2); });
    connect(Chart7, &TChart::rightClicked, this,
            [this](const QPoint& global) { pmCopy->Popup(Chart7, global); });
    // The window starts hidden; showing it runs SetLanguage, which draws the chart.
    hide();
}

void TGraphForm::SetLanguage() {
    Chart7->setToolTip(Tx(Txt::PopupHint));
    setWindowTitle(Tx(Txt::GraphCaption));
    pmCopy->SetLanguage();
    // Redrawing also rebuilds the title in the new language, since ShowGraph resizes fonts and
    // sets the title.
    ShowGraph();
}

QString TGraphForm::Title() const {
    return LargeGraphTitle(fileName_, SpeciesTitle(species_));
}

void TGraphForm::SetChartEnabled(bool enabled) {
    Chart7->SetChartEnabled(enabled);
    ShowGraph();
}

void TGraphForm::ShowGraph() {
    // Draws the data, then sets sizes and title, which queues the replot.
    Chart7->Draw(graphX_, graphY_, verticalShifts_);
    SetGraph7fontSize();
}

void TGraphForm::SetVariables(int xVar, int yVar) {
    graphX_ = xVar;
    graphY_ = yVar;
    ShowGraph();
}

void TGraphForm::SetAxisVariable(int kind, int code) {
    // Kind 1 sets the horizontal variable and any other kind the vertical one; a code refused by
    // ChartVariable leaves both, but the chart is still redrawn.
    if (zelvo::ChartVariable(code)) (kind == 1 ? graphX_ : graphY_) = code;
    ShowGraph();
}

void TGraphForm::SetVerticalShifts(bool on) {
    verticalShifts_ = on;
    // While hidden no redraw is needed: showing the window redraws through SetLanguage.
    if (isVisible()) ShowGraph();
}

void TGraphForm::SetTableName(const QString& fileName, int species) {
    fileName_ = fileName;
    species_ = species;
    // Only the title and sizes are refreshed; the data is not redrawn.
    SetGraph7fontSize();
}

void TGraphForm::SetGraphFontFactor(double factor) {
    fontFactor_ = factor;
    SetGraph7fontSize();
}

// Text, markers and lines grow with the chart; a title wider than the chart
// loses the middle of the file name.
void TGraphForm::SetGraph7fontSize() {
    const zelvo::LargeGraphSizes s =
        zelvo::LargeGraphSizesFor(Chart7->width(), Chart7->height(), fontFactor_);
    Chart7->SetFontSize(s.fontSize);
    Chart7->SetMarkerSize(s.markerSize);
    Chart7->SetLineWidth(s.lineWidth);
    QFont f = Chart7->font();
    f.setPointSize(s.fontSize);
    f.setBold(true);
    title_->setFont(f);
    title_->setText(
        QFontMetrics(f).elidedText(Title(), Qt::ElideMiddle, std::max(Chart7->width() - 16, 40)));
    // A queued replot joins with other pending replots into one redraw.
    Chart7->replot(QCustomPlot::rpQueuedReplot);
}

void TGraphForm::ResetControls() {
    const zelvo::TableSettings defaults;
    TakeSettings(defaults);
}

void TGraphForm::WriteSettings(zelvo::TableSettings& s) const {
    // Index 6 is the seventh entry, after charts 1..6 of the page at 0..5.
    s.graphX[6] = graphX_;
    s.graphY[6] = graphY_;
}

void TGraphForm::TakeSettings(const zelvo::TableSettings& s) {
    graphX_ = s.graphX[6];
    graphY_ = s.graphY[6];
    // Redraws only while shown, as with the vertical shifts.
    if (isVisible()) ShowGraph();
}

void TGraphForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Language and drawing come before the shown signal, so receivers find the chart current.
    SetLanguage();
    emit shown();
}

void TGraphForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit hidden();
}

bool TGraphForm::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the chart still receives its resize.
    if (watched == Chart7 && event->type() == QEvent::Resize) SetGraph7fontSize();
    return QWidget::eventFilter(watched, event);
}
