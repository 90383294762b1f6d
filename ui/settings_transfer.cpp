// Zelvo: the settings model of the table in the window: gathered from the
// pages, and shown by them.
#include "ui/main_window.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/constraints.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "thinning/table_writer.h"
#include "thinning/thinning_regime.h"
#include "ui/pages_text.h"

#include <QSignalBlocker>

using namespace zelvo;

namespace {

void SetChoice(TRadioGroup* group, int item) {
    const QSignalBlocker quiet(group);
    group->SetItemIndex(item);
}

// A constraint cell: empty for no bound, else the bound as typed; a text
// that is no number keeps the bound read before.
double Bound(const TStringGrid* grid, int col, int row, double absent, double accepted) {
    const QString text = grid->Cell(col, row).trimmed();
    if (text.isEmpty()) return absent;
    double v = accepted;
    ReadFloat(text, &v);
    return v;
}

QString BoundText(double bound) {
    return bound <= NoMinimum || bound >= NoMaximum ? QString() : FormatGeneral(bound);
}

} // namespace

void TForm1::WriteThinningSettings(TableSettings& s) const {
    const TThinningPage* p = TabSheet4;
    RegimeSettings& r = s.regime;
    r.approach = p->rgPreset->ItemIndex();
    r.standardRegime = p->rgTargetG->ItemIndex();
    r.targetG = Regime->GTarget;
    r.measureIsBasalArea = p->rgMeasure->ItemIndex() != 1;
    r.thinStartAge = ThinStartAge;
    r.thinEndAge = ThinEndAge;
    r.gTargetStart = GTargetStart;
    r.gTargetEnd = GTargetEnd;
    r.rsTargetStart = RSTargetStart;
    r.rsTargetEnd = RSTargetEnd;
    r.modeStart = ThinModeStart;
    r.modeEnd = ThinModeEnd;
    const TStringGrid* g = p->sgConstraints;
    const bool bySpacing = r.approach == 1 && !r.measureIsBasalArea;
    ConstraintSettings& c = s.constraints;
    c.min = {Bound(g, 1, 1, NoMinimum, ThinGMin), Bound(g, 1, 2, NoMinimum, ThinVMin),
             Bound(g, 1, 3, NoMinimum, ThinPctMin),
             Bound(g, 1, 4, NoMinimum, bySpacing ? G3Min : RS3Min)};
    c.max = {NoMaximum, Bound(g, 2, 2, NoMaximum, ThinVMax), Bound(g, 2, 3, NoMaximum, ThinPctMax),
             Bound(g, 2, 4, NoMaximum, bySpacing ? G3Max : RS3Max)};
    s.ages = {TableStartAge, TableEndAge, Constraints->StartAgeByUser};
}

void TForm1::WriteTablesSettings(TableSettings& s) const {
    const TTablesPage* p = TabSheet5;
    ThinningYearSettings& t = s.thinningYears;
    t.showYears = p->rgShowYears->ItemIndex();
    t.intervalMode = p->rgThinInterval->ItemIndex();
    t.fixedInterval = TableWriter->FixedInterval;
    t.intervalDivisor = TableWriter->IntervalDivisor;
    t.ages = p->edtThinYear->text().toStdString();
    s.columns = TableWriter->Columns;
}

void TForm1::TakeThinningSettings(const TableSettings& s) {
    TThinningPage* p = TabSheet4;
    const RegimeSettings& r = s.regime;
    SetChoice(p->rgPreset, r.approach);
    SetChoice(p->rgMeasure, r.measureIsBasalArea ? 0 : 1);
    SetChoice(p->rgTargetG, -1);
    Regime->SetTargetBasalAreas();
    SetChoice(p->rgTargetG, r.standardRegime);
    Regime->GTarget = r.targetG;
    p->edtTargetG->setText(FormatGeneral(r.targetG));
    p->edtThinStart->setText(QString::number(r.thinStartAge));
    p->edtThinEnd->setText(QString::number(r.thinEndAge));
    Regime->ShowRegime();
    const ConstraintSettings& c = s.constraints;
    for (int row = 1; row <= 4; ++row) {
        p->sgConstraints->SetCell(1, row, BoundText(c.min[row - 1]));
        if (row > 1) p->sgConstraints->SetCell(2, row, BoundText(c.max[row - 1]));
    }
    p->SetConstraintHeadings();
    p->edtStartAge->setText(QString::number(s.ages.tableStartAge));
    p->edtEndAge->setText(QString::number(s.ages.tableEndAge));
    Constraints->StartAgeByUser = s.ages.startAgeByUser;
    p->SetInitStateLabel(s.ages.tableStartAge);
    p->SetInitStateVariables(s.site.heightDefinition != 1);
}

void TForm1::TakeTablesSettings(const TableSettings& s) {
    TTablesPage* p = TabSheet5;
    const ThinningYearSettings& t = s.thinningYears;
    SetChoice(p->rgShowYears, t.showYears);
    SetChoice(p->rgThinInterval, t.intervalMode);
    p->edtThinInterval1->setText(QString::number(t.fixedInterval));
    p->edtThinInterval2->setText(QString::number(t.intervalDivisor));
    TableWriter->FixedInterval = t.fixedInterval;
    TableWriter->IntervalDivisor = t.intervalDivisor;
    p->edtThinYear->setText(QString::fromStdString(t.ages));
    TableWriter->Columns = s.columns;
    TableWriter->SetColumnHeadings();
}

TableSettings TForm1::Settings() const {
    TableSettings s;
    TabSheet3->WriteSettings(s);
    WriteThinningSettings(s);
    WriteTablesSettings(s);
    s.entries = EnteredValues();
    TabSheet6->WriteSettings(s);
    TabSheet7->WriteSettings(s);
    s.tableFontSize = tableFontSize_;
    return s;
}

void TForm1::TakeSettings(const TableSettings& s) {
    ApplyTableSettings(s);
    TabSheet3->TakeSettings(s);
    TakeThinningSettings(s);
    TakeTablesSettings(s);
    TabSheet6->TakeSettings(s);
    TabSheet7->TakeSettings(s);
    DescriptionEdited = true;
    tableFontSize_ = s.tableFontSize;
    if (s.site.source >= 0) ShowStep4();
    SetFormCaption();
}
