// Zelvo: the main window, its menus, pages and step-by-step workflow.
#pragma once

#include "controls/form_services.h"

#include <QMainWindow>
#include <QString>

namespace zelvo {
struct TableSettings;
}

class QAction;
class QMenu;
class QTabWidget;
class QTimer;
class TAxisForm;
class TConstraints;
class TInitStateGrid;
class TTableWriter;
class TThinningRegime;
class TDescriptionPage;
class TGraphForm;
class TGraphsPage;
class TGuidePage;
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

class TForm1 : public QMainWindow, public FormServices {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // FormServices
    void EnableStep(int step) override;
    void EnableStep7b() override;
    void EnableStepFinal() override;
    void ShowStep4() override;
    void SetFormCaption() override;
    bool Loading() const override { return loading_; }
    void SetTableChanged() override;
    bool HelpMode() const override { return helpMode_; }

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
    void EnableAll();
    void SetMenuForPage4();
    bool StepPending(int step) const { return stepPending_[step]; }
    bool FinalStepOpen() const { return finalStepOpen_; }

    // Languages.
    void SetLanguage();
    void SetHints();

    // The settings model of the table: gathered from the pages, and shown
    // by them. Taking fills the model state and the pages without running a
    // handler and without a step of the workflow; the caller opens the steps,
    // estimates the site and writes the tables as its purpose asks.
    zelvo::TableSettings Settings() const;
    void TakeSettings(const zelvo::TableSettings& settings);

    static QString ShortFileName(const QString& path);
    void DefineOpenExistingCaption(const QString& path);

    // Window state read by the pages' later handlers and by the tests.
    bool TableChanged() const { return tableChanged_; }
    bool NoTableYet() const { return noTableYet_; }
    bool StatusRestored() const { return statusRestored_; }
    bool ParametersLoaded() const { return parametersLoaded_; }
    QString CurrentFileName() const { return currentFileName_; }
    QString RememberedFileName() const { return rememberedFileName_; }
    void SetCurrentFileName(const QString& name) { currentFileName_ = name; }
    bool OtherEntriesExist = false;
    bool ThinEntriesExist = false;
    bool DescriptionEdited = false;

    QTabWidget* pcTabSheets;
    TWelcomePage* TabSheet1;
    TGuidePage* TabSheet2;
    TSitePage* TabSheet3;
    TThinningPage* TabSheet4;
    TTablesPage* TabSheet5;
    TGraphsPage* TabSheet6;
    TDescriptionPage* TabSheet7;
    // Regime, constraints, initial state and table writing of pages 4 and 5.
    TTableWriter* TableWriter = nullptr;
    TThinningRegime* Regime = nullptr;
    TConstraints* Constraints = nullptr;
    TInitStateGrid* InitState = nullptr;
    TGraphForm* GraphForm = nullptr;
    TVariableForm* VariableForm = nullptr;
    TAxisForm* AxisForm = nullptr;
    TInfoForm* InfoForm = nullptr;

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

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildMenus();
    void BuildPages();
    void BuildThinningWork();
    // Texts of pages 4 and 5 that depend on settings; the tables in the new language.
    void SetThinningLanguage();
    void CreateSecondaryWindows();
    void ConnectNavigation();
    void SetMenuLanguage();
    void ResetUserInterface();
    void ApplyLanguageToDialogs();
    // Moves one page with wrap-around, running the leave and enter rules.
    void SelectNextPage(bool forward);
    void GoToPage(Page page, bool forwardOnly = false);
    Page CurrentPage() const;
    void pcTabSheetsChanging(int leaving);
    void pcTabSheetsChange(int entered);
    void MoveToSpeciesPage();
    void SetStepLabels(int step, bool blue);
    void WriteThinningSettings(zelvo::TableSettings& settings) const;
    void WriteTablesSettings(zelvo::TableSettings& settings) const;
    void TakeThinningSettings(const zelvo::TableSettings& settings);
    void TakeTablesSettings(const zelvo::TableSettings& settings);
    void ShowA0Controls(bool show);
    void EnablePage5Controls(bool enabled);

    bool stepPending_[11] = {};
    bool finalStepOpen_ = false;
    bool tableChanged_ = false;
    bool loading_ = false;
    bool noTableYet_ = true;
    bool helpMode_ = false;
    bool statusRestored_ = false;
    bool parametersLoaded_ = false;
    bool parametersReported_ = false;
    QString loadMessage_;
    QString currentFileName_;
    QString rememberedFileName_;
    QString helpFile_ = QStringLiteral("DADUDIZA.HLP");
    int shownPage_ = 0;
    int tableFontSize_ = 8;
    QTimer* moveTimer_;
};
