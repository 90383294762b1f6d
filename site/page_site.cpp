// Zelvo: page 3, tree species and site quality.
#include "site/page_site.h"

#include "controls/enabling.h"
#include "controls/input_field.h"
#include "controls/page_helpers.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/species_params.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passed to MakeStepLabel for each of the five step-number labels the constructor makes.
constexpr int StepFont = 20;

// Places a step number to the left of its step's controls: the label gets a fixed 28 px width and
// is pinned to the top, while the content takes stretch 1 and so all the spare width. With zero
// margins, the rows stack flush in their column.
QWidget* StepRow(QLabel* step, QWidget* content, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    step->setFixedWidth(28);
    h->addWidget(step, 0, Qt::AlignTop);
    h->addWidget(content, 1);
    return row;
}

// Every single-value field on the page is made here, so all of them share the 80 px width cap.
TEdit* Field(const QString& name, QWidget* parent) {
    auto* e = new TEdit(name, parent);
    e->setMaximumWidth(80);
    return e;
}

} // namespace

// The order matters. The radio groups and step labels must exist before BuildLayout places them.
// BuildLayout creates the grids, fields and a0 widgets that ConnectFields and the event-filter
// loop then use. ResetControls comes last because it touches nearly every widget built before it.
// The radio items start blank; SetLanguage gives them their texts later.
TSitePage::TSitePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet3"));
    rgSpecies = new TRadioGroup(QStringLiteral("rgSpecies"), this);
    rgSiteQuality = new TRadioGroup(QStringLiteral("rgSiteQuality"), this);
    rgHeight = new TRadioGroup(QStringLiteral("rgHeight"), this);
    rgVolume = new TRadioGroup(QStringLiteral("rgVolume"), this);
    rgSiteQuality->SetItems(QStringList(5, QString()));
    rgHeight->SetItems(QStringList(2, QString()));
    rgVolume->SetItems(QStringList(4, QString()));
    rgVolume->SetColumns(2);
    lblStep21 = MakeStepLabel(QStringLiteral("lblStep21"), QStringLiteral("1"), this, StepFont);
    lblStep22 = MakeStepLabel(QStringLiteral("lblStep22"), QStringLiteral("2"), this, StepFont);
    lblStep23 = MakeStepLabel(QStringLiteral("lblStep23"), QStringLiteral("3"), this, StepFont);
    lblStep24 = MakeStepLabel(QStringLiteral("lblStep24"), QStringLiteral("4"), this, StepFont);
    lblStep25 = MakeStepLabel(QStringLiteral("lblStep25"), QStringLiteral("5"), this, StepFont);
    BuildLayout();
    ConnectFields();
    // Routes the events of the a0 panel, its group box and its label through this page's
    // eventFilter.
    for (QWidget* w : {pnlA0parameter, static_cast<QWidget*>(gbA0parameter),
                       static_cast<QWidget*>(lblA0parameter)})
        w->installEventFilter(this);
    // A plain QWidget paints a style-sheet background only with this attribute set.
    pnlA0parameter->setAttribute(Qt::WA_StyledBackground, true);
    connect(rgSpecies, &TRadioGroup::Click, this, &TSitePage::rgSpeciesClick);
    connect(rgSiteQuality, &TRadioGroup::Click, this, &TSitePage::rgSiteQualityClick);
    connect(rgHeight, &TRadioGroup::Click, this, &TSitePage::rgHeightClick);
    connect(rgVolume, &TRadioGroup::Click, this, &TSitePage::rgVolumeClick);
    ResetControls();
}

