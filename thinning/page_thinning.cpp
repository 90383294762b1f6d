// Zelvo: page 4, thinning regime, age range, constraints and initial state.
#include "thinning/page_thinning.h"

#include "controls/enabling.h"
#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/menu_pictures.h"
#include "controls/page_helpers.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The point size of the step numbers. The step letters a and b use 12.
constexpr int StepFont = 20;

// Puts the step labels side by side, with no spacing and top-aligned, in a holder 42 pixels wide.
// The content takes all the rest of the row's width.
QWidget* StepRow(std::initializer_list<QLabel*> step, QWidget* content, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* digits = new QHBoxLayout();
    digits->setSpacing(0);
    for (QLabel* l : step)
        digits->addWidget(l, 0, Qt::AlignTop);
    auto* holder = new QWidget(row);
    holder->setLayout(digits);
    digits->setContentsMargins(0, 0, 0, 0);
    holder->setFixedWidth(42);
    h->addWidget(holder, 0, Qt::AlignTop);
    h->addWidget(content, 1);
    return row;
}

// An input field of fixed width, 56 pixels unless a caller gives another width.
TEdit* Field(const QString& name, QWidget* parent, int width = 56) {
    auto* e = new TEdit(name, parent);
    e->setFixedWidth(width);
    return e;
}

} // namespace

// The step labels carry the numbers 6 to 10, and step 7 has two, 7a and 7b. ResetControls runs
// before the Connect calls, so the default values it writes reach no handler.
TThinningPage::TThinningPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));
    lblStep31 = MakeStepLabel(QStringLiteral("lblStep31"), QStringLiteral("6"), this, StepFont);
    lblStep32 = MakeStepLabel(QStringLiteral("lblStep32"), QStringLiteral("7"), this, StepFont);
    lblStep32a = MakeStepLabel(QStringLiteral("lblStep32a"), QStringLiteral("a"), this, 12);
    lblStep33 = MakeStepLabel(QStringLiteral("lblStep33"), QStringLiteral("7"), this, StepFont);
    lblStep33a = MakeStepLabel(QStringLiteral("lblStep33a"), QStringLiteral("b"), this, 12);
    lblStep34 = MakeStepLabel(QStringLiteral("lblStep34"), QStringLiteral("8"), this, StepFont);
    lblStep35 = MakeStepLabel(QStringLiteral("lblStep35"), QStringLiteral("9"), this, StepFont);
    lblStep36 = MakeStepLabel(QStringLiteral("lblStep36"), QStringLiteral("10"), this, StepFont);

    // Two columns read row by row: 6 and 7a, 7b and 8, 9 and 10.
    rgPreset = new TRadioGroup(QStringLiteral("rgPreset"), this);
    rgPreset->SetItems(QStringList(2, QString()));
    // Grid cells: (0,0) step 6, (0,1) step 7a, (1,0) step 7b, (1,1) step 8, (2,0) step 9, (2,1)
    // step 10, with the navigation bar in row 4. Row 3 stretches and pushes the bar down, and the
    // columns share extra width 3 to 2.
    auto* grid = new QGridLayout(this);
    grid->addWidget(StepRow({lblStep31}, rgPreset, this), 0, 0);
    grid->addWidget(StepRow({lblStep32, lblStep32a}, BuildRegime(), this), 0, 1);
    grid->addWidget(StepRow({lblStep33, lblStep33a}, BuildThinningGroup(), this), 1, 0);
    BuildRightColumn(grid);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    ResetControls();
    ConnectRegime();
    ConnectAgesAndGrids();
    BuildHelp();
}

