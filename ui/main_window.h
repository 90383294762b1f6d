// Zelvo: the main window, its menus, pages and step-by-step workflow.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

namespace zelvo {
struct TableColumns;
struct TableSettings;
} // namespace zelvo

class QAction;
class QMenu;
class QTabWidget;
class QTimer;
class TAxisForm;
class TDescriptionPage;
class TGraphForm;
class TGraphsPage;
class TGuidePage;
class THelpForm;
class TInfoForm;
class TSitePage;
class TTablesPage;
class TThinningPage;
class TVariableForm;
class TWelcomePage;

// The pages of the page control, in their order.
enum class Page : int {
    Welcome = 0,
    QuickGuide = 1,
    SpeciesSite = 2,
    Thinning = 3,
    Tables = 4,
    Graphs = 5,
    Description = 6,
};

// The window keeps the workflow's state (which step is next, the table's
// changed mark, the files, the language) and decides what comes next; each
// page owns its controls and handlers and offers step-level operations.
class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Life cycle.
    void FormCreate();
    void FormActivate();
    void CheckStatus();
    void WriteStatus();

    // Workflow.
    void DisableAll();
    void DisablePage3();
    void DisablePage4();
    void DisablePage5();
    void DisablePage6();
    void DisablePage7();
    void EnableStep1();
    // Steps 2..10: the step's controls open; its label turns blue while it
    // was pending, the label before it grey.
    void EnableStep(int step);
    void EnableStep7b();
    void EnableStepFinal();
    void EnableAll();
    void ShowStep4();
    // The four fixed-a0 controls show while the menu item is checked and
    // page 4 is open.
    void UpdateShowA0paramObjects();
    void SetMenuForPage4();
    bool StepPending(int step) const { return stepPending_[step]; }
    bool FinalStepOpen() const { return finalStepOpen_; }

    // Keyed-in values in the before-thinning and initial-state grids
    // (other), and in the thinning and remaining-stand grids (thin).
    bool OtherEntriesExist() const { return otherEntriesExist_; }
    bool ThinEntriesExist() const { return thinEntriesExist_; }
    int OtherEntryCount() const { return otherEntryCount_; }
    int ThinEntryCount() const { return thinEntryCount_; }
    void SetEntriesExist(bool other, bool thin);
    // The inputs that keyed-in values rest on take no input while they
    // exist: the site and start age for any entry, the regime, volume and
    // thinning years for keyed-in thinnings.
    void SetInitialUserTableView();
    void SetUserTableView();

    void SetLanguage();
    void SetFormCaption();
    // Marks the table as differing from what was saved.
    void SetTableChanged();

    // The settings model of the table: gathered from the pages, and shown
    // by them. Taking fills the model state and the pages without running a
    // handler and without a step of the workflow; the caller opens the steps,
    // estimates the site and writes the tables as its purpose asks.
    zelvo::TableSettings Settings() const;
    void TakeSettings(const zelvo::TableSettings& settings);

    // The graphs: page 6 shown (the thinning list and the table refreshed,
    // the charts redrawn), a chart opened large, the graph font factor
    // applied to the six charts and the large graph.
    void TabSheet6Show();
    void OpenLargeGraph(int xVar, int yVar);
    void SetGraphFontSizes(double factor);
    double GraphFontFactor() const { return graphFontFactor_; }

    // View preferences: the font size of the table grids (8, 10 or 12
    // points) with the graphs' font factor; the items that change it.
    void IncreaseFontSize();
    void DecreaseFontSize();
    void SetTableFont(int points);
    int TableFontSize() const { return tableFontSize_; }

    // Help: the help window at a topic (context number); click-for-help on
    // pages 3, 4, 5 and 7, on for at most one page at a time.
    void ShowHelp(int context);
    bool HelpMode() const;

    static QString ShortFileName(const QString& path);
    void DefineOpenExistingCaption(const QString& path);

    // The table files. Saving writes the settings model; a failed save
    // says why and keeps the table marked as changed. Opening reads the
    // whole file into a model before anything changes, then shows it and
    // computes the table from it; false (with one message) when the file is
    // missing or cannot be read. OpenTableFile also makes the file the
    // current one and shows its table, as the open commands do.
    bool SaveGrowthAndYieldTable(const QString& path);
    bool OpenGrowthAndYieldTable(const QString& path);
    bool OpenTableFile(const QString& path);
    // The shown table as the export writes it (UTF-8).
    QByteArray ExportBytes(QChar delimiter) const;
    QChar ExportDelimiter() const;
    // The check marks and pictures of the two delimiter items.
    void UpdateDelimiterItems();

    // Window state read by the tests.
    bool TableChanged() const { return tableChanged_; }
    bool Loading() const { return loading_; }
    bool NoTableYet() const { return noTableYet_; }
    bool StatusRestored() const { return statusRestored_; }
    bool ParametersLoaded() const { return parametersLoaded_; }
    bool DescriptionEdited() const { return descriptionEdited_; }
    QString CurrentFileName() const { return currentFileName_; }
    QString RememberedFileName() const { return rememberedFileName_; }
    void SetCurrentFileName(const QString& name) { currentFileName_ = name; }

  public slots:
    void miNewClick();
    void miCloseClick();
    void miWelcomeClick();
    void miHowToClick();
    void miSpeciesSiteClick();
    void miThinClick();
    void miGYtableClick();
    void miGYgraphsClick();
    void miDescriptionClick();
    void miStartClick();
    void miPreviousTabClick();
    void miNextTabClick();
    void miDanishClick();
    void miEnglishClick();
    void miShowA0paramClick();
    void miVariableSelectionClick();
    void miListOfVariablesClick();
    void miLargeGraphClick();
    void miAboutClick();
    void miContentsClick();
    void miIndexClick();
    void miIntroArt1Click();
    void miIntroArt2Click();
    // Keyed-in values and updating.
    void miClearTableClick();
    void miDeleteEntryClick();
    void miUpdatemClick();
    void miAutoUpdateClick();
    void miSaveClick();
    void miSaveAsClick();
    void miOpenClick();
    void miOpenExistingClick();
    void miExportClick();
    void miCopyTablesClick();
    void miCopySelectionClick();
    void miTabDelimClick();
    void miSemiColonClick();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildMenus();
    void BuildPages();
    void ConnectPages();
    void CreateSecondaryWindows();
    void ConnectNavigation();
    void ConnectGraphs();
    void OnAxisChosen(int chart, int kind, int code);
    void OnColumnsChosen(const zelvo::TableColumns& columns);
    void SetMenuLanguage();
    void ResetUserInterface();
    void ApplyLanguageToDialogs();
    // The tables in the new language, or the line that there is none.
    void SetTablesLanguage();
    // Moves one page with wrap-around, running the leave and enter rules.
    void SelectNextPage(bool forward);
    void GoToPage(Page page, bool forwardOnly = false);
    Page CurrentPage() const;
    void pcTabSheetsChanging(int leaving);
    void pcTabSheetsChange(int entered);
    void MoveToSpeciesPage();
    void SetStepLook(int step, bool blue);
    void OnTableWritten();
    // The counts and locks follow the keyed-in values of the model state.
    void RefreshEntryState();
    void OnEntriesChanged();
    void ConnectEntries();
    void SetUpdateItems();
    void SetLoading(bool loading);
    void SetHelpMode(bool on);
    void ConnectHelp();
    // F1: the topic of the control that has the focus.
    void ContextHelp();
    // The font items' states: the pop-ups' by the size alone, the view
    // menu's also by the page shown.
    void SetFontItems();
    void ConnectViewPreferences();
    void SetMenuPictures();
    void SetLanguagePictures();
    void ConnectFileCommands();
    // Before the table is replaced or the window closes: true when it may
    // go (unchanged, saved on Yes, given up on No), false on Cancel or when
    // saving failed.
    bool MayDiscardTable(const QString& title);
    bool SaveTable();
    void TakeOpenedSettings(const zelvo::TableSettings& settings);
    void ForgetOpenExisting();
    // A computed table whose settings are not those last saved or opened
    // (every table never saved) is a changed table, whichever input changed.
    bool DiffersFromSaved() const;
    void MarkIfChanged();
    void MarkAsSaved();

    bool stepPending_[11] = {};
    bool finalStepOpen_ = false;
    bool page4Open_ = false;
    bool tableChanged_ = false;
    bool loading_ = false;
    bool noTableYet_ = true;
    bool statusRestored_ = false;
    bool parametersLoaded_ = false;
    bool parametersReported_ = false;
    bool otherEntriesExist_ = false;
    bool thinEntriesExist_ = false;
    int otherEntryCount_ = 0;
    int thinEntryCount_ = 0;
    bool descriptionEdited_ = false;
    std::unique_ptr<zelvo::TableSettings> savedSettings_; // none: never saved
    QString loadMessage_;
    QString currentFileName_;
    QString rememberedFileName_;
    QString helpFile_ = QStringLiteral("DADUDIZA.HLP");
    int shownPage_ = 0;
    int tableFontSize_ = 8;
    double graphFontFactor_ = 1.0;
    QTimer* moveTimer_;

    QTabWidget* pcTabSheets;
    TWelcomePage* TabSheet1;
    TGuidePage* TabSheet2;
    TSitePage* TabSheet3;
    TThinningPage* TabSheet4;
    TTablesPage* TabSheet5;
    TGraphsPage* TabSheet6;
    TDescriptionPage* TabSheet7;
    TGraphForm* GraphForm = nullptr;
    TVariableForm* VariableForm = nullptr;
    TAxisForm* AxisForm = nullptr;
    TInfoForm* InfoForm = nullptr;
    THelpForm* HelpForm = nullptr;

    QMenu *miFile, *miEdit, *miShow, *miPreferences, *miUpdating, *miDelimiter, *miLanguage,
        *miHelp, *pmStart;
    QAction *miNew, *miOpen, *miOpenExisting, *miSave, *miSaveAs, *miExport, *miClose;
    QAction *miClearTable, *miDeleteEntry, *miCopyTables, *miCopySelection;
    QAction *miWelcome, *miHowTo, *miSpeciesSite, *miThin, *miGYtable, *miGYgraphs, *miDescription,
        *miPreviousTab, *miNextTab, *miVariableSelection, *miLargeGraph, *miIncFontm, *miDecFontm;
    QAction *miShowA0param, *miVertShiftGraph, *miListOfVariables, *miAutoUpdate, *miUpdatem,
        *miTabDelim, *miSemiColon;
    QAction *miDanish, *miEnglish;
    QAction *miContents, *miIntroArt1, *miIntroArt2, *miIndex, *miAbout;
    QAction* miStart;
};