// Builds the step-4 block. The inventory grid has 4 columns and 11 rows. Row 0 takes the column
// titles in SetLanguage, and the estimate reads rows 1 to 10. A height of 4*20+24 = 104 px shows
// only a few rows, so the vertical scroll bar stays on. A width of 4*82+24 = 352 px leaves room
// for that bar beside four 82 px columns.
QWidget* TSitePage::BuildStep4() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    sgInventory = new TStringGrid(QStringLiteral("sgInventory"), 4, 11, 0, 1, box);
    sgInventory->setFixedHeight(4 * 20 + 24);
    sgInventory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int c = 0; c < 4; ++c)
        sgInventory->SetColWidth(c, 82);
    sgInventory->setFixedWidth(4 * 82 + 24);
    lblInventory = MakeLabel(QStringLiteral("lblInventory"), box, sgInventory);
    sgSoil = new TStringGrid(QStringLiteral("sgSoil"), 4, 2, 0, 1, box);
    // Each soil column gets its base width plus 12. The fixed width, 256+52 = 308, is the four
    // widened columns (256+48) plus 4 px. The height, 2*20+6, fits the title row and the single
    // data row that the estimate reads, so both scroll bars are turned off.
    const int soilWidths[] = {48, 46, 76, 86};
    for (int c = 0; c < 4; ++c)
        sgSoil->SetColWidth(c, soilWidths[c] + 12);
    sgSoil->setFixedSize(48 + 46 + 76 + 86 + 52, 2 * 20 + 6);
    sgSoil->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgSoil->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblSoil = MakeLabel(QStringLiteral("lblSoil"), box, sgSoil);

    // All four fields sit in one label/field grid. ShowSiteSource later shows the age with only
    // one of the other three. The stretch on column 2 keeps the fields pushed to the left.
    gbSiteIndex = new QGroupBox(box);
    gbSiteIndex->setObjectName(QStringLiteral("gbSiteIndex"));
    auto* g = new QGridLayout(gbSiteIndex);
    edtStandHeight = Field(QStringLiteral("edtStandHeight"), gbSiteIndex);
    edtSiteClass = Field(QStringLiteral("edtSiteClass"), gbSiteIndex);
    edtYieldClass = Field(QStringLiteral("edtYieldClass"), gbSiteIndex);
    edtStandAge = Field(QStringLiteral("edtStandAge"), gbSiteIndex);
    lblStandHeight = MakeLabel(QStringLiteral("lblStandHeight"), gbSiteIndex, edtStandHeight);
    lblSiteClass = MakeLabel(QStringLiteral("lblSiteClass"), gbSiteIndex, edtSiteClass);
    lblYieldClass = MakeLabel(QStringLiteral("lblYieldClass"), gbSiteIndex, edtYieldClass);
    lblStandAge = MakeLabel(QStringLiteral("lblStandAge"), gbSiteIndex, edtStandAge);
    g->addWidget(lblStandHeight, 0, 0);
    g->addWidget(edtStandHeight, 0, 1);
    g->addWidget(lblSiteClass, 1, 0);
    g->addWidget(edtSiteClass, 1, 1);
    g->addWidget(lblYieldClass, 2, 0);
    g->addWidget(edtYieldClass, 2, 1);
    g->addWidget(lblStandAge, 3, 0);
    g->addWidget(edtStandAge, 3, 1);
    g->setColumnStretch(2, 1);

    v->addWidget(lblInventory);
    v->addWidget(sgInventory);
    v->addWidget(lblSoil);
    v->addWidget(sgSoil);
    v->addWidget(gbSiteIndex);
    return box;
}