// rgPreset already exists when this runs, because the constructor creates it first, so its help
// pop-up can be attached here.
QWidget* TThinningPage::BuildRegime() {
    gbTargetG = new QGroupBox(this);
    gbTargetG->setObjectName(QStringLiteral("gbTargetG"));
    // The typed basal area sits below the regimes: the page then fits a
    // screen 1024 pixels wide.
    auto* v = new QVBoxLayout(gbTargetG);
    rgTargetG = new TRadioGroup(QStringLiteral("rgTargetG"), gbTargetG);
    // Three regime items with empty texts. SetLanguage and SetTargetBasalAreaTexts fill them.
    rgTargetG->SetItems(QStringList(3, QString()));
    v->addWidget(rgTargetG);
    auto* g = new QHBoxLayout();
    edtTargetG = Field(QStringLiteral("edtTargetG"), gbTargetG);
    lblTargetG = MakeLabel(QStringLiteral("lblTargetG"), gbTargetG, edtTargetG);
    lblGunit = MakeLabel(QStringLiteral("lblGunit"), gbTargetG);
    g->addWidget(lblTargetG);
    g->addWidget(edtTargetG);
    g->addWidget(lblGunit);
    g->addStretch(1);
    v->addLayout(g);
    miHelp4s1 = AttachHelpPopup(QStringLiteral("miHelp4s1"), {rgPreset}, this);
    miHelp4s2 = AttachHelpPopup(QStringLiteral("miHelp4s2"), {gbTargetG, rgTargetG}, this);
    return gbTargetG;
}

// The group's grid has seven columns: year edit and year label (0, 1), intensity edit, label and
// track bar (2 to 4), and mode edit and track bar (5, 6). Rows are headings, set labels, start,
// end and the track-bar scales.
QWidget* TThinningPage::BuildThinningGroup() {
    gbThinning = new QGroupBox(this);
    gbThinning->setObjectName(QStringLiteral("gbThinning"));
    auto* v = new QVBoxLayout(gbThinning);
    rgMeasure = new TRadioGroup(QStringLiteral("rgMeasure"), gbThinning);
    rgMeasure->SetItems(QStringList(2, QString()));
    v->addWidget(rgMeasure);

    auto* g = new QGridLayout();
    QWidget* p = gbThinning;
    lblTreatment = MakeLabel(QStringLiteral("lblTreatment"), p);
    lblThinIntens = MakeLabel(QStringLiteral("lblThinIntens"), p);
    lblThinMode = MakeLabel(QStringLiteral("lblThinMode"), p);
    lblThinIset = MakeLabel(QStringLiteral("lblThinIset"), p);
    lblThinMset = MakeLabel(QStringLiteral("lblThinMset"), p);
    edtThinStart = Field(QStringLiteral("edtThinStart"), p, 44);
    edtThinEnd = Field(QStringLiteral("edtThinEnd"), p, 44);
    lblYear3 = MakeLabel(QStringLiteral("lblYear3"), p);
    lblYear4 = MakeLabel(QStringLiteral("lblYear4"), p);
    edtThinIstart = Field(QStringLiteral("edtThinIstart"), p, 48);
    edtThinIend = Field(QStringLiteral("edtThinIend"), p, 48);
    lblThinIstart = MakeLabel(QStringLiteral("lblThinIstart"), p);
    lblThinIend = MakeLabel(QStringLiteral("lblThinIend"), p);
    // All four track bars run from 0 to 20 and start in the middle at 10; ResetControls sets them
    // back there.
    tbThinIstart = new TTrackBar(QStringLiteral("tbThinIstart"), 0, 20, 10, p);
    tbThinIend = new TTrackBar(QStringLiteral("tbThinIend"), 0, 20, 10, p);
    edtThinMstart = Field(QStringLiteral("edtThinMstart"), p, 48);
    edtThinMend = Field(QStringLiteral("edtThinMend"), p, 48);
    tbThinMstart = new TTrackBar(QStringLiteral("tbThinMstart"), 0, 20, 10, p);
    tbThinMend = new TTrackBar(QStringLiteral("tbThinMend"), 0, 20, 10, p);
    g->addWidget(lblTreatment, 0, 0, 1, 2);
    g->addWidget(lblThinIntens, 0, 2, 1, 3);
    g->addWidget(lblThinMode, 0, 5, 1, 2);
    g->addWidget(lblThinIset, 1, 2);
    g->addWidget(lblThinMset, 1, 5);
    g->addWidget(edtThinStart, 2, 0);
    g->addWidget(lblYear3, 2, 1);
    g->addWidget(edtThinIstart, 2, 2);
    g->addWidget(lblThinIstart, 2, 3);
    g->addWidget(tbThinIstart, 2, 4);
    g->addWidget(edtThinMstart, 2, 5);
    g->addWidget(tbThinMstart, 2, 6);
    g->addWidget(edtThinEnd, 3, 0);
    g->addWidget(lblYear4, 3, 1);
    g->addWidget(edtThinIend, 3, 2);
    g->addWidget(lblThinIend, 3, 3);
    g->addWidget(tbThinIend, 3, 4);
    g->addWidget(edtThinMend, 3, 5);
    g->addWidget(tbThinMend, 3, 6);
    // The lambda takes references to the member pointers, so it assigns the three scale labels,
    // named prefix plus 1 to 3, and returns their row with stretches between them.
    auto scale = [p](QLabel*& a, QLabel*& b, QLabel*& c, const char* prefix) {
        a = MakeLabel(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(1), p);
        b = MakeLabel(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(2), p);
        c = MakeLabel(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(3), p);
        auto* row = new QHBoxLayout();
        row->addWidget(a);
        row->addStretch(1);
        row->addWidget(b);
        row->addStretch(1);
        row->addWidget(c);
        return row;
    };
    g->addLayout(scale(lblI1, lblI2, lblI3, "lblI"), 4, 4);
    g->addLayout(scale(lblM1, lblM2, lblM3, "lblM"), 4, 6);
    // Only the two track-bar columns stretch, so the bars take any extra width and the edits keep
    // theirs.
    g->setColumnStretch(4, 1);
    g->setColumnStretch(6, 1);
    v->addLayout(g);
    miHelp4s3 = AttachHelpPopup(QStringLiteral("miHelp4s3"), {gbThinning, rgMeasure}, this);
    return gbThinning;
}

