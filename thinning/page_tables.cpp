// Zelvo: page 5, the growth and yield table in three grids.
#include "thinning/page_tables.h"

#include "controls/enabling.h"
#include "controls/input_field.h"
#include "controls/menu_pictures.h"
#include "controls/page_helpers.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes one of the page's three table grids with contiguous selection and an 8-point font, so each
// grid looks and selects alike.
TStringGrid* TableGrid(const QString& name, QWidget* parent) {
    auto* g = new TStringGrid(name, 6, 101, 0, 1, parent);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    QFont f = g->font();
    f.setPointSize(8);
    g->setFont(f);
    // The row height is the font's 8 points plus 12, so 20. It matches the fontSize_ default of 8.
    g->SetDefaultRowHeight(8 + 12);
    // Columns 0 to 29 all start 52 wide, whatever column count the grid was created with.
    for (int c = 0; c < 30; ++c)
        g->SetColWidth(c, 52);
    // A double click opens the variable selection; typing or F2 edits.
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    return g;
}

} // namespace

// The grids are built before the captions and the menu because BuildCaptions, BuildTableMenu,
// ConnectGrids and ConnectScrolling all reach them. ResetControls runs last, since it clears the
// grids, the radio groups and both shapes made by the two Build steps.
TTablesPage::TTablesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet5"));
    auto* v = new QVBoxLayout(this);
    // The splitter holds the three grids in the order before, thinning, remaining, and GridKind
    // numbers them the same way.
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("pnlTables"));
    sgBeforeThin = TableGrid(QStringLiteral("sgBeforeThin"), splitter);
    sgThinning = TableGrid(QStringLiteral("sgThinning"), splitter);
    sgRemaining = TableGrid(QStringLiteral("sgRemaining"), splitter);
    splitter->addWidget(sgBeforeThin);
    splitter->addWidget(sgThinning);
    splitter->addWidget(sgRemaining);
    // A splitter with three widgets has a handle before each widget, and handle 0 is never shown.
    // Only handles 1 and 2, between the grids, get names.
    splitter->handle(1)->setObjectName(QStringLiteral("Splitter1"));
    splitter->handle(2)->setObjectName(QStringLiteral("Splitter2"));
    // When the splitter grows or shrinks, only the middle grid takes the change; the outer two
    // keep their widths. The first sizes are 308, 300 and 308.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({308, 300, 308});
    // One vertical scroll bar, on the right, moves all three grids.
    sgBeforeThin->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgThinning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The captions go on top and the grids in the middle with stretch 1, so the grids take all
    // spare height. The interval panel sits at the bottom.
    v->addWidget(BuildCaptions());
    v->addWidget(splitter, 1);
    v->addWidget(BuildIntervalPanel());
    BuildTableMenu();
    BuildHelp();
    ConnectIntervals();
    ConnectGrids();
    ConnectScrolling();
    ResetControls();
    // The captions follow their grids: a page shown for the first time lays
    // its grids out only then, and a splitter moves them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{pnlLabels, sgBeforeThin, sgThinning, sgRemaining})
        w->installEventFilter(this);
}

// pnlLabels has no layout: its fixed 22-pixel height holds the captions and the change mark, and
// SetCaptionPositions places them with move().
QWidget* TTablesPage::BuildCaptions() {
    pnlLabels = new QWidget(this);
    pnlLabels->setObjectName(QStringLiteral("pnlLabels"));
    pnlLabels->setFixedHeight(22);
    lblBeforeThin = MakeLabel(QStringLiteral("lblBeforeThin"), pnlLabels, sgBeforeThin);
    lblThinning = MakeLabel(QStringLiteral("lblThinning"), pnlLabels, sgThinning);
    lblRemaining = MakeLabel(QStringLiteral("lblRemaining"), pnlLabels, sgRemaining);
    QFont bold = lblBeforeThin->font();
    bold.setBold(true);
    for (QLabel* l : {lblBeforeThin, lblThinning, lblRemaining})
        l->setFont(bold);
    // The grey circle stays hidden until ShowTableChanged(true) marks the table as changed since
    // it was saved.
    shChanged = new TShape(QStringLiteral("shChanged"), TShape::Circle, QColor(128, 128, 128),
                           QColor(64, 64, 64), pnlLabels);
    shChanged->hide();
    return pnlLabels;
}

