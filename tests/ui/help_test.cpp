// Zelvo window tests: the help window and every way into it: the help menu,
// the help pop-ups, click-for-help on pages 3, 4, 5 and 7, F1, and the
// topics shipped for both languages.
#include "support/grid_support.h"

#include "controls/input_field.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "ui/help_book.h"
#include "ui/help_form.h"
#include "ui/main_window.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace {

// Titles of the topics as the help files give them.
struct TopicTitle {
    int context;
    const char* english;
    const char* danish;
};
const TopicTitle Titles[] = {
    {0, "Contents", "Indhold"},
    {1, "Introductory article 1: Tables from dynamic growth models",
     "Introduktionsartikel 1: Oversigter fra dynamiske vækstmodeller"},
    {2, "Introductory article 2: From site and regime to the finished table",
     "Introduktionsartikel 2: Fra bonitet og hugst til den færdige oversigt"},
    {3, "The quick guide", "Vejledningen"},
    {4, "Tree species", "Træart"},
    {5, "Basis of the growth rate", "Grundlag for væksthastigheden"},
    {6, "Site quality parameters", "Bonitetsparametre"},
    {7, "Stand height definition", "Bevoksningshøjde"},
    {8, "Inventory data", "Taksationsdata"},
    {9, "Height, site class or yield class at an age",
     "Højde, bonitetsklasse eller produktionsklasse ved en alder"},
    {10, "Soil texture", "Jordbundens tekstur"},
    {11, "Growth parameter and basal area growth correction",
     "Vækstparameter og grundfladekorrektion"},
    {12, "Volume definition", "Vedmasse"},
    {13, "Standard thinning regimes", "Standard-hugstbehandlinger"},
    {14, "First and last thinning", "Første og sidste udhugning"},
    {15, "Age interval of the table", "Aldersinterval"},
    {16, "Constraints", "Begrænsninger"},
    {17, "Initial stand state", "Bevoksningens starttilstand"},
    {18, "Thinning interval and thinning ages", "Tyndingsinterval og tyndingsaldre"},
    {19, "Years shown in the tables", "Viste år"},
    {20, "Stand before thinning", "Før tynding"},
    {21, "Thinning", "Tynding"},
    {22, "Remaining stand and growth", "Blivende bestand og tilvækst"},
    {23, "Graphs", "Grafer"},
    {28, "Description of the table", "Beskrivelse af oversigten"},
};

QString TitleOf(int context) {
    for (const TopicTitle& t : Titles)
        if (t.context == context) return QString::fromUtf8(EnglishActive() ? t.english : t.danish);
    return QStringLiteral("no topic %1").arg(context);
}

THelpForm* HelpWindow(const TForm1& f) {
    return Find<THelpForm>(f, "THelpForm");
}

// The topic the help window shows: its context number and the title read
// from the topic itself. Context -1 while the window is hidden.
struct Shown {
    int context;
    QString title;
    bool operator==(const Shown&) const = default;
};
Shown ShownTopic(const TForm1& f) {
    const THelpForm* h = HelpWindow(f);
    if (!h->isVisible()) return {-1, QString()};
    return {h->Context(), Find<QTextBrowser>(*h, "reHelp")->documentTitle()};
}
Shown Topic(int context) {
    return {context, TitleOf(context)};
}
char* toString(const Shown& s) {
    return QTest::toString(QStringLiteral("%1 \"%2\"").arg(s.context).arg(s.title));
}

void CloseHelp(const TForm1& f) {
    HelpWindow(f)->hide();
}

// A left click in the middle of a control, as the user gives it: through
// its window, which finds the control under the mouse.
void ClickOn(QWidget* w, QPoint at = {}) {
    QWidget* top = w->window();
    const QPoint p = w->mapTo(top, at.isNull() ? w->rect().center() : at);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, p);
}

void ClickHelpButton(TForm1& f, const char* button) {
    ClickOn(Find<QToolButton>(f, button));
    QVERIFY(f.HelpMode());
}