// The age range goes in cell (1,1) with a stretch below it, so it stays at the top when the row is
// tall. The constraints go in (2,0), the initial state in (2,1), and the navigation bar in row 4
// across both columns.
void TThinningPage::BuildRightColumn(QGridLayout* grid) {
    QWidget* column = this;

    gbAgeRange = new QGroupBox(column);
    gbAgeRange->setObjectName(QStringLiteral("gbAgeRange"));
    auto* a = new QGridLayout(gbAgeRange);
    edtStartAge = Field(QStringLiteral("edtStartAge"), gbAgeRange, 48);
    edtEndAge = Field(QStringLiteral("edtEndAge"), gbAgeRange, 48);
    lblStartAge = MakeLabel(QStringLiteral("lblStartAge"), gbAgeRange, edtStartAge);
    lblEndAge = MakeLabel(QStringLiteral("lblEndAge"), gbAgeRange, edtEndAge);
    lblYear1 = MakeLabel(QStringLiteral("lblYear1"), gbAgeRange);
    lblYear2 = MakeLabel(QStringLiteral("lblYear2"), gbAgeRange);
    a->addWidget(lblStartAge, 0, 0);
    a->addWidget(edtStartAge, 0, 1);
    a->addWidget(lblYear1, 0, 2);
    a->addWidget(lblEndAge, 1, 0);
    a->addWidget(edtEndAge, 1, 1);
    a->addWidget(lblYear2, 1, 2);
    a->setColumnStretch(3, 1);
    auto* ageColumn = new QWidget(this);
    auto* av = new QVBoxLayout(ageColumn);
    av->setContentsMargins(0, 0, 0, 0);
    av->addWidget(StepRow({lblStep34}, gbAgeRange, ageColumn));
    av->addStretch(1);
    grid->addWidget(ageColumn, 1, 1);

    auto* constraints = new QWidget(column);
    auto* c = new QVBoxLayout(constraints);
    c->setContentsMargins(0, 0, 0, 0);
    // Without scroll bars the constraint grid must show all its cells. SetConstraintHeadings fits
    // it to them after every text change.
    sgConstraints = new TStringGrid(QStringLiteral("sgConstraints"), 3, 5, 1, 1, constraints);
    sgConstraints->SetColWidth(0, 312);
    sgConstraints->SetColWidth(1, 66);
    sgConstraints->SetColWidth(2, 66);
    sgConstraints->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgConstraints->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblConstraints = MakeLabel(QStringLiteral("lblConstraints"), constraints, sgConstraints);
    lblConstraints->setWordWrap(true);
    c->addWidget(lblConstraints);
    c->addWidget(sgConstraints);
    grid->addWidget(StepRow({lblStep35}, constraints, column), 2, 0, Qt::AlignTop);

    auto* init = new QWidget(column);
    auto* i = new QVBoxLayout(init);
    i->setContentsMargins(0, 0, 0, 0);
    sgInitState = new TStringGrid(QStringLiteral("sgInitState"), 2, 5, 1, 0, init);
    sgInitState->SetColWidth(0, 168);
    sgInitState->SetColWidth(1, 64);
    sgInitState->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgInitState->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The current cell starts on the value column of the first row, not on the fixed label column.
    sgInitState->SetCurrentCell(1, 0);
    lblInitState = MakeLabel(QStringLiteral("lblInitState"), init, sgInitState);
    i->addWidget(lblInitState);
    i->addWidget(sgInitState);
    grid->addWidget(StepRow({lblStep36}, init, column), 2, 1, Qt::AlignTop);

    NavButtons nav = MakeNavButtons(2, QStringLiteral("sbtnHelpP4"), column);
    sbtnPrevious2 = nav.previous;
    sbtnNext2 = nav.next;
    sbtnHelpP4 = nav.help;
    connect(sbtnPrevious2, &QToolButton::clicked, this, &TThinningPage::previousPageClicked);
    connect(sbtnNext2, &QToolButton::clicked, this, &TThinningPage::nextPageClicked);
    grid->addWidget(nav.bar, 4, 0, 1, 2);

    miHelp4s4 = AttachHelpPopup(QStringLiteral("miHelp4s4"), {sgConstraints, lblConstraints}, this);
    miHelp4s5 = AttachHelpPopup(QStringLiteral("miHelp4s5"), {gbAgeRange}, this);
    miHelp4s6 = AttachHelpPopup(QStringLiteral("miHelp4s6"), {sgInitState, lblInitState}, this);
    // The delete item goes into the same pop-up menu as the initial-state help item, above it.
    // This relies on that help action's parent being the menu.
    auto* initMenu = qobject_cast<QMenu*>(miHelp4s6->parent());
    miDelInitEntry = new QAction(initMenu);
    miDelInitEntry->setObjectName(QStringLiteral("miDelInitEntry"));
    initMenu->insertAction(miHelp4s6, miDelInitEntry);
    miDelInitEntry->setEnabled(false);
    miDelInitEntry->setIcon(MenuPicture("delete-entry"));
}

