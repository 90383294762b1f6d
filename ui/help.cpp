// Zelvo: the window's help: the help menu, the pages' help requests, the
// click-for-help mode and F1.
#include "ui/main_window.h"

#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/help_form.h"
#include "ui/pages_text.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

namespace {

// Topics of the pages without help buttons.
constexpr int QuickGuideTopic = 3;
// Page 6 has no HelpContextOf of its own, so ContextHelp chooses between these two topics by the
// name of the focused widget.
constexpr int GraphsPageTopic = 22;
constexpr int ChartTopic = 23;

} // namespace

// Connects the help menu and each page's helpRequested to ShowHelp. F1 is an action added to the
// window itself rather than to a menu, so its shortcut works while the window is active.
void TForm1::ConnectHelp() {
    connect(miContents, &QAction::triggered, this, &TForm1::miContentsClick);
    connect(miIndex, &QAction::triggered, this, &TForm1::miIndexClick);
    connect(miIntroArt1, &QAction::triggered, this, &TForm1::miIntroArt1Click);
    connect(miIntroArt2, &QAction::triggered, this, &TForm1::miIntroArt2Click);
    connect(TabSheet3, &TSitePage::helpRequested, this, &TForm1::ShowHelp);
    connect(TabSheet4, &TThinningPage::helpRequested, this, &TForm1::ShowHelp);
    connect(TabSheet5, &TTablesPage::helpRequested, this, &TForm1::ShowHelp);
    connect(TabSheet6, &TGraphsPage::helpRequested, this, &TForm1::ShowHelp);
    connect(TabSheet7, &TDescriptionPage::helpRequested, this, &TForm1::ShowHelp);
    connect(GraphForm, &TGraphForm::helpRequested, this, &TForm1::ShowHelp);
    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("miContextHelp"));
    // HelpContents is the platform's standard help key, F1 on the usual desktops.
    f1->setShortcut(QKeySequence::HelpContents);
    addAction(f1);
    connect(f1, &QAction::triggered, this, &TForm1::ContextHelp);
}

// HelpForm turns the number into a topic file: context 7 opens "07.html".
void TForm1::ShowHelp(int context) {
    HelpForm->ShowContext(context);
}

void TForm1::miContentsClick() {
    HelpForm->ShowContents();
}

void TForm1::miIndexClick() {
    HelpForm->ShowIndex();
}

// Context numbers 1 and 2 open the topics "01.html" and "02.html".
void TForm1::miIntroArt1Click() {
    HelpForm->ShowContext(1);
}

void TForm1::miIntroArt2Click() {
    HelpForm->ShowContext(2);
}

// One page at a time has the mode; leaving the page ends it.
void TForm1::SetHelpMode(bool on) {
    // TabSheet6 has no part in the mode. On the graphs page, help depends only on focus, in
    // ContextHelp.
    TabSheet3->SetHelpMode(on);
    TabSheet4->SetHelpMode(on);
    TabSheet5->SetHelpMode(on);
    TabSheet7->SetHelpMode(on);
}

bool TForm1::HelpMode() const {
    return TabSheet3->HelpMode() || TabSheet4->HelpMode() || TabSheet5->HelpMode() ||
           TabSheet7->HelpMode();
}

// Finds the topic from the page shown and the widget with focus. Any page not listed keeps context
// 0, which is the contents topic 00.
void TForm1::ContextHelp() {
    const QWidget* focus = QApplication::focusWidget();
    int context = 0;
    switch (CurrentPage()) {
    case Page::QuickGuide:
        context = QuickGuideTopic;
        break;
    case Page::SpeciesSite:
        context = TabSheet3->HelpContextOf(focus);
        break;
    case Page::Thinning:
        context = TabSheet4->HelpContextOf(focus);
        break;
    case Page::Tables:
        context = TabSheet5->HelpContextOf(focus);
        break;
    case Page::Graphs:
        // A focused widget named "Chart1" gives ChartTopic. No focus, or any other name, gives
        // GraphsPageTopic.
        context = focus && focus->objectName().startsWith(QStringLiteral("Chart"))
                      ? ChartTopic
                      : GraphsPageTopic;
        break;
    case Page::Description:
        context = TabSheet7->HelpContextOf(focus);
        break;
    default:
        break;
    }
    ShowHelp(context);
}
