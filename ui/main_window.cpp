// Zelvo: the main window, its menus, pages and step-by-step workflow.
#include "ui/main_window.h"

#include "controls/data_files.h"
#include "controls/enabling.h"
#include "controls/input_field.h"
#include "controls/messages.h"
#include "controls/page_helpers.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/species_params.h"
#include "engine/table_settings.h"
#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/help_form.h"
#include "ui/pages_text.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// The automatic move to the species page waits this long after the window
// first shows, so the welcome picture is seen (0.00001 day).
constexpr int WelcomePauseMs = 864;

// Creates a bar menu with an empty title. The menu and its bar action get the same object name, so
// either can be found by it. The menu becomes a child of owner rather than of the bar.
QMenu* AddMenu(QMenuBar* bar, const char* name, QWidget* owner) {
    QMenu* m = bar->addMenu(QString());
    // setParent with only a parent resets a widget's window flags, so the menu's own flags are
    // passed back to keep it a pop-up after the reparenting.
    m->setParent(owner, m->windowFlags());
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// Named like AddMenu, but the submenu stays with the menu that adds it.
QMenu* AddSubmenu(QMenu* parent, const char* name) {
    QMenu* m = parent->addMenu(QString());
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

} // namespace

// The order matters. The menus and pages must exist before their signals are connected, and
// FormCreate resets pages that are already wired. The dialogs come last, so GraphForm and the
// other dialog pointers are still null while FormCreate runs.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent), moveTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Form1"));
    // With a single shot, each start of the timer moves to the species page once, 864 ms later.
    moveTimer_->setSingleShot(true);
    moveTimer_->setInterval(WelcomePauseMs);
    connect(moveTimer_, &QTimer::timeout, this, &TForm1::MoveToSpeciesPage);
    BuildMenus();
    SetMenuPictures();
    BuildPages();
    ConnectPages();
    ConnectNavigation();
    ConnectFileCommands();
    // With its frame the window fits a 1024 x 768 screen and its panel.
    resize(1008, 700);
    // Runs before CreateSecondaryWindows, which is why the reset and language code checks the
    // dialog pointers for null.
    FormCreate();
    CreateSecondaryWindows();
}

TForm1::~TForm1() = default;