// The multiplier scale labels are formatted in the default locale with one decimal, so the decimal
// separator follows the language settings.
void TThinningPage::ResetControls() {
    rgPreset->SetItemIndex(-1);
    rgTargetG->SetItemIndex(-1);
    rgMeasure->SetItemIndex(0);
    edtTargetG->setText(QStringLiteral("25"));
    edtThinStart->setText(QStringLiteral("20"));
    edtThinEnd->setText(QStringLiteral("80"));
    edtStartAge->setText(QStringLiteral("20"));
    edtEndAge->setText(QStringLiteral("80"));
    for (TTrackBar* t : {tbThinIstart, tbThinIend, tbThinMstart, tbThinMend})
        t->setValue(10);
    sgConstraints->ClearCells();
    sgConstraints->SetCell(2, 1, Tx(Txt::NotApplicable));
    for (int r = 0; r < 5; ++r)
        sgInitState->SetCell(1, r, QString());
    const QLocale locale;
    lblM1->setText(locale.toString(0.8, 'f', 1));
    lblM2->setText(locale.toString(1.0, 'f', 1));
    lblM3->setText(locale.toString(1.2, 'f', 1));
    // The stored target basal area is 20, and edtTargetG is then rewritten from it, replacing the
    // 25 set above.
    gTarget_ = 20;
    trackBarActive_ = false;
    startAgeByUser_ = false;
    edtTargetG->setText(FormatGeneral(gTarget_));
    SetMeasureLabels();
    WriteFields();
}

// Row 4 depends on the regime and the measure. Preset 0, or preset 1 with measure 0, shows the RS
// row. Preset 1 with any other measure shows the G row. No preset (-1) shows the "none" text.
void TThinningPage::SetConstraintHeadings() {
    sgConstraints->SetCell(1, 0, Tx(Txt::ConstraintMin));
    sgConstraints->SetCell(2, 0, Tx(Txt::ConstraintMax));
    sgConstraints->SetCell(0, 1, Tx(Txt::Constraint1));
    sgConstraints->SetCell(0, 2, Tx(Txt::Constraint2));
    sgConstraints->SetCell(0, 3, Tx(Txt::Constraint3));
    Txt row4 = Txt::Constraint4None;
    if (rgPreset->ItemIndex() == 0 || (rgPreset->ItemIndex() == 1 && rgMeasure->ItemIndex() == 0))
        row4 = Txt::Constraint4RS;
    else if (rgPreset->ItemIndex() == 1)
        row4 = Txt::Constraint4G;
    sgConstraints->SetCell(0, 4, Tx(row4));
    // The maximum of constraint row 1 is rewritten as not applicable each time, because the
    // language may have changed its text.
    sgConstraints->SetCell(2, 1, Tx(Txt::NotApplicable));
    sgConstraints->FitColumn(0, 312);
    sgConstraints->FitToCells();
}