// The left part holds the two radio groups, whose item texts stay empty until SetLanguage. The
// middle holds the two interval edits, each with an up-down of 1 to 200, above the thinning-year
// edit. The right part holds the error line and the navigation buttons.
QWidget* TTablesPage::BuildIntervalPanel() {
    pnlThinYears = new QWidget(this);
    pnlThinYears->setObjectName(QStringLiteral("pnlThinYears"));
    auto* h = new QHBoxLayout(pnlThinYears);
    h->setContentsMargins(0, 0, 0, 0);
    rgShowYears = new TRadioGroup(QStringLiteral("rgShowYears"), pnlThinYears);
    rgShowYears->SetItems(QStringList(2, QString()));
    rgThinInterval = new TRadioGroup(QStringLiteral("rgThinInterval"), pnlThinYears);
    rgThinInterval->SetItems(QStringList(3, QString()));
    rgThinInterval->SetColumns(2);
    h->addWidget(rgShowYears);
    h->addWidget(rgThinInterval);

    auto* g = new QGridLayout();
    edtThinInterval1 = new TEdit(QStringLiteral("edtThinInterval1"), pnlThinYears);
    edtThinInterval2 = new TEdit(QStringLiteral("edtThinInterval2"), pnlThinYears);
    for (TEdit* e : {edtThinInterval1, edtThinInterval2})
        e->setFixedWidth(40);
    udThinInterval1 = new TUpDown(QStringLiteral("udThinInterval1"), 1, 200, pnlThinYears);
    udThinInterval2 = new TUpDown(QStringLiteral("udThinInterval2"), 1, 200, pnlThinYears);
    udThinInterval1->Associate(edtThinInterval1);
    udThinInterval2->Associate(edtThinInterval2);
    lblThinInterval1 =
        MakeLabel(QStringLiteral("lblThinInterval1"), pnlThinYears, edtThinInterval1);
    lblThinInterval2 =
        MakeLabel(QStringLiteral("lblThinInterval2"), pnlThinYears, edtThinInterval2);
    edtThinYear = new TEdit(QStringLiteral("edtThinYear"), pnlThinYears);
    edtThinYear->setMinimumWidth(120);
    lblThinYear = MakeLabel(QStringLiteral("lblThinYear"), pnlThinYears, edtThinYear);
    g->addWidget(lblThinInterval1, 0, 0);
    g->addWidget(edtThinInterval1, 0, 1);
    g->addWidget(udThinInterval1, 0, 2);
    g->addWidget(lblThinInterval2, 1, 0);
    g->addWidget(edtThinInterval2, 1, 1);
    g->addWidget(udThinInterval2, 1, 2);
    g->addWidget(lblThinYear, 2, 0, 1, 3);
    g->addWidget(edtThinYear, 3, 0, 1, 3);
    h->addLayout(g);

    auto* right = new QVBoxLayout();
    auto* errors = new QHBoxLayout();
    // shError starts hidden. DisableSteps and ResetControls hide it again; ShowNoTable sets only
    // the text.
    shError = new TShape(QStringLiteral("shError"), TShape::Square, QColor(192, 192, 192),
                         QColor(128, 128, 128), pnlThinYears);
    shError->hide();
    lblErrorMsgs = MakeLabel(QStringLiteral("lblErrorMsgs"), pnlThinYears);
    lblErrorMsgs->setWordWrap(true);
    lblErrorMsgs->setMinimumWidth(160);
    lblErrorMsgs->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    errors->addWidget(shError, 0, Qt::AlignTop);
    errors->addWidget(lblErrorMsgs, 1);
    right->addLayout(errors);
    NavButtons nav = MakeNavButtons(3, QStringLiteral("sbtnHelpP5"), pnlThinYears);
    sbtnPrevious3 = nav.previous;
    sbtnNext3 = nav.next;
    sbtnHelpP5 = nav.help;
    connect(sbtnPrevious3, &QToolButton::clicked, this, &TTablesPage::previousPageClicked);
    connect(sbtnNext3, &QToolButton::clicked, this, &TTablesPage::nextPageClicked);
    right->addWidget(nav.bar);
    h->addLayout(right, 1);

    miHelp5s1 = AttachHelpPopup(QStringLiteral("miHelp5s1"), {rgShowYears}, this);
    miHelp5s2 = AttachHelpPopup(QStringLiteral("miHelp5s2"), {rgThinInterval}, this);
    miHelp5s3 = AttachHelpPopup(QStringLiteral("miHelp5s3"),
                                {edtThinInterval1, edtThinInterval2, edtThinYear}, this);
    return pnlThinYears;
}