// Stacks the growth-correction group and the a0 group above the result labels. The a0 field sits
// inside pnlA0parameter, the styled panel, while its label belongs to the group box.
QWidget* TSitePage::BuildResults() {
    auto* box = new QWidget(this);
    auto* h = new QVBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);

    gbGcorrection = new QGroupBox(box);
    gbGcorrection->setObjectName(QStringLiteral("gbGcorrection"));
    auto* gc = new QHBoxLayout(gbGcorrection);
    edtGcorrection = Field(QStringLiteral("edtGcorrection"), gbGcorrection);
    lblGcorrection = MakeLabel(QStringLiteral("lblGcorrection"), gbGcorrection, edtGcorrection);
    gc->addWidget(lblGcorrection);
    gc->addWidget(edtGcorrection);

    gbA0parameter = new QGroupBox(box);
    gbA0parameter->setObjectName(QStringLiteral("gbA0parameter"));
    auto* ga = new QHBoxLayout(gbA0parameter);
    pnlA0parameter = new QWidget(gbA0parameter);
    pnlA0parameter->setObjectName(QStringLiteral("pnlA0parameter"));
    auto* pa = new QHBoxLayout(pnlA0parameter);
    pa->setContentsMargins(2, 2, 2, 2);
    edtA0parameter = Field(QStringLiteral("edtA0parameter"), pnlA0parameter);
    lblA0parameter = MakeLabel(QStringLiteral("lblA0parameter"), gbA0parameter, edtA0parameter);
    pa->addWidget(edtA0parameter);
    ga->addWidget(lblA0parameter);
    ga->addWidget(pnlA0parameter);

    auto* left = new QVBoxLayout();
    left->addWidget(gbGcorrection);
    left->addWidget(gbA0parameter);

    gbSiteQuality = new QGroupBox(box);
    gbSiteQuality->setObjectName(QStringLiteral("gbSiteQuality"));
    auto* gq = new QVBoxLayout(gbSiteQuality);
    // RewriteResults fills these four labels; ResetControls clears them.
    lblSC = MakeLabel(QStringLiteral("lblSC"), gbSiteQuality);
    lblYC = MakeLabel(QStringLiteral("lblYC"), gbSiteQuality);
    lblSI = MakeLabel(QStringLiteral("lblSI"), gbSiteQuality);
    lblA0 = MakeLabel(QStringLiteral("lblA0"), gbSiteQuality);
    for (QLabel* l : {lblSC, lblYC, lblSI, lblA0})
        gq->addWidget(l);
    h->addLayout(left);
    h->addWidget(gbSiteQuality);
    return box;
}

// Steps 1 to 3 go in the left column. Steps 4 and 5, the results and the navigation bar go in the
// right column. The two columns share the width 11:10. BuildHelp runs only after every widget has
// been created.
void TSitePage::BuildLayout() {
    auto* left = new QVBoxLayout();
    left->addWidget(StepRow(lblStep21, rgSpecies, this));
    left->addWidget(StepRow(lblStep22, rgSiteQuality, this));
    left->addWidget(StepRow(lblStep23, rgHeight, this));
    left->addStretch(1);

    auto* right = new QVBoxLayout();
    right->addWidget(StepRow(lblStep24, BuildStep4(), this));
    right->addWidget(StepRow(lblStep25, rgVolume, this));
    right->addWidget(BuildResults());
    right->addStretch(1);

    // The previous and next buttons only re-emit as the page's own signals; the page never changes
    // page itself.
    NavButtons nav = MakeNavButtons(1, QStringLiteral("sbtnHelpP3"), this);
    sbtnPrevious1 = nav.previous;
    sbtnNext1 = nav.next;
    sbtnHelpP3 = nav.help;
    connect(sbtnPrevious1, &QToolButton::clicked, this, &TSitePage::previousPageClicked);
    connect(sbtnNext1, &QToolButton::clicked, this, &TSitePage::nextPageClicked);
    right->addWidget(nav.bar);

    auto* h = new QHBoxLayout(this);
    h->addLayout(left, 11);
    h->addLayout(right, 10);

    BuildHelp();
}

// An item index of -1 leaves each radio group without a choice, so Species() returns -1 until a
// species is picked. Resetting shownResults_ makes RewriteResults do nothing until the next
// estimate. Clearing returning_ stops a stale rejected field from taking the focus back. With
// UseUserA0 false, the estimated a0 is in force again, and ShowA0Panel reflects that.
void TSitePage::ResetControls() {
    rgSpecies->SetItemIndex(-1);
    rgSiteQuality->SetItemIndex(-1);
    rgHeight->SetItemIndex(-1);
    rgVolume->SetItemIndex(-1);
    edtStandHeight->setText(QStringLiteral("20"));
    edtSiteClass->setText(QStringLiteral("3"));
    edtYieldClass->setText(QStringLiteral("20"));
    edtStandAge->setText(QStringLiteral("50"));
    edtGcorrection->setText(QStringLiteral("1"));
    sgInventory->ClearCells();
    sgSoil->ClearCells();
    for (QLabel* l : {lblSC, lblYC, lblSI, lblA0})
        l->clear();
    shownResults_.reset();
    heightByUser_ = false;
    yieldClassByUser_ = false;
    returning_ = nullptr;
    zelvo::UseUserA0 = false;
    ShowA0Panel();
}