void TThinningPage::SetInitStateVariables() {
    // The first variable's name follows dominantHeight_: the dominant height or the other height.
    sgInitState->SetCell(0, 0, Tx(dominantHeight_ ? Txt::InitStateHdom : Txt::InitStateHg));
    sgInitState->SetCell(0, 1, Tx(Txt::InitStateD));
    sgInitState->SetCell(0, 2, Tx(Txt::InitStateN));
    sgInitState->SetCell(0, 3, Tx(Txt::InitStateG));
    sgInitState->SetCell(0, 4, Tx(Txt::InitStateRS));
    sgInitState->FitColumn(0, 168);
    sgInitState->FitToCells();
}

// A start age below 1 shows the "unknown" text. Otherwise the age is appended with a colon, so 20
// gives the label text followed by "20:".
void TThinningPage::SetInitStateLabel(int startAge) {
    lblInitState->setText(startAge < 1 ? Tx(Txt::lblInitStateUnknown)
                                       : Tx(Txt::lblInitState) + QString::number(startAge) +
                                             QLatin1Char(':'));
}

void TThinningPage::SetLanguage() {
    rgPreset->setTitle(Tx(Txt::rgPreset));
    rgPreset->SetItem(0, Tx(Txt::rgPreset0));
    rgPreset->SetItem(1, Tx(Txt::rgPreset1));
    gbTargetG->setTitle(Tx(Txt::gbTargetG));
    rgTargetG->setTitle(Tx(Txt::rgTargetG));
    lblTargetG->setText(Tx(Txt::lblTargetG));
    lblGunit->setText(Tx(Txt::lblGunit));
    gbThinning->setTitle(Tx(Txt::gbThinning));
    rgMeasure->setTitle(Tx(Txt::rgMeasure));
    rgMeasure->SetItem(0, Tx(Txt::rgMeasure0));
    rgMeasure->SetItem(1, Tx(Txt::rgMeasure1));
    lblTreatment->setText(Tx(Txt::lblTreatment));
    lblThinIntens->setText(Tx(Txt::lblThinIntens));
    lblThinMode->setText(Tx(Txt::lblThinMode));
    lblYear3->setText(Tx(Txt::lblYear3));
    lblYear4->setText(Tx(Txt::lblYear4));
    lblThinMset->setText(Tx(Txt::lblThinMset));
    SetMeasureLabels();
    gbAgeRange->setTitle(Tx(Txt::gbAgeRange));
    lblStartAge->setText(Tx(Txt::lblStartAge));
    lblEndAge->setText(Tx(Txt::lblEndAge));
    lblYear1->setText(Tx(Txt::lblYear1));
    lblYear2->setText(Tx(Txt::lblYear2));
    lblConstraints->setText(Tx(Txt::lblConstraints));
    sbtnPrevious2->setToolTip(Tx(Txt::sbtnPreviousHint));
    sbtnNext2->setToolTip(Tx(Txt::sbtnNextHint));
    sbtnHelpP4->setToolTip(Tx(Txt::sbtnHelpHint));
    for (QAction* a : {miHelp4s1, miHelp4s2, miHelp4s3, miHelp4s4, miHelp4s5, miHelp4s6})
        a->setText(Tx(Txt::miHelpPopup));
    miDelInitEntry->setText(Tx(Txt::miDelInitEntry));
    // The grid texts and the initial-state label are rebuilt after the other texts, from the
    // current choices and zelvo::TableStartAge.
    SetConstraintHeadings();
    SetInitStateVariables();
    SetInitStateLabel(zelvo::TableStartAge);
    // The regime items carry texts and the species' basal areas; a language
    // switch changes the texts only.
    SetTargetBasalAreaTexts();
}

// ---- Steps 6 to 10 ----------------------------------------------------------