void TTablesPage::BuildTableMenu() {
    pmVariables = new QMenu(this);
    pmVariables->setObjectName(QStringLiteral("pmVariables"));
    // Each item's shortcut is limited to its own widget (Qt::WidgetShortcut), so Ctrl+C and Ctrl+A
    // do not act across the whole window.
    auto add = [this](const char* name, const QKeySequence& keys = {}) {
        QAction* a = AddMenuItem(pmVariables, name, keys);
        a->setShortcutContext(Qt::WidgetShortcut);
        return a;
    };
    miSelectVariables = add("miSelectVariables");
    miCopySelect = add("miCopySelect", QKeySequence(Qt::CTRL | Qt::Key_C));
    miCopyAll = add("miCopyAll", QKeySequence(Qt::CTRL | Qt::Key_A));
    pmVariables->addSeparator();
    miUpdate = add("miUpdate");
    miIncFont = add("miIncFont");
    miDecFont = add("miDecFont");
    miDelEntry = add("miDelEntry");
    pmVariables->addSeparator();
    miTableHelp = add("miTableHelp");
    connect(miCopyAll, &QAction::triggered, this, &TTablesPage::copyAllClicked);
    connect(miCopySelect, &QAction::triggered, this, &TTablesPage::copySelectionClicked);
    // Update, smaller font and delete entry start disabled. SetUpdateEnabled, SetFontItems and
    // SetDeleteEntryEnabled open them later.
    miUpdate->setEnabled(false);
    miDecFont->setEnabled(false);
    miDelEntry->setEnabled(false);
    connect(miSelectVariables, &QAction::triggered, this, &TTablesPage::variablesRequested);
    connect(miIncFont, &QAction::triggered, this, &TTablesPage::fontIncreaseRequested);
    connect(miDecFont, &QAction::triggered, this, &TTablesPage::fontDecreaseRequested);
    miUpdate->setIcon(MenuPicture("update"));
    miIncFont->setIcon(MenuPicture("font-larger"));
    miDecFont->setIcon(MenuPicture("font-smaller"));
    miDelEntry->setIcon(MenuPicture("delete-entry"));
    miSelectVariables->setIcon(MenuPicture("variables"));
    miCopySelect->setIcon(MenuPicture("copy-selection"));
    miCopyAll->setIcon(MenuPicture("copy-tables"));
    // For every grid, a double-click on a column heading asks for the variable dialog. A
    // right-click pops up the shared menu; the request's position is in viewport coordinates, so
    // it is mapped from the viewport, not from the grid.
    for (TStringGrid* g : {sgBeforeThin, sgThinning, sgRemaining}) {
        connect(g->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                &TTablesPage::variablesRequested);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
            pmVariables->popup(g->viewport()->mapToGlobal(pos));
        });
    }
}

void TTablesPage::SetFontItems(bool increase, bool decrease) {
    miIncFont->setEnabled(increase);
    miDecFont->setEnabled(decrease);
}