// Site-quality items 2 and 3 come from ShowSpeciesTexts because they carry the species' citation.
// Row 0 of both grids takes the column titles. InsertSpeciesNames rebuilds the species list in the
// new language, and RewriteResults relabels the shown values without estimating again.
void TSitePage::SetLanguage() {
    rgSpecies->setTitle(Tx(Txt::rgSpecies));
    rgSiteQuality->setTitle(Tx(Txt::rgSiteQuality));
    rgHeight->setTitle(Tx(Txt::rgHeight));
    rgVolume->setTitle(Tx(Txt::rgVolume));
    rgSiteQuality->SetItem(0, Tx(Txt::rgSiteQuality0));
    rgSiteQuality->SetItem(1, Tx(Txt::rgSiteQuality1));
    ShowSpeciesTexts();
    rgSiteQuality->SetItem(4, Tx(Txt::rgSiteQuality4));
    rgHeight->SetItem(0, Tx(Txt::rgHeight0));
    rgHeight->SetItem(1, Tx(Txt::rgHeight1));
    const Txt volumes[] = {Txt::rgVolume0, Txt::rgVolume1, Txt::rgVolume2, Txt::rgVolume3};
    for (int i = 0; i < 4; ++i)
        rgVolume->SetItem(i, Tx(volumes[i]));
    const Txt inventory[] = {Txt::sgInventory0, Txt::sgInventory1, Txt::sgInventory2,
                             Txt::sgInventory3};
    const Txt soil[] = {Txt::sgSoil0, Txt::sgSoil1, Txt::sgSoil2, Txt::sgSoil3};
    for (int c = 0; c < 4; ++c) {
        sgInventory->SetCell(c, 0, Tx(inventory[c]));
        sgSoil->SetCell(c, 0, Tx(soil[c]));
    }
    gbSiteIndex->setTitle(Tx(Txt::gbSiteIndex));
    gbSiteQuality->setTitle(Tx(Txt::gbSiteQuality));
    lblInventory->setText(Tx(Txt::lblInventory));
    lblSoil->setText(Tx(Txt::lblSoil));
    lblStandHeight->setText(Tx(Txt::lblStandHeight));
    lblSiteClass->setText(Tx(Txt::lblSiteClass));
    lblYieldClass->setText(Tx(Txt::lblYieldClass));
    lblStandAge->setText(Tx(Txt::lblStandAge));
    lblGcorrection->setText(Tx(Txt::lblGcorrection));
    lblA0parameter->setText(Tx(Txt::lblA0parameter));
    sbtnPrevious1->setToolTip(Tx(Txt::sbtnPreviousHint));
    sbtnNext1->setToolTip(Tx(Txt::sbtnNextHint));
    sbtnHelpP3->setToolTip(Tx(Txt::sbtnHelpHint));
    for (QAction* a : {miHelp3s1, miHelp3s2, miHelp3s3, miHelp3s4, miHelp3s5, miHelp3s6, miHelp3s7})
        a->setText(Tx(Txt::miHelpPopup));
    InsertSpeciesNames();
    RewriteResults();
}

// SelectRefTableCitation must run first, since it fills RefTableCitation, which the two items
// below append.
void TSitePage::ShowSpeciesTexts() {
    zelvo::SelectRefTableCitation();
    // "&" in a citation is no access key.
    const QString citation = QString::fromStdString(zelvo::RefTableCitation)
                                 .replace(QLatin1Char('&'), QStringLiteral("&&"));
    rgSiteQuality->SetItem(2, Tx(Txt::SiteClassAccordingTo) + citation);
    rgSiteQuality->SetItem(3, Tx(Txt::YieldClassAccordingTo) + citation);
}