// Six menus go on the bar. pmStart is a separate pop-up, opened from the welcome and guide pages.
// Items are created here without text.
void TForm1::BuildMenus() {
    QMenuBar* bar = menuBar();
    miFile = AddMenu(bar, "miFile", this);
    miNew = AddMenuItem(miFile, "miNew");
    miOpen = AddMenuItem(miFile, "miOpen");
    miOpenExisting = AddMenuItem(miFile, "miOpenExisting");
    miSave = AddMenuItem(miFile, "miSave");
    miSaveAs = AddMenuItem(miFile, "miSaveAs");
    miExport = AddMenuItem(miFile, "miExport", QKeySequence(Qt::CTRL | Qt::Key_E));
    miFile->addSeparator();
    miClose = AddMenuItem(miFile, "miClose");

    miEdit = AddMenu(bar, "miEdit", this);
    miClearTable = AddMenuItem(miEdit, "miClearTable");
    miDeleteEntry = AddMenuItem(miEdit, "miDeleteEntry");
    miEdit->addSeparator();
    miCopyTables = AddMenuItem(miEdit, "miCopyTables", QKeySequence(Qt::CTRL | Qt::Key_A));
    miCopySelection = AddMenuItem(miEdit, "miCopySelection", QKeySequence(Qt::CTRL | Qt::Key_C));

    miShow = AddMenu(bar, "miShow", this);
    miWelcome = AddMenuItem(miShow, "miWelcome", QKeySequence(Qt::CTRL | Qt::Key_1));
    miHowTo = AddMenuItem(miShow, "miHowTo", QKeySequence(Qt::CTRL | Qt::Key_2));
    miSpeciesSite = AddMenuItem(miShow, "miSpeciesSite", QKeySequence(Qt::CTRL | Qt::Key_3));
    miThin = AddMenuItem(miShow, "miThin", QKeySequence(Qt::CTRL | Qt::Key_4));
    miGYtable = AddMenuItem(miShow, "miGYtable", QKeySequence(Qt::CTRL | Qt::Key_5));
    miGYgraphs = AddMenuItem(miShow, "miGYgraphs", QKeySequence(Qt::CTRL | Qt::Key_6));
    miDescription = AddMenuItem(miShow, "miDescription", QKeySequence(Qt::CTRL | Qt::Key_7));
    miShow->addSeparator();
    miPreviousTab = AddMenuItem(miShow, "miPreviousTab");
    miNextTab = AddMenuItem(miShow, "miNextTab", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    miShow->addSeparator();
    miVariableSelection = AddMenuItem(miShow, "miVariableSelection");
    miLargeGraph = AddMenuItem(miShow, "miLargeGraph");
    miShow->addSeparator();
    miIncFontm = AddMenuItem(miShow, "miIncFontm", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I));
    miDecFontm = AddMenuItem(miShow, "miDecFontm", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U));

    miPreferences = AddMenu(bar, "miPreferences", this);
    miShowA0param = AddMenuItem(miPreferences, "miShowA0param", {}, true);
    miVertShiftGraph = AddMenuItem(miPreferences, "miVertShiftGraph", {}, true);
    miListOfVariables = AddMenuItem(miPreferences, "miListOfVariables");
    miUpdating = AddSubmenu(miPreferences, "miUpdating");
    miAutoUpdate = AddMenuItem(miUpdating, "miAutoUpdate", {}, true);
    miUpdatem = AddMenuItem(miUpdating, "miUpdatem");
    miDelimiter = AddSubmenu(miPreferences, "miDelimiter");
    miTabDelim = AddMenuItem(miDelimiter, "miTabDelim", {}, true);
    miSemiColon = AddMenuItem(miDelimiter, "miSemiColon", {}, true);
    // A QActionGroup is exclusive by default, so checking one delimiter item unchecks the other.
    auto* delimiters = new QActionGroup(this);
    delimiters->addAction(miTabDelim);
    delimiters->addAction(miSemiColon);
    miAutoUpdate->setChecked(true);

    miLanguage = AddMenu(bar, "miLanguage", this);
    miDanish = AddMenuItem(miLanguage, "miDanish", {}, true);
    miEnglish = AddMenuItem(miLanguage, "miEnglish", {}, true);

    miHelp = AddMenu(bar, "miHelp", this);
    miContents = AddMenuItem(miHelp, "miContents", QKeySequence(Qt::CTRL | Qt::Key_H));
    miIntroArt1 = AddMenuItem(miHelp, "miIntroArt1");
    miIntroArt2 = AddMenuItem(miHelp, "miIntroArt2");
    miIndex = AddMenuItem(miHelp, "miIndex");
    miHelp->addSeparator();
    miAbout = AddMenuItem(miHelp, "miAbout");

    // Parented to the window but never added to the bar. ConnectPages pops it up at the position a
    // page reports.
    pmStart = new QMenu(this);
    pmStart->setObjectName(QStringLiteral("pmStart"));
    miStart = AddMenuItem(pmStart, "miStart");
}

// The tabs are added in the order of the Page enum, so a tab index cast to Page names its page.
// Reordering the tabs would break CurrentPage and every Page comparison.
void TForm1::BuildPages() {
    pcTabSheets = new QTabWidget(this);
    pcTabSheets->setObjectName(QStringLiteral("pcTabSheets"));
    TabSheet1 = new TWelcomePage(pcTabSheets);
    TabSheet2 = new TGuidePage(pcTabSheets);
    TabSheet3 = new TSitePage(pcTabSheets);
    TabSheet4 = new TThinningPage(pcTabSheets);
    TabSheet5 = new TTablesPage(pcTabSheets);
    TabSheet6 = new TGraphsPage(pcTabSheets);
    TabSheet7 = new TDescriptionPage(pcTabSheets);
    for (QWidget* page : std::initializer_list<QWidget*>{TabSheet1, TabSheet2, TabSheet3, TabSheet4,
                                                         TabSheet5, TabSheet6, TabSheet7})
        pcTabSheets->addTab(page, QString());
    setCentralWidget(pcTabSheets);
}