// An item index of -1 leaves a radio group with no choice. fixedInterval_ and intervalDivisor_ are
// set to the same 5 and 10 that the edits show, so the fields and the stored values agree.
void TTablesPage::ResetControls() {
    rgShowYears->SetItemIndex(-1);
    rgThinInterval->SetItemIndex(-1);
    edtThinInterval1->setText(QStringLiteral("5"));
    edtThinInterval2->setText(QStringLiteral("10"));
    edtThinYear->setText(QStringLiteral("30, 34, 40"));
    for (TStringGrid* g : {sgBeforeThin, sgThinning, sgRemaining})
        g->ClearCells();
    shChanged->hide();
    shError->hide();
    fixedInterval_ = 5;
    intervalDivisor_ = 10;
    thinList_ = zelvo::ThinList();
    std::fill(std::begin(rowAge_), std::end(rowAge_), 0);
    zelvo::ThinYears.reset();
}

void TTablesPage::SetLanguage() {
    lblBeforeThin->setText(Tx(Txt::lblBeforeThin));
    lblThinning->setText(Tx(Txt::lblThinning));
    lblRemaining->setText(Tx(Txt::lblRemaining));
    // The captions are placed by hand, so each must be resized to its new text before
    // SetCaptionPositions moves it.
    for (QLabel* l : {lblBeforeThin, lblThinning, lblRemaining})
        l->adjustSize();
    rgShowYears->setTitle(Tx(Txt::rgShowYears));
    rgShowYears->SetItem(0, Tx(Txt::rgShowYears0));
    rgShowYears->SetItem(1, Tx(Txt::rgShowYears1));
    rgThinInterval->setTitle(Tx(Txt::rgThinInterval));
    rgThinInterval->SetItem(0, Tx(Txt::rgThinInterval0));
    rgThinInterval->SetItem(1, Tx(Txt::rgThinInterval1));
    rgThinInterval->SetItem(2, Tx(Txt::rgThinInterval2));
    lblThinInterval1->setText(Tx(Txt::lblThinInterval1));
    lblThinInterval2->setText(Tx(Txt::lblThinInterval2));
    lblThinYear->setText(Tx(Txt::lblThinYear));
    sbtnPrevious3->setToolTip(Tx(Txt::sbtnPreviousHint));
    sbtnNext3->setToolTip(Tx(Txt::sbtnNextHint));
    sbtnHelpP5->setToolTip(Tx(Txt::sbtnHelpHint));
    miSelectVariables->setText(Tx(Txt::miSelectVariables));
    miCopySelect->setText(Tx(Txt::miCopySelect));
    miCopyAll->setText(Tx(Txt::miCopyAll));
    miUpdate->setText(Tx(Txt::miUpdate));
    miIncFont->setText(Tx(Txt::miIncFont));
    miDecFont->setText(Tx(Txt::miDecFont));
    miDelEntry->setText(Tx(Txt::miDelEntry));
    miTableHelp->setText(Tx(Txt::miTableHelp));
    for (QAction* a : {miHelp5s1, miHelp5s2, miHelp5s3})
        a->setText(Tx(Txt::miHelpPopup));
    for (TStringGrid* g : {sgBeforeThin, sgThinning, sgRemaining})
        g->setToolTip(Tx(Txt::PopupHint));
    // Headings and caption positions come last, after every text they depend on has changed.
    SetColumnHeadings();
    SetCaptionPositions();
}