// A window with its data files: the parameter file and the help.
struct HelpRun : TypicalRun {
    HelpRun() { QVERIFY(CopyDataFolder(QStringLiteral("help"))); }
};

void LanguageRows() {
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Danish") << false;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(false); }

    void everyContextHasATopicInBothLanguagesAndLinksLeadToTopics() {
        QStringList files[2];
        for (int language = 0; language < 2; ++language) {
            HelpBook book;
            const QString folder =
                QStringLiteral(ZELVO_DATA_DIR "/help/") + (language ? "DK" : "UK");
            QVERIFY(book.Load(folder));
            for (const TopicTitle& t : Titles)
                QCOMPARE(book.TitleOf(HelpBook::FileOfContext(t.context)),
                         QString::fromUtf8(language ? t.danish : t.english));
            files[language] = QDir(folder).entryList({QStringLiteral("*.html")});
            static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
            for (const QString& file : files[language]) {
                QFile in(QDir(folder).filePath(file));
                QVERIFY(in.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(in.readAll());
                for (const auto& m : link.globalMatch(text))
                    QVERIFY2(book.HasTopic(m.captured(1)), qPrintable(file + " " + m.captured(1)));
            }
            // The contents leads to every topic but itself.
            const auto& contents = book.Contents();
            QCOMPARE(
                std::count_if(contents.begin(), contents.end(),
                              [](const HelpBook::ContentsEntry& e) { return !e.file.isEmpty(); }),
                files[language].size() - 1);
        }
        QCOMPARE(files[0], files[1]);
    }

    void helpMenuOpensContentsArticlesAndIndex_data() { LanguageRows(); }
    void helpMenuOpensContentsArticlesAndIndex() {
        QFETCH(bool, english);
        HelpRun run;
        TForm1& f = *run.form;
        if (!english) f.miDanishClick();
        QCOMPARE(ShownTopic(f), Shown({-1, QString()}));
        QTest::keySequence(&f, QKeySequence(Qt::CTRL | Qt::Key_H));
        QCOMPARE(ShownTopic(f), Topic(0));
        QCOMPARE(HelpWindow(f)->windowTitle(),
                 english ? QStringLiteral(" ZELVO Help") : QStringLiteral(" ZELVO Hjælp"));
        Action(f, "miIntroArt1")->trigger();
        QCOMPARE(ShownTopic(f), Topic(1));
        Action(f, "miIntroArt2")->trigger();
        QCOMPARE(ShownTopic(f), Topic(2));
        // The index: the filter narrows the words, Enter opens the first.
        Action(f, "miIndex")->trigger();
        auto* filter = Find<QLineEdit>(*HelpWindow(f), "edtIndex");
        QVERIFY(filter->isVisible());
        QTest::keyClicks(filter, english ? QStringLiteral("SITKA") : QStringLiteral("sitka"));
        const auto* words = Find<QListWidget>(*HelpWindow(f), "lbIndex");
        QStringList left;
        for (int i = 0; i < words->count(); ++i)
            if (!words->item(i)->isHidden()) left << words->item(i)->text();
        QCOMPARE(left, QStringList{english ? QStringLiteral("Sitka spruce")
                                           : QStringLiteral("sitkagran")});
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(ShownTopic(f), Topic(4));
    }

    // The pop-ups of the input groups, the tables and the charts.
    void helpPopupsOpenTheTopicOfTheirGroup_data() { LanguageRows(); }
    void helpPopupsOpenTheTopicOfTheirGroup() {
        QFETCH(bool, english);
        HelpRun run;
        TForm1& f = *run.form;
        if (!english) f.miDanishClick();
        const struct {
            const char* item;
            int context;
        } cases[] = {
            {"miHelp3s1", 4},  {"miHelp3s2", 5},  {"miHelp3s3", 7},  {"miHelp3s4", 9},
            {"miHelp3s5", 12}, {"miHelp3s6", 11}, {"miHelp3s7", 6},  {"miHelp4s1", 13},
            {"miHelp4s2", 13}, {"miHelp4s3", 14}, {"miHelp4s4", 16}, {"miHelp4s5", 15},
            {"miHelp4s6", 17}, {"miHelp5s1", 19}, {"miHelp5s2", 18}, {"miHelp5s3", 18},
            {"miHelp7s1", 28},
        };
        for (const auto& c : cases) {
            CloseHelp(f);
            Action(f, c.item)->trigger();
            QVERIFY2(ShownTopic(f) == Topic(c.context), c.item);
        }
        // The table pop-up answers for the grid that has the focus, for the
        // remaining stand when none has it.
        Find<QTabWidget>(f, "pcTabSheets")->setFocus();
        Action(f, "miTableHelp")->trigger();
        QCOMPARE(ShownTopic(f), Topic(22));
        run.Grid("sgThinning")->setFocus();
        Action(f, "miTableHelp")->trigger();
        QCOMPARE(ShownTopic(f), Topic(21));
        run.Grid("sgBeforeThin")->setFocus();
        Action(f, "miTableHelp")->trigger();
        QCOMPARE(ShownTopic(f), Topic(20));
        // Both chart menus, the page's and the large graph's.
        const QList<QAction*> chartItems = f.findChildren<QAction*>(QStringLiteral("miGraphHelp"));
        QCOMPARE(chartItems.size(), 2);
        for (QAction* item : chartItems) {
            CloseHelp(f);
            item->trigger();
            QCOMPARE(ShownTopic(f), Topic(23));
        }
    }

    // The pop-up of the site inputs answers for the input shown; the one
    // of the interval fields only while a field takes input.
    void popupsWhoseTopicDependsOnThePage() {
        HelpRun run;
        TForm1& f = *run.form;
        Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(2);
        ClickItem(Find<TRadioGroup>(f, "rgSiteQuality"), 4);
        run.sink.entries.clear();
        Action(f, "miHelp3s4")->trigger();
        QCOMPARE(ShownTopic(f), Topic(10));
        ClickItem(Find<TRadioGroup>(f, "rgSiteQuality"), 0);
        Action(f, "miHelp3s4")->trigger();
        QCOMPARE(ShownTopic(f), Topic(8));
        f.DisablePage5();
        CloseHelp(f);
        Action(f, "miHelp5s3")->trigger();
        QCOMPARE(ShownTopic(f), Shown({-1, QString()}));
    }

    // Help mode: the first click opens the clicked control's topic and does
    // nothing else; the label of a field opens the field's topic.
    void helpModeOnPageThree() {
        HelpRun run;
        TForm1& f = *run.form;
        auto* tabs = Find<QTabWidget>(f, "pcTabSheets");
        tabs->setCurrentIndex(2);
        auto* height = Find<TEdit>(f, "edtStandHeight");
        ClickHelpButton(f, "sbtnHelpP3");
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->cursor().shape(), Qt::WhatsThisCursor);
        ClickOn(Find<QLabel>(f, "lblStandHeight"));
        QCOMPARE(ShownTopic(f), Topic(9));
        QVERIFY(!f.HelpMode());
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->cursor().shape(), Qt::ArrowCursor);
        // A second click is an ordinary click.
        CloseHelp(f);
        ClickOn(Find<QLabel>(f, "lblStandHeight"));
        QCOMPARE(ShownTopic(f), Shown({-1, QString()}));
        // A field clicked for help does not take the focus.
        Find<TEdit>(f, "edtStandAge")->setFocus();
        ClickHelpButton(f, "sbtnHelpP3");
        ClickOn(height);
        QCOMPARE(ShownTopic(f), Topic(9));
        QVERIFY(!height->hasFocus());
        QVERIFY(run.sink.entries.empty());
        // The site-quality labels open the box they sit in.
        ClickHelpButton(f, "sbtnHelpP3");
        ClickOn(Find<QLabel>(f, "lblSI"));
        QCOMPARE(ShownTopic(f), Topic(6));
    }

    // Radio groups, up-down buttons and the growth-parameter group act as
    // well after opening their topic.
    void helpModeLetsChoicesCarryOn() {
        HelpRun run;
        TForm1& f = *run.form;
        auto* tabs = Find<QTabWidget>(f, "pcTabSheets");
        tabs->setCurrentIndex(2);
        ClickHelpButton(f, "sbtnHelpP3");
        QRadioButton* item = Find<TRadioGroup>(f, "rgVolume")->Button(3);
        ClickOn(item, QPoint(8, item->height() / 2));
        QCOMPARE(ShownTopic(f), Topic(12));
        QCOMPARE(Find<TRadioGroup>(f, "rgVolume")->ItemIndex(), 3);
        QCOMPARE(int(zelvo::VolumeDef), 3);
        Action(f, "miShowA0param")->trigger();
        QVERIFY(!zelvo::UseUserA0);
        ClickHelpButton(f, "sbtnHelpP3");
        ClickOn(Find<QWidget>(f, "pnlA0parameter"), QPoint(1, 1));
        QCOMPARE(ShownTopic(f), Topic(11));
        QVERIFY(zelvo::UseUserA0);
        run.sink.entries.clear();
        // Page 5: the interval's up button counts up after the help.
        tabs->setCurrentIndex(4);
        ClickItem(Find<TRadioGroup>(f, "rgThinInterval"), 0);
        auto* interval = Find<TEdit>(f, "edtThinInterval1");
        const int before = interval->text().toInt();
        ClickHelpButton(f, "sbtnHelpP5");
        auto* up = Find<QWidget>(f, "udThinInterval1")->findChildren<QToolButton*>().first();
        ClickOn(up);
        QCOMPARE(ShownTopic(f), Topic(18));
        QCOMPARE(interval->text().toInt(), before + 1);
    }

    void helpModeOnPagesFourFiveAndSeven() {
        HelpRun run;
        TForm1& f = *run.form;
        auto* tabs = Find<QTabWidget>(f, "pcTabSheets");
        tabs->setCurrentIndex(3);
        ClickHelpButton(f, "sbtnHelpP4");
        ClickOn(Find<QLabel>(f, "lblStartAge"));
        QCOMPARE(ShownTopic(f), Topic(15));
        ClickHelpButton(f, "sbtnHelpP4");
        ClickOn(run.Grid("sgConstraints")->viewport());
        QCOMPARE(ShownTopic(f), Topic(16));
        tabs->setCurrentIndex(4);
        TStringGrid* thinning = run.Grid("sgThinning");
        const QPoint cell(thinning->Col(), thinning->Row());
        ClickHelpButton(f, "sbtnHelpP5");
        ClickOn(thinning->viewport(),
                thinning->visualRect(thinning->model()->index(2, 2)).center());
        QCOMPARE(ShownTopic(f), Topic(21));
        QCOMPARE(QPoint(thinning->Col(), thinning->Row()), cell);
        ClickHelpButton(f, "sbtnHelpP5");
        ClickOn(Find<QLabel>(f, "lblRemaining"));
        QCOMPARE(ShownTopic(f), Topic(22));
        tabs->setCurrentIndex(6);
        auto* description = Find<QTextEdit>(f, "reDescription");
        const QString text = description->toPlainText();
        ClickHelpButton(f, "sbtnHelpP7");
        ClickOn(description->viewport());
        QCOMPARE(ShownTopic(f), Topic(28));
        QVERIFY(!description->hasFocus());
        QCOMPARE(description->toPlainText(), text);
    }

    // Escape and a page change end help mode without help.
    void escapeAndPageChangesLeaveHelpMode() {
        HelpRun run;
        TForm1& f = *run.form;
        auto* tabs = Find<QTabWidget>(f, "pcTabSheets");
        tabs->setCurrentIndex(3);
        ClickHelpButton(f, "sbtnHelpP4");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.HelpMode());
        QCOMPARE(Find<QWidget>(f, "rgPreset")->cursor().shape(), Qt::ArrowCursor);
        ClickOn(Find<QLabel>(f, "lblStartAge"));
        QCOMPARE(ShownTopic(f), Shown({-1, QString()}));
        ClickHelpButton(f, "sbtnHelpP4");
        Action(f, "miNextTab")->trigger();
        QVERIFY(!f.HelpMode());
        QCOMPARE(Find<QWidget>(f, "TabSheet4")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(ShownTopic(f), Shown({-1, QString()}));
    }

    // Entering a field by the keyboard in help mode opens its topic too;
    // F1 opens the topic of the control with the focus.
    void keyboardEntryAndF1OpenTheFocusedControlsTopic() {
        HelpRun run;
        TForm1& f = *run.form;
        Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(3);
        ClickHelpButton(f, "sbtnHelpP4");
        Find<TEdit>(f, "edtEndAge")->setFocus(Qt::TabFocusReason);
        QCOMPARE(ShownTopic(f), Topic(15));
        QVERIFY(!f.HelpMode());
        CloseHelp(f);
        run.Grid("sgInitState")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(run.Grid("sgInitState"), Qt::Key_F1);
        QCOMPARE(ShownTopic(f), Topic(17));
    }

    // A link leads to its topic; the back button returns.
    void linksLeadToTopicsAndBackReturns() {
        HelpRun run;
        TForm1& f = *run.form;
        f.ShowHelp(13);
        auto* browser = Find<QTextBrowser>(*HelpWindow(f), "reHelp");
        QTextCursor link = browser->document()->find(QStringLiteral("First and last thinning"));
        QVERIFY(!link.isNull());
        link.setPosition(link.selectionStart() + 3);
        ClickOn(browser->viewport(), browser->cursorRect(link).center());
        QCOMPARE(ShownTopic(f), Topic(14));
        ClickOn(Find<QToolButton>(*HelpWindow(f), "btnBack"));
        QCOMPARE(ShownTopic(f), Topic(13));
    }

    // The topic shown follows a language switch; a missing help folder is
    // named in the window.
    void topicFollowsLanguageAndMissingHelpIsNamed() {
        HelpRun run;
        TForm1& f = *run.form;
        f.ShowHelp(14);
        f.miDanishClick();
        QCOMPARE(ShownTopic(f), Topic(14));
        QVERIFY(QDir(QStringLiteral("help")).removeRecursively());
        f.miEnglishClick();
        f.ShowHelp(4);
        QCOMPARE(HelpWindow(f)->Context(), -1);
        QCOMPARE(Find<QTextBrowser>(*HelpWindow(f), "reHelp")->toPlainText(),
                 QStringLiteral("   The help file was not found: help/UK"));
    }

    // Without an information file the window names the program, the models
    // with their years and makers, the report and the project, in the
    // language active when it is shown.
    void informationWindowShowsTheBuiltInText() {
        HelpRun run;
        TForm1& f = *run.form;
        Action(f, "miAbout")->trigger();
        QWidget* about = Find<QWidget>(f, "TInfoForm");
        QCOMPARE(about->windowTitle(), QStringLiteral(" About ZELVO"));
        const QString english = Find<QTextEdit>(*about, "reAbout")->toPlainText();
        for (const char* part : {"ZELVO 1.0", "1994-2005", "beech, oak, ash, Norway spruce",
                                 "Zelvo growth model group", "2006-2009", "three more",
                                 "Zelvo report no. 1", "project no. ZV-2006-01"})
            QVERIFY2(english.contains(QLatin1String(part)), part);
        about->close();
        f.miDanishClick();
        Action(f, "miAbout")->trigger();
        QCOMPARE(about->windowTitle(), QStringLiteral(" Om ZELVO"));
        const QString danish = Find<QTextEdit>(*about, "reAbout")->toPlainText();
        for (const char* part :
             {"ZELVO 1.0", "1994-2005", "bøg, eg, ask, rødgran", "Zelvo vækstmodelgruppen",
              "2006-2009", "yderligere tre", "Zelvo rapport nr. 1", "projekt nr. ZV-2006-01"})
            QVERIFY2(danish.contains(QString::fromUtf8(part)), part);
    }
};

ZELVO_TEST_MAIN(HelpTest)
#include "help_test.moc"