// Works in two passes over SpecTable with the same skip rule, so the index i in the second pass
// walks names in step. Unloaded species are skipped, so radioPosition numbers only the loaded
// ones, 0, 1, 2 and so on, and Species() maps back through it. For example, if the widest name
// plus two blanks measures 120 px, each other name gets blanks added until it reaches at least 120
// px.
void TSitePage::InsertSpeciesNames() {
    using namespace zelvo;
    const int remembered = rgSpecies->ItemIndex();
    // Blanks after each name put the scientific names in one column: at
    // least two behind the longest name.
    const QFontMetrics metrics(rgSpecies->font());
    QStringList names;
    int column = 0;
    for (int code = 0; code < NumSpecies; ++code) {
        SpecRec& slot = SpecTable[code];
        if (!slot.loaded) continue;
        slot.radioPosition = int(names.size());
        names.push_back(
            QString::fromStdString(EnglishActive() ? slot.englishName : slot.danishName));
        // Widths are measured in the group's font. Blanks pad in whole space widths, so a name can
        // overshoot the column by less than one blank.
        column = std::max(column, metrics.horizontalAdvance(names.back() + QStringLiteral("  ")));
    }
    QStringList items;
    for (int code = 0, i = 0; code < NumSpecies; ++code) {
        const SpecRec& slot = SpecTable[code];
        if (!slot.loaded) continue;
        QString text = names[i++] + QStringLiteral("  ");
        while (metrics.horizontalAdvance(text) < column)
            text += QLatin1Char(' ');
        items.push_back(text + QStringLiteral("(") + QString::fromStdString(slot.scientificName) +
                        QStringLiteral(")"));
    }
    // The choice is read into remembered before SetItems replaces the items.
    rgSpecies->SetItems(items);
    // New names keep the choice; the choice itself is not made again.
    rgSpecies->SetItemIndexQuietly(remembered);
}

// Searches linearly for the loaded species whose radioPosition matches the chosen item. With no
// choice (item -1) or no match, it falls through to -1.
int TSitePage::Species() const {
    using namespace zelvo;
    const int item = rgSpecies->ItemIndex();
    for (int code = 0; code < NumSpecies; ++code)
        if (item >= 0 && SpecTable[code].loaded && SpecTable[code].radioPosition == item)
            return code;
    return -1;
}

// Only item 1 means mean heights; item 0, or no choice at all, counts as dominant heights.
bool TSitePage::HeightIsMean() const {
    return rgHeight->ItemIndex() == 1;
}

// ---- Steps 1 to 5 -----------------------------------------------------------

namespace {

void SetVisible(std::initializer_list<QWidget*> widgets, bool visible) {
    for (QWidget* w : widgets)
        w->setVisible(visible);
}

} // namespace

// Switches every step control off, shows all five step numbers as disabled and greys both grids.
// Every site input and the a0 group are hidden except the inventory grid and its label, which stay
// visible but greyed.
void TSitePage::DisableSteps() {
    SetUsable({rgSpecies,      rgSiteQuality, rgHeight,      rgVolume,       sgInventory,
               sgSoil,         lblInventory,  lblSoil,       gbSiteIndex,    lblStandHeight,
               edtStandHeight, lblSiteClass,  edtSiteClass,  lblYieldClass,  edtYieldClass,
               lblStandAge,    edtStandAge,   gbGcorrection, lblGcorrection, edtGcorrection,
               sbtnHelpP3},
              false);
    for (int step = 1; step <= 5; ++step)
        SetStepLook(step, StepLook::Disabled);
    sgInventory->SetGreyed();
    sgSoil->SetGreyed();
    SetVisible({gbSiteIndex, sgSoil, lblSoil, lblStandHeight, edtStandHeight, lblSiteClass,
                edtSiteClass, lblYieldClass, edtYieldClass, lblStandAge, edtStandAge,
                gbA0parameter},
               false);
    SetVisible({sgInventory, lblInventory}, true);
}