// What crosses pages goes through the window: the pages' signals are
// connected here and nowhere else.
void TForm1::ConnectPages() {
    // Pages 1 and 2 share this lambda. The point already arrives in global coordinates.
    auto popupStart = [this](const QPoint& global) { pmStart->popup(global); };
    connect(TabSheet1, &TWelcomePage::startMenuRequested, this, popupStart);
    connect(TabSheet2, &TGuidePage::startMenuRequested, this, popupStart);
    // The previous and next buttons of pages 3 to 5 use the same one-step moves as the menu items,
    // so the leave and enter rules run for them too.
    connect(TabSheet3, &TSitePage::previousPageClicked, this, &TForm1::miPreviousTabClick);
    connect(TabSheet4, &TThinningPage::previousPageClicked, this, &TForm1::miPreviousTabClick);
    connect(TabSheet5, &TTablesPage::previousPageClicked, this, &TForm1::miPreviousTabClick);
    connect(TabSheet3, &TSitePage::nextPageClicked, this, &TForm1::miNextTabClick);
    connect(TabSheet4, &TThinningPage::nextPageClicked, this, &TForm1::miNextTabClick);
    connect(TabSheet5, &TTablesPage::nextPageClicked, this, &TForm1::miNextTabClick);
    connect(TabSheet3, &TSitePage::stepUnlocked, this, &TForm1::EnableStep);
    // Qt calls slots in connection order, so the caption changes before the thinning page sets its
    // target basal areas.
    connect(TabSheet3, &TSitePage::speciesChanged, this, &TForm1::SetFormCaption);
    connect(TabSheet3, &TSitePage::speciesChanged, TabSheet4, &TThinningPage::SetTargetBasalAreas);
    connect(TabSheet3, &TSitePage::heightDefinitionChanged, TabSheet4,
            &TThinningPage::SetHeightDefinition);
    connect(TabSheet3, &TSitePage::earliestStartAge, TabSheet4, &TThinningPage::OfferStartAge);
    connect(TabSheet4, &TThinningPage::stepUnlocked, this, &TForm1::EnableStep);
    connect(TabSheet4, &TThinningPage::finalStepUnlocked, this, &TForm1::EnableStepFinal);
    connect(TabSheet4, &TThinningPage::tableChanged, this, &TForm1::SetTableChanged);
    // TabSheet5 is the context object, so this lambda goes away with that page. The thinning list
    // is rebuilt before the table length is set.
    connect(TabSheet4, &TThinningPage::ageRangeChanged, TabSheet5, [this] {
        TabSheet5->EstablishThinList();
        TabSheet5->SetTableLength();
    });
    connect(TabSheet5, &TTablesPage::tableWritten, this, &TForm1::OnTableWritten);
    ConnectEntries();
    // An edit of the description counts as a change of the table, just like a change of its
    // inputs.
    connect(TabSheet7, &TDescriptionPage::Edited, this, [this] {
        descriptionEdited_ = true;
        SetTableChanged();
    });
}

// Runs each time the tables page has written its tables. The changed mark follows the comparison
// with the saved settings, and the thinning page records its initial state from the tables page's
// marks. noTableYet_ is cleared once tables are open and is never set again here. Only charts that
// are visible are redrawn now.
void TForm1::OnTableWritten() {
    MarkIfChanged();
    TabSheet4->WriteInitialState(TabSheet5->Marks());
    if (TabSheet5->TablesOpen()) noTableYet_ = false;
    // Hidden charts are drawn when they are shown.
    if (CurrentPage() == Page::Graphs) TabSheet6->ShowGraphs();
    if (GraphForm && GraphForm->isVisible()) GraphForm->ShowGraph();
}

