// Zelvo: the language switch of the main window and its caption.
#include "ui/main_window.h"

#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/species_params.h"
#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/pages_text.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>
#include <qcustomplot.h>

// Each action is paired with its text key. A submenu gets its caption through its menuAction.
void TForm1::SetMenuLanguage() {
    struct Item {
        QAction* action;
        Txt text;
    };
    const Item items[] = {
        {miFile->menuAction(), Txt::miFile},
        {miNew, Txt::miNew},
        {miOpen, Txt::miOpen},
        {miSave, Txt::miSave},
        {miSaveAs, Txt::miSaveAs},
        {miExport, Txt::miExport},
        {miClose, Txt::miClose},
        {miEdit->menuAction(), Txt::miEdit},
        {miClearTable, Txt::miClearTable},
        {miDeleteEntry, Txt::miDeleteEntry},
        {miCopyTables, Txt::miCopyTables},
        {miCopySelection, Txt::miCopySelection},
        {miShow->menuAction(), Txt::miShow},
        {miWelcome, Txt::miWelcome},
        {miHowTo, Txt::miHowTo},
        {miSpeciesSite, Txt::miSpeciesSite},
        {miThin, Txt::miThin},
        {miGYtable, Txt::miGYtable},
        {miGYgraphs, Txt::miGYgraphs},
        {miDescription, Txt::miDescription},
        {miPreviousTab, Txt::miPreviousTab},
        {miNextTab, Txt::miNextTab},
        {miVariableSelection, Txt::miVariableSelection},
        {miLargeGraph, Txt::miLargeGraph},
        {miIncFontm, Txt::miIncFontm},
        {miDecFontm, Txt::miDecFontm},
        {miPreferences->menuAction(), Txt::miPreferences},
        {miShowA0param, Txt::miShowA0param},
        {miVertShiftGraph, Txt::miVertShiftGraph},
        {miListOfVariables, Txt::miListOfVariables},
        {miUpdating->menuAction(), Txt::miUpdating},
        {miAutoUpdate, Txt::miAutoUpdate},
        {miUpdatem, Txt::miUpdatem},
        {miDelimiter->menuAction(), Txt::miDelimiter},
        {miTabDelim, Txt::miTabDelim},
        {miSemiColon, Txt::miSemiColon},
        {miLanguage->menuAction(), Txt::miLanguage},
        {miDanish, Txt::miDanish},
        {miEnglish, Txt::miEnglish},
        {miHelp->menuAction(), Txt::miHelp},
        {miContents, Txt::miContents},
        {miIntroArt1, Txt::miIntroArt1},
        {miIntroArt2, Txt::miIntroArt2},
        {miIndex, Txt::miIndex},
        {miAbout, Txt::miAbout},
        {miStart, Txt::miStart},
    };
    for (const Item& item : items)
        item.action->setText(Tx(item.text));
    miVertShiftGraph->setStatusTip(Tx(Txt::miVertShiftGraphHint));
    miVertShiftGraph->setToolTip(Tx(Txt::miVertShiftGraphHint));
    // The previous-tab letter depends on the language: Ctrl+Alt+P in English, Ctrl+Alt+F
    // otherwise. Next tab is always Ctrl+Alt+N.
    miPreviousTab->setShortcut(
        QKeySequence(Qt::CTRL | Qt::ALT | (EnglishActive() ? Qt::Key_P : Qt::Key_F)));
    miNextTab->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
}

void TForm1::SetLanguage() {
    const bool english = EnglishActive();
    miEnglish->setChecked(english);
    // The item of the active language is checked and disabled, so only the other language can be
    // chosen.
    miEnglish->setEnabled(!english);
    miDanish->setChecked(!english);
    miDanish->setEnabled(english);
    helpFile_ = Tx(Txt::HelpFileName);
    TabSheet1->SetLanguage();
    TabSheet2->LoadGuide();
    SetFormCaption();
    SetMenuLanguage();
    // The keys are in tab order, and the loop's count of 7 must match both this array and the tab
    // widget.
    const Txt tabs[] = {Txt::TabSheet1, Txt::TabSheet2, Txt::TabSheet3, Txt::TabSheet4,
                        Txt::TabSheet5, Txt::TabSheet6, Txt::TabSheet7};
    for (int i = 0; i < 7; ++i)
        pcTabSheets->setTabText(i, Tx(tabs[i]));
    TabSheet3->SetLanguage();
    TabSheet4->SetLanguage();
    TabSheet5->SetLanguage();
    TabSheet6->SetLanguage();
    TabSheet7->SetLanguage();
    // A description the user has edited keeps its text, and only an unedited one is rebuilt in the
    // new language.
    if (!descriptionEdited_) TabSheet7->InitialiseDescriptionWindow();
    // A computed table is rewritten in the new language.
    SetTablesLanguage();
    // Runs last, after the tables' texts have been rewritten.
    TabSheet5->SetCaptionPositions();
}

void TForm1::miDanishClick() {
    // The flag is set before SetLanguage, because Tx and EnglishActive read it. The dialogs are
    // updated after the main window.
    SetEnglishActive(false);
    SetLanguage();
    ApplyLanguageToDialogs();
}

void TForm1::miEnglishClick() {
    SetEnglishActive(true);
    SetLanguage();
    ApplyLanguageToDialogs();
}

QString TForm1::ShortFileName(const QString& path) {
    // Without either separator both searches give -1, and mid(0) returns the whole path.
    // "C:/runs/plot.txt" gives "PLOT.TXT".
    const int slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(slash + 1).toUpper();
}

void TForm1::SetFormCaption() {
    QString species = QStringLiteral("   ");
    // A negative species code keeps the three-space placeholder instead of a name from SpecTable.
    const int code = TabSheet3->Species();
    if (code >= 0) {
        const zelvo::SpecRec& slot = zelvo::SpecTable[code];
        species = QStringLiteral("(") +
                  QString::fromStdString(EnglishActive() ? slot.englishName : slot.danishName) +
                  QStringLiteral(")");
    }
    QString caption;
    if (currentFileName_.isEmpty())
        caption = Tx(Txt::CaptionNoFile) + species +
                  QString(EnglishActive() ? 22 : 20, QLatin1Char(' ')) + Tx(Txt::CreditLine);
    else
        caption = ShortFileName(currentFileName_) + Tx(Txt::CaptionWithFile) + species +
                  QString(6, QLatin1Char(' ')) + Tx(Txt::CreditLine);
    setWindowTitle(caption);
    // The test lets the caption be set while GraphForm is still null.
    if (GraphForm) GraphForm->SetTableName(currentFileName_, code);
}

void TForm1::DefineOpenExistingCaption(const QString& path) {
    // The full path goes in the tooltip and status tip, and only a shortened path goes in the menu
    // text.
    miOpenExisting->setToolTip(path);
    miOpenExisting->setStatusTip(path);
    // k is the last separator of either kind, or -1 when there is none.
    const int k = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString caption;
    // Positions count from 1 as the user reads the path.
    if (k + 1 <= 3) {
        caption = QStringLiteral("&1:  ") + path;
    } else {
        // "D:/work/site/plot.zelvo" has k = 12, which gives "D:/" + ".." + "/plot.zelvo". The test
        // below then chops the 6 characters ".zelvo", leaving "D:/../plot".
        QString shown = path.left(3) + QStringLiteral("..") + path.mid(k);
        if (path.endsWith(QStringLiteral("zelvo"))) shown.chop(6);
        caption = QStringLiteral("&1:  ") + shown;
    }
    miOpenExisting->setText(caption);
}