// Opens only the controls of the given step; any other number does nothing. Step 4 opens the
// controls of every site source at once, and ShowSiteSource decides which of them are visible.
// Step 1 also opens the help button.
void TSitePage::EnableStep(int step) {
    switch (step) {
    case 1:
        SetUsable({lblStep21, rgSpecies, sbtnHelpP3}, true);
        break;
    case 2:
        SetUsable({lblStep22, rgSiteQuality}, true);
        break;
    case 3:
        SetUsable({lblStep23, rgHeight}, true);
        break;
    case 4:
        SetUsable({lblStep24, gbSiteIndex, sgSoil, sgInventory, lblInventory, lblSoil, lblSiteClass,
                   edtSiteClass, lblStandHeight, edtStandHeight, lblYieldClass, edtYieldClass,
                   lblStandAge, edtStandAge, lblGcorrection, edtGcorrection, gbGcorrection},
                  true);
        sgSoil->SetWhite();
        sgInventory->SetWhite();
        break;
    case 5:
        SetUsable({lblStep25, rgVolume}, true);
        break;
    }
}

// For example, anyEntries true sets siteLocked_, disables the site controls and greys the grids.
// The next call with false runs the block once to re-enable them and clears the flag. Calls after
// that skip the block, so they never enable controls of steps that are still closed.
void TSitePage::SetEntryLocks(bool anyEntries, bool thinEntries) {
    // Laid again after the steps reopen controls; lifted only once.
    if (anyEntries || siteLocked_) {
        siteLocked_ = anyEntries;
        SetUsable({rgSpecies,      rgSiteQuality,  rgHeight,       sgInventory,  sgSoil,
                   gbSiteIndex,    lblStandHeight, edtStandHeight, lblStandAge,  edtStandAge,
                   lblYieldClass,  edtYieldClass,  lblSiteClass,   edtSiteClass, gbA0parameter,
                   lblA0parameter, gbSiteQuality,  lblSC,          lblYC,        lblSI,
                   lblA0},
                  !anyEntries);
        for (TStringGrid* g : {sgInventory, sgSoil})
            anyEntries ? g->SetGreyed() : g->SetWhite();
    }
    // The volume and growth-correction lock keeps its own flag and works the same way; it also
    // disables and re-enables the help button.
    if (thinEntries || volumeLocked_) {
        volumeLocked_ = thinEntries;
        SetUsable({lblGcorrection, edtGcorrection, gbGcorrection, rgVolume, sbtnHelpP3},
                  !thinEntries);
    }
}

// Maps steps 1 to 5 onto their labels and ignores any other number. The :: prefix calls the free
// function of the same name, not this method.
void TSitePage::SetStepLook(int step, StepLook look) {
    QLabel* labels[] = {lblStep21, lblStep22, lblStep23, lblStep24, lblStep25};
    if (step >= 1 && step <= 5) ::SetStepLook(labels[step - 1], look);
}

// Hides every source-specific input first, then shows only the controls of the chosen source. An
// item index that matches none of the named sources, such as -1 when nothing is chosen, leaves
// them all hidden. Each of the three field sources also shows the stand age.
void TSitePage::ShowSiteSource() {
    using zelvo::SiteSource;
    SetVisible({gbSiteIndex, sgSoil, lblSoil, sgInventory, lblInventory, lblStandHeight,
                edtStandHeight, lblSiteClass, edtSiteClass, lblYieldClass, edtYieldClass,
                lblStandAge, edtStandAge},
               false);
    const SiteSource source = SiteSource(rgSiteQuality->ItemIndex());
    const bool byField = source == SiteSource::HeightAtAge || source == SiteSource::SiteClass ||
                         source == SiteSource::YieldClass;
    SetVisible({lblInventory, sgInventory}, source == SiteSource::Inventories);
    SetVisible({gbSiteIndex, lblStandAge, edtStandAge}, byField);
    SetVisible({lblStandHeight, edtStandHeight}, source == SiteSource::HeightAtAge);
    SetVisible({lblSiteClass, edtSiteClass}, source == SiteSource::SiteClass);
    SetVisible({lblYieldClass, edtYieldClass}, source == SiteSource::YieldClass);
    SetVisible({lblSoil, sgSoil}, source == SiteSource::Soil);
}

// Shows or hides all four a0 widgets together: the label, the field, its panel and the group box.
void TSitePage::ShowA0Controls(bool show) {
    SetVisible({lblA0parameter, edtA0parameter, gbA0parameter, pnlA0parameter}, show);
}