// The dialogs take the language here because they did not exist when FormCreate set it. Page 6
// starts disabled.
void TForm1::CreateSecondaryWindows() {
    GraphForm = new TGraphForm(this);
    VariableForm = new TVariableForm(this);
    AxisForm = new TAxisForm(this);
    InfoForm = new TInfoForm(this);
    HelpForm = new THelpForm(this);
    ConnectGraphs();
    ConnectHelp();
    ConnectViewPreferences();
    ApplyLanguageToDialogs();
    DisablePage6();
}

// Each pointer is checked because this can run before CreateSecondaryWindows has made the dialogs.
// The help window gets its help file along with its language.
void TForm1::ApplyLanguageToDialogs() {
    if (VariableForm) VariableForm->SetLanguage();
    if (AxisForm) AxisForm->SetLanguage();
    if (InfoForm) InfoForm->SetLanguage();
    if (HelpForm) {
        HelpForm->SetLanguage();
        HelpForm->SetHelpFile(helpFile_);
    }
    if (GraphForm) GraphForm->SetLanguage();
}

// Only the navigation, language, fixed-a0, variable, large-graph and about items are connected
// here. The file, graph, help and view-preference items have their own Connect methods.
void TForm1::ConnectNavigation() {
    connect(miNew, &QAction::triggered, this, &TForm1::miNewClick);
    connect(miClose, &QAction::triggered, this, &TForm1::miCloseClick);
    connect(miWelcome, &QAction::triggered, this, &TForm1::miWelcomeClick);
    connect(miHowTo, &QAction::triggered, this, &TForm1::miHowToClick);
    connect(miSpeciesSite, &QAction::triggered, this, &TForm1::miSpeciesSiteClick);
    connect(miThin, &QAction::triggered, this, &TForm1::miThinClick);
    connect(miGYtable, &QAction::triggered, this, &TForm1::miGYtableClick);
    connect(miGYgraphs, &QAction::triggered, this, &TForm1::miGYgraphsClick);
    connect(miDescription, &QAction::triggered, this, &TForm1::miDescriptionClick);
    connect(miStart, &QAction::triggered, this, &TForm1::miStartClick);
    connect(miPreviousTab, &QAction::triggered, this, &TForm1::miPreviousTabClick);
    connect(miNextTab, &QAction::triggered, this, &TForm1::miNextTabClick);
    connect(miDanish, &QAction::triggered, this, &TForm1::miDanishClick);
    connect(miEnglish, &QAction::triggered, this, &TForm1::miEnglishClick);
    connect(miShowA0param, &QAction::triggered, this, &TForm1::miShowA0paramClick);
    connect(miVariableSelection, &QAction::triggered, this, &TForm1::miVariableSelectionClick);
    connect(miListOfVariables, &QAction::triggered, this, &TForm1::miListOfVariablesClick);
    connect(miLargeGraph, &QAction::triggered, this, &TForm1::miLargeGraphClick);
    connect(miAbout, &QAction::triggered, this, &TForm1::miAboutClick);
    // currentChanged reports only the page entered, so shownPage_ keeps the page last shown for
    // its leave rule. Example: moving from the species page (2) to thinning (3) gives leaving 2,
    // so TabSheet3->LeavePage runs, then the enter rules for 3. The leave rule always runs before
    // the enter rule.
    connect(pcTabSheets, &QTabWidget::currentChanged, this, [this](int entered) {
        const int leaving = shownPage_;
        shownPage_ = entered;
        pcTabSheetsChanging(leaving);
        pcTabSheetsChange(entered);
    });
}