// Each caption is centred over its grid, with limits. Example: grids 308, 300 and 308 wide in a
// 916-wide panel, captions 100, 80 and 90 wide. xBefore = max(0, 154-50-10) = 94. xThin =
// 308+150-40-5 = 413, which passes both checks. xRemain = min(916-154-45-30, 916-215) = min(687,
// 701) = 687. The change mark goes to 896.
void TTablesPage::SetCaptionPositions() {
    const QFontMetrics m(lblBeforeThin->font());
    const int wBefore = sgBeforeThin->width();
    const int wThin = sgThinning->width();
    const int wRemain = sgRemaining->width();
    // The '&' mnemonic marks are left out of the measured width.
    const int tBefore = m.horizontalAdvance(lblBeforeThin->text().remove(QLatin1Char('&')));
    const int tThin = m.horizontalAdvance(lblThinning->text().remove(QLatin1Char('&')));
    const int tRemain = m.horizontalAdvance(lblRemaining->text().remove(QLatin1Char('&')));
    const int xBefore = std::max(0, wBefore / 2 - tBefore / 2 - 10);
    int xThin = wBefore + wThin / 2 - tThin / 2 - 5;
    // The middle caption never starts left of the first grid's right edge. Past that edge it stays
    // at least 20 pixels after the end of the first caption.
    if (xThin < wBefore)
        xThin = wBefore;
    else
        xThin = std::max(xThin, xBefore + tBefore + 20);
    const int panel = pnlLabels->width();
    // The third caption is centred over its grid less 30, but never lies further right than 215
    // from the panel's right edge. A negative result is clamped to 0 when it is moved.
    const int xRemain = std::min(panel - wRemain / 2 - tRemain / 2 - 30, panel - 215);
    lblBeforeThin->move(xBefore, 2);
    lblThinning->move(xThin, 2);
    lblRemaining->move(std::max(0, xRemain), 2);
    shChanged->move(std::max(0, panel - 20), 4);
}

// A resize of the caption panel or of any grid places the captions again, and a double-click on
// the caption panel goes to pnlLabelsDblClick. The event is always passed on, never consumed.
bool TTablesPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) SetCaptionPositions();
    if (watched == pnlLabels && event->type() == QEvent::MouseButtonDblClick) pnlLabelsDblClick();
    return QWidget::eventFilter(watched, event);
}

// ---- The final step -----------------------------------------------------------

void TTablesPage::DisableSteps() {
    // Plain setEnabled(false) on sgBeforeThin is what makes TablesOpen report the tables as
    // closed.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblBeforeThin, lblThinning, lblRemaining, sgBeforeThin, sgThinning, sgRemaining,
             rgShowYears, rgThinInterval, lblThinInterval1, edtThinInterval1, udThinInterval1,
             lblThinInterval2, edtThinInterval2, udThinInterval2, lblThinYear, edtThinYear,
             sbtnHelpP5})
        w->setEnabled(false);
    shError->hide();
}

void TTablesPage::OpenTables() {
    SetUsable({lblBeforeThin, lblThinning, lblRemaining, sgBeforeThin, sgThinning, sgRemaining,
               rgShowYears, rgThinInterval, lblThinInterval1, edtThinInterval1, udThinInterval1,
               lblThinInterval2, edtThinInterval2, udThinInterval2, lblThinYear, edtThinYear,
               sbtnHelpP5},
              true);
    // Item 1 of each group opens the tables with the thinning years only and the age-proportional
    // interval.
    rgShowYears->SetItemIndex(1);
    rgThinInterval->SetItemIndex(1);
    // Opened again on the same choice the group stays silent, and the
    // interval controls would all stay open.
    SetThinIntervalObjects();
}

// The first grid's enabled state stands for the whole final step: OpenTables opens it and
// DisableSteps closes it.
bool TTablesPage::TablesOpen() const {
    return sgBeforeThin->isEnabled();
}

// The flag is always stored. The interval controls are re-chosen only while the tables are open,
// because OpenTables does this itself when it opens them.
void TTablesPage::SetThinEntriesExist(bool exist) {
    thinEntriesExist_ = exist;
    if (TablesOpen()) SetThinIntervalObjects();
}

void TTablesPage::SetUpdateEnabled(bool enabled) {
    SetUsable(miUpdate, enabled);
}

void TTablesPage::SetDeleteEntryEnabled(bool enabled) {
    SetUsable(miDelEntry, enabled);
}

// Shows or hides the grey change mark in the caption panel, which SetCaptionPositions keeps 20
// pixels from the panel's right edge.
void TTablesPage::ShowTableChanged(bool changed) {
    shChanged->setVisible(changed);
}

void TTablesPage::ShowNoTable() {
    lblErrorMsgs->setText(Tx(Txt::NoTableCreated));
}