void TThinningPage::DisableSteps() {
    // Besides disabling the controls, every step number 6 to 10 takes the disabled look, and both
    // grids are greyed. EnableStep whitens them again.
    SetUsable({rgPreset, gbTargetG, rgTargetG, lblTargetG, edtTargetG, lblGunit, gbThinning,
               gbAgeRange, lblConstraints, sgConstraints, lblInitState, sgInitState, sbtnHelpP4},
              false);
    for (int step = 6; step <= 10; ++step)
        SetStepLook(step, StepLook::Disabled);
    sgConstraints->SetGreyed();
    sgInitState->SetGreyed();
}

// Step 7 opens 7a or 7b by the chosen approach in EnableStep7b. Numbers outside 6 to 10 change
// nothing.
void TThinningPage::EnableStep(int step) {
    switch (step) {
    case 6:
        SetUsable({lblStep31, rgPreset, sbtnHelpP4}, true);
        break;
    case 7:
        EnableStep7b();
        break;
    case 8:
        SetUsable({lblStep34, gbAgeRange, lblStartAge, edtStartAge, lblEndAge, edtEndAge}, true);
        break;
    case 9:
        SetUsable({lblStep35, lblConstraints, sgConstraints}, true);
        sgConstraints->SetWhite();
        break;
    case 10:
        SetUsable({lblStep36, lblInitState, sgInitState}, true);
        sgInitState->SetWhite();
        break;
    }
}

void TThinningPage::EnableStep7b() {
    // Approach 0 opens 7a and closes 7b, approach 1 does the reverse, and no choice (-1) closes
    // both. The two sets are never open together.
    const int approach = rgPreset->ItemIndex();
    SetUsable({gbTargetG, rgTargetG, lblTargetG, lblGunit, edtTargetG, lblStep32, lblStep32a},
              approach == 0);
    SetUsable({gbThinning,   lblStep33,     lblStep33a,   rgMeasure,     edtThinStart,
               edtThinEnd,   edtThinIstart, edtThinIend,  edtThinMstart, edtThinMend,
               tbThinIstart, tbThinIend,    tbThinMstart, tbThinMend,    lblI1,
               lblI2,        lblI3,         lblM1,        lblM2,         lblM3},
              approach == 1);
}

// Step 7 has two labels with their letters, 7a and 7b.
void TThinningPage::SetStepLook(int step, StepLook look) {
    // Indexed by step minus 6: 6 gives lblStep31, 8 gives lblStep34, 9 gives 35 and 10 gives 36.
    // The null slot for 7 is never read, because step 7 takes the first branch.
    QLabel* single[] = {lblStep31, nullptr, lblStep34, lblStep35, lblStep36};
    if (step == 7) {
        for (QLabel* l : {lblStep32, lblStep32a, lblStep33, lblStep33a})
            ::SetStepLook(l, look);
    } else if (step >= 6 && step <= 10) {
        ::SetStepLook(single[step - 6], look);
    }
}

void TThinningPage::SetDeleteInitEntryEnabled(bool enabled) {
    SetUsable(miDelInitEntry, enabled);
}

// Locks are laid again after the steps reopen controls; a lock lifted gives
// the controls back as the regime's approach has them.
void TThinningPage::SetEntryLocks(bool anyEntries, bool thinEntries) {
    // The start-age controls are touched only when entries exist or a lock is being lifted.
    // Example: true disables them, then false while locked enables them, then false again leaves
    // them as other code set them.
    if (anyEntries || startAgeLocked_) SetUsable({lblStartAge, edtStartAge, lblYear1}, !anyEntries);
    startAgeLocked_ = anyEntries;
    // Thinning entries lock the regime, step 7 and the end age on every call. Only the call that
    // lifts the lock reopens them, with EnableStep7b restoring just the part the chosen approach
    // allows.
    if (thinEntries) {
        SetUsable({rgPreset, gbTargetG, rgTargetG, lblTargetG, edtTargetG, lblGunit, gbThinning,
                   gbAgeRange, lblEndAge, lblYear2, edtEndAge},
                  false);
    } else if (regimeLocked_) {
        SetUsable({rgPreset, gbAgeRange, lblEndAge, lblYear2, edtEndAge}, true);
        EnableStep7b();
    }
    regimeLocked_ = thinEntries;
}