// The model state is reset and its citation chosen before the pages reset their controls. The view
// preferences then return to their defaults: table font 8, fixed a0 hidden, vertical shift on. The
// table counts as unchanged and as having no keyed-in entries.
void TForm1::ResetUserInterface() {
    zelvo::ResetModelState();
    zelvo::SelectRefTableCitation();
    TabSheet3->ResetControls();
    TabSheet4->ResetControls();
    TabSheet5->ResetControls();
    TabSheet6->ResetControls();
    if (GraphForm) GraphForm->ResetControls();
    SetTableFont(8);
    miShowA0param->setChecked(false);
    UpdateShowA0paramObjects();
    miVertShiftGraph->setChecked(true);
    tableChanged_ = false;
    SetEntriesExist(false, false);
    // Steps 1 to 10 all take the blue look.
    for (int step = 1; step <= 10; ++step)
        SetStepLook(step, true);
}

// Sets up the first state: reset, the open-existing item hidden and disabled, tab as delimiter,
// and Danish before SetLanguage and CheckStatus run. A parameter file that fails to load is not
// reported here. The result and message are kept for FormActivate, which reports them once the
// window is active.
void TForm1::FormCreate() {
    ResetUserInterface();
    miOpenExisting->setEnabled(false);
    miOpenExisting->setVisible(false);
    miTabDelim->setChecked(true);
    UpdateDelimiterItems();
    TabSheet1->LoadPictures();
    SetEnglishActive(false);
    descriptionEdited_ = false;
    SetLanguage();
    CheckStatus();
    SetLoading(false);
    bool ok = false;
    std::string message;
    const QString parameters = DataFilePath(QString::fromLatin1(zelvo::ParameterFileName));
    // The parameters are read in the language active after CheckStatus.
    zelvo::LoadSpeciesParameters(ok, message, EnglishActive(), parameters.toStdString());
    qCInfo(lcFiles).noquote() << "parameter file" << parameters << (ok ? "read" : "not read");
    parametersLoaded_ = ok;
    loadMessage_ = QString::fromStdString(message);
    // Species names are inserted whether or not the parameter file was read.
    TabSheet3->InsertSpeciesNames();
    zelvo::FindMaxSiteIndices();
    // Everything is closed first, then only step 1 is opened.
    DisableAll();
    EnableStep1();
    SetTablesLanguage();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // ActivationChange arrives both when activation is gained and when it is lost; only gaining it
    // runs FormActivate.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Runs on every activation. Without parameters, the error is shown once and the window closes.
// Otherwise, when the status was restored and no species is chosen, the timer starts unless it is
// already running. That way repeated activations do not restart the welcome pause.
void TForm1::FormActivate() {
    if (!parametersLoaded_) {
        // The message box takes the activation; report once, then close.
        if (parametersReported_) return;
        parametersReported_ = true;
        ErrorMessage(loadMessage_);
        // Closing is queued rather than done inside the activation handler.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (statusRestored_ && TabSheet3->Species() < 0 && !moveTimer_->isActive()) moveTimer_->start();
}

void TForm1::MoveToSpeciesPage() {
    // Moves only from the welcome or guide page, and only forwards. A user who has already gone
    // further stays where they are.
    if (CurrentPage() < Page::SpeciesSite) GoToPage(Page::SpeciesSite, true);
    UpdateShowA0paramObjects();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Cancel or a failed save keeps the window open. The status is written only when the close
    // goes ahead.
    if (!MayDiscardTable(Tx(Txt::CloseTitle))) {
        event->ignore();
        return;
    }
    WriteStatus();
    if (GraphForm) GraphForm->hide();
    event->accept();
}

// The only place here that sets the mark; ResetUserInterface clears it.
void TForm1::SetTableChanged() {
    tableChanged_ = true;
    TabSheet5->ShowTableChanged(true);
}

// The site page locks for any keyed-in entry, while the thinning and tables pages lock only for
// keyed-in thinnings. SetUserTableView then applies the locks.
void TForm1::SetEntriesExist(bool other, bool thin) {
    otherEntriesExist_ = other;
    thinEntriesExist_ = thin;
    TabSheet3->SetEntriesExist(other || thin);
    TabSheet4->SetThinEntriesExist(thin);
    TabSheet5->SetThinEntriesExist(thin);
    SetUserTableView();
}

void TForm1::SetLoading(bool loading) {
    loading_ = loading;
    TabSheet3->SetLoading(loading);
    TabSheet5->SetLoading(loading);
}

void TForm1::UpdateShowA0paramObjects() {
    // Both conditions are needed: the item checked and page 4 open.
    TabSheet3->ShowA0Controls(miShowA0param->isChecked() && page4Open_);
}

// Navigation: every jump passes page by page so each page's leave and enter
// rules run.
void TForm1::SelectNextPage(bool forward) {
    // Going back adds n - 1 instead of subtracting 1, so the modulo never sees a negative number.
    // With seven pages, going back from Welcome (0) gives (0 + 6) % 7 = 6, the description page;
    // going forward from 6 gives 0.
    const int n = pcTabSheets->count();
    pcTabSheets->setCurrentIndex((pcTabSheets->currentIndex() + (forward ? 1 : n - 1)) % n);
}

void TForm1::GoToPage(Page page, bool forwardOnly) {
    // Steps one page at a time, at most as many steps as there are pages, so a page that cannot be
    // reached still ends the loop. Without forwardOnly the direction follows the target: from
    // Tables (4) to Welcome (0) takes four steps back. With forwardOnly the walk only goes forward
    // and wraps: from Graphs (5) to Welcome it passes Description and arrives in two steps.
    for (int guard = 0; guard < pcTabSheets->count() && CurrentPage() != page; ++guard)
        SelectNextPage(forwardOnly || page > CurrentPage());
}

Page TForm1::CurrentPage() const {
    // Valid because the tabs were added in enum order. With no tab current, the index would be -1.
    return Page(pcTabSheets->currentIndex());
}

void TForm1::pcTabSheetsChanging(int leaving) {
    // The species and site page is the only page with a leave rule.
    if (Page(leaving) == Page::SpeciesSite) TabSheet3->LeavePage();
}

void TForm1::pcTabSheetsChange(int entered) {
    // Once the final step is open, the page-4 menu state is set again on every page change. Help
    // mode is turned off on every change.
    if (finalStepOpen_) SetMenuForPage4();
    if (Page(entered) == Page::Tables && finalStepOpen_) TabSheet5->TabSheet5Show();
    if (Page(entered) == Page::Graphs) TabSheet6Show();
    SetHelpMode(false);
    // On the description page, the focus goes to the page control rather than to the editor.
    if (Page(entered) == Page::Description) pcTabSheets->setFocus();
}

void TForm1::miCloseClick() {
    close();
}
void TForm1::miWelcomeClick() {
    GoToPage(Page::Welcome);
}
void TForm1::miHowToClick() {
    GoToPage(Page::QuickGuide);
}
void TForm1::miSpeciesSiteClick() {
    GoToPage(Page::SpeciesSite);
}
void TForm1::miThinClick() {
    GoToPage(Page::Thinning);
}
void TForm1::miGYtableClick() {
    GoToPage(Page::Tables);
}
void TForm1::miGYgraphsClick() {
    GoToPage(Page::Graphs);
}
void TForm1::miDescriptionClick() {
    // The description page is always reached going forward, passing every page on the way.
    GoToPage(Page::Description, true);
}
void TForm1::miStartClick() {
    // The start pop-up's item leads to the same place as the species and site item.
    GoToPage(Page::SpeciesSite);
}
void TForm1::miPreviousTabClick() {
    SelectNextPage(false);
}
void TForm1::miNextTabClick() {
    SelectNextPage(true);
}

void TForm1::miShowA0paramClick() {
    UpdateShowA0paramObjects();
}

// TInfoForm reloads its text and centres itself each time it is shown.
void TForm1::miAboutClick() {
    InfoForm->show();
}

void TForm1::SetTablesLanguage() {
    // Until the first tables are open, the tables page shows only the line saying there is no
    // table.
    if (noTableYet_)
        TabSheet5->ShowNoTable();
    else
        TabSheet5->WriteTables();
}
