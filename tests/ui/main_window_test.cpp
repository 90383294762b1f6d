// Zelvo window tests: start-up, the step machine, navigation, new table,
// closing, the status file and the language switch of the main window.
#include "support/ui_test_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/main_window.h"
#include "ui/pages_text.h"
#include "ui/status_file.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <qcustomplot.h>

namespace {

// Built once from the StatusFileName constant. The tests compare the bytes written to this file.
const QString StatusFile = QString::fromLatin1(StatusFileName);

// A shown main window in the current working directory.
std::unique_ptr<TForm1> StartForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    // The wait lets the show events run before a test inspects or activates the window.
    QTest::qWait(20);
    return form;
}

StepLook Look(TForm1& f, const char* label) {
    // The named label must exist, because findChild's result is passed on unchecked.
    return GetStepLook(f.findChild<QLabel*>(QLatin1String(label)));
}

QColor LabelColour(TForm1& f, const char* label) {
    // The active WindowText colour is the one a step label is drawn in: blue for the next step,
    // grey for a done one.
    return f.findChild<QLabel*>(QLatin1String(label))
        ->palette()
        .color(QPalette::Active, QPalette::WindowText);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each slot and sets the language flag to Danish, so every test starts in Danish
    // whatever the previous test switched to.
    void init() { SetEnglishActive(false); }

    void missingParameterFileShowsLoaderMessageAndCloses() {
        // The fresh working directory holds no parameter file, so FormActivate reports the loader
        // error and closes the window.
        TempWorkDir dir;
        RecorderSink sink;
        auto form = StartForm();
        form->FormActivate();
        QTRY_VERIFY(!form->isVisible());
        // Exactly one message: the error, with no further warnings after it.
        QCOMPARE(sink.entries.size(), std::size_t(1));
        QCOMPARE(sink.entries[0].kind, QStringLiteral("error"));
        QCOMPARE(sink.entries[0].text,
                 QStringLiteral("   Parameter-filen ZelvoPar.drc blev ikke fundet!   \r\n"
                                "   Programmet afsluttes.   "));
        // The status file is still written.
        QCOMPARE(ReadTextFile(StatusFile), QByteArray(" 0 1 1 0 1\r\n"));
    }

    void firstStartStaysOnWelcomePageWithStepOneOpen() {
        WindowSession w;
        TForm1& f = w.F();
        w.form->FormActivate();
        QVERIFY(f.ParametersLoaded());
        QVERIFY(!f.StatusRestored());
        // Seven species are loaded from the parameter file, each named in Danish with its Latin
        // name in brackets.
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->Count(), 7);
        QVERIFY(Find<TRadioGroup>(f, "rgSpecies")->Item(0).startsWith(QStringLiteral("Bøg")));
        QVERIFY(Find<TRadioGroup>(f, "rgSpecies")
                    ->Item(0)
                    .endsWith(QStringLiteral("(Fagus sylvatica)")));
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->tabText(0), QStringLiteral("&1 Velkommen"));
        // Step 1 only: label 1 blue, every other label disabled.
        QCOMPARE(Look(f, "lblStep21"), StepLook::Next);
        QCOMPARE(LabelColour(f, "lblStep21"), QColor(0, 0, 255));
        for (const char* l : {"lblStep22", "lblStep25", "lblStep31", "lblStep32a", "lblStep36"})
            QCOMPARE(Look(f, l), StepLook::Disabled);
        QVERIFY(Find<TRadioGroup>(f, "rgSpecies")->isEnabled());
        QVERIFY(!Find<TRadioGroup>(f, "rgSiteQuality")->isEnabled());
        QVERIFY(!Find<TRadioGroup>(f, "rgPreset")->isEnabled());
        QVERIFY(!Find<TStringGrid>(f, "sgBeforeThin")->isEnabled());
        QVERIFY(!Action(f, "miNew")->isEnabled());
        QVERIFY(!Action(f, "miOpenExisting")->isVisible());
        // No status file: the welcome page stays, no move is pending.
        for (const QTimer* t : f.findChildren<QTimer*>())
            if (t->isSingleShot()) QVERIFY(!t->isActive());
        // Queued events are run once so that any move to page 3 would have happened before the
        // index is checked.
        QCoreApplication::processEvents();
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 0);
        QVERIFY(w.sink.entries.empty());
    }

    void statusFileRestoresPreferencesAndMovesToPage3() {
        WindowSession w(false);
        // The file is written before Start, so the window reads it while starting up. The five
        // fields are English, auto-update, vertical shifts, growth parameter and tab delimiter;
        // here 1 0 0 1 0 means English with the growth parameter shown and semicolons.
        WriteTextFile(StatusFile, " 1 0 0 1 0\r\nC:\\tables\\old\\beech.zelvo\r\n");
        TForm1& f = w.Start();
        QVERIFY(f.StatusRestored());
        QVERIFY(EnglishActive());
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->tabText(2),
                 QStringLiteral("&3 Tree species and site"));
        QVERIFY(!Action(f, "miAutoUpdate")->isChecked());
        QVERIFY(!Action(f, "miVertShiftGraph")->isChecked());
        QVERIFY(Action(f, "miShowA0param")->isChecked());
        QVERIFY(Action(f, "miSemiColon")->isChecked());
        QVERIFY(Action(f, "miOpenExisting")->isVisible());
        // The remembered path is shortened for the menu to the drive, "\..", and the name without
        // its extension.
        QCOMPARE(Action(f, "miOpenExisting")->text(), QStringLiteral("&1:  C:\\..\\beech"));
        QCOMPARE(f.RememberedFileName(), QStringLiteral("C:\\tables\\old\\beech.zelvo"));
        f.FormActivate();
        // FormActivate does not switch pages at once; the move to index 2 comes later through the
        // event loop, and QTRY waits for it.
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 0);
        QTRY_COMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 2);
        // The growth parameter waits for page 4.
        QVERIFY(!Find<TEdit>(f, "edtA0parameter")->isVisible());
    }

    // The four growth-parameter controls show only while the menu item is
    // checked and page 4 is open.
    void growthParameterControlsWaitForPageFour() {
        WindowSession w;
        TForm1& f = w.F();
        // Counts how many of the four controls are visible, so each check sees 0 or 4 and never a
        // partial state.
        auto shown = [&f] {
            int n = 0;
            for (const char* name :
                 {"lblA0parameter", "edtA0parameter", "gbA0parameter", "pnlA0parameter"})
                n += Find<QWidget>(f, name)->isVisible() ? 1 : 0;
            return n;
        };
        Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(2);
        Action(f, "miShowA0param")->trigger();
        // On page 3 (index 2) none of the four show, even with the menu item checked.
        QCOMPARE(shown(), 0);
        ClickItem(Find<TRadioGroup>(f, "rgSpecies"), 0);
        ClickItem(Find<TRadioGroup>(f, "rgSiteQuality"), 1);
        ClickItem(Find<TRadioGroup>(f, "rgHeight"), 0);
        // The volume choice can open page 4 only after step 5 has been enabled.
        f.EnableStep(5);
        QCOMPARE(shown(), 0);
        ClickItem(Find<TRadioGroup>(f, "rgVolume"), 0);
        QVERIFY(Find<TRadioGroup>(f, "rgPreset")->isEnabled());
        // Page 4 is open and the item is checked, so all four controls show.
        QCOMPARE(shown(), 4);
        Action(f, "miShowA0param")->trigger();
        QCOMPARE(shown(), 0);
        Action(f, "miShowA0param")->trigger();
        QCOMPARE(shown(), 4);
        // A new table clears the menu item's check, and with it the four controls.
        Action(f, "miNew")->trigger();
        QVERIFY(!Action(f, "miShowA0param")->isChecked());
        QCOMPARE(shown(), 0);
    }

    void statusFileFlagsCountOnlyWhenOne_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("tab");
        // A flag counts only when it is 1, so "2" for the language reads as Danish while the line
        // still restores.
        QTest::newRow("two is Danish") << QByteArray(" 2 1 1 0 1\r\n") << true << false << true;
        // A line without a line end still restores, and a final 0 turns the tab delimiter off.
        QTest::newRow("english, semicolon") << QByteArray(" 1 1 1 0 0") << true << true << false;
        QTest::newRow("unix line end") << QByteArray(" 1 1 1 0 1\n") << true << true << true;
        // Anything but five numbers, including an empty file, gives no settings at all.
        QTest::newRow("four numbers") << QByteArray(" 1 1 1 0\r\n") << false << false << true;
        QTest::newRow("not a number") << QByteArray(" 1 x 1 0 1\r\n") << false << false << true;
        QTest::newRow("empty") << QByteArray() << false << false << true;
    }
    void statusFileFlagsCountOnlyWhenOne() {
        QFETCH(QByteArray, text);
        QFETCH(bool, restored);
        QFETCH(bool, english);
        QFETCH(bool, tab);
        TempWorkDir dir;
        WriteTextFile(StatusFile, text);
        const std::optional<StatusSettings> s = ReadStatusFile(StatusFile);
        QCOMPARE(s.has_value(), restored);
        if (!s) return;
        QCOMPARE(s->english, english);
        QCOMPARE(s->tabDelimiter, tab);
        // No second line, so no file is remembered.
        QVERIFY(s->lastFile.isEmpty());
    }

    void stepMachineOpensOneStepAfterAnother() {
        WindowSession w;
        TForm1& f = w.F();
        Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(2);
        ClickItem(Find<TRadioGroup>(f, "rgSpecies"), 0);
        // Choosing a species marks step 1 done (grey) and opens step 2 (next), together with the
        // site list and the New item.
        QCOMPARE(Look(f, "lblStep21"), StepLook::Done);
        QCOMPARE(LabelColour(f, "lblStep21"), QColor(128, 128, 128));
        QCOMPARE(Look(f, "lblStep22"), StepLook::Next);
        QVERIFY(Find<TRadioGroup>(f, "rgSiteQuality")->isEnabled());
        QVERIFY(Action(f, "miNew")->isEnabled());
        QVERIFY(f.windowTitle().contains(QStringLiteral("(Bøg)")));

        // Site-quality item 1 shows the site-index group with the stand height field. Item 4 below
        // swaps it for the soil grid.
        ClickItem(Find<TRadioGroup>(f, "rgSiteQuality"), 1);
        QCOMPARE(Look(f, "lblStep23"), StepLook::Next);
        QCOMPARE(Look(f, "lblStep22"), StepLook::Done);
        QVERIFY(Find<QGroupBox>(f, "gbSiteIndex")->isVisible());
        QVERIFY(Find<TEdit>(f, "edtStandHeight")->isVisible());
        QVERIFY(!Find<TEdit>(f, "edtSiteClass")->isVisible());
        QVERIFY(!Find<TStringGrid>(f, "sgInventory")->isVisible());
        ClickItem(Find<TRadioGroup>(f, "rgSiteQuality"), 4);
        QVERIFY(Find<TStringGrid>(f, "sgSoil")->isVisible());
        QVERIFY(!Find<QGroupBox>(f, "gbSiteIndex")->isVisible());

        ClickItem(Find<TRadioGroup>(f, "rgHeight"), 0);
        QCOMPARE(Look(f, "lblStep24"), StepLook::Next);
        QVERIFY(Find<TStringGrid>(f, "sgSoil")->isEnabled());
        // The soil grid becomes editable and white once the height step is open.
        QCOMPARE(Find<TStringGrid>(f, "sgSoil")->BackgroundColour(), QColor(Qt::white));
        // Soil percentages that sum to 100 give a growth parameter, without
        // which the volume step cannot open the thinning page.
        const char* soil[] = {"20", "30", "40", "10"};
        for (int c = 0; c < 4; ++c)
            Find<TStringGrid>(f, "sgSoil")->SetCell(c, 1, QString::fromLatin1(soil[c]));
        f.EnableStep(5);
        ClickItem(Find<TRadioGroup>(f, "rgVolume"), 0);
        QCOMPARE(Look(f, "lblStep25"), StepLook::Done);
        QCOMPARE(Look(f, "lblStep31"), StepLook::Next);
        QVERIFY(Find<TRadioGroup>(f, "rgPreset")->isEnabled());

        // A step no longer pending stays grey: choosing the species again
        // turns no label blue.
        ClickItem(Find<TRadioGroup>(f, "rgSpecies"), 1);
        QCOMPARE(Look(f, "lblStep22"), StepLook::Done);
        for (const char* l : {"lblStep21", "lblStep23", "lblStep24", "lblStep25"})
            QCOMPARE(Look(f, l), StepLook::Done);

        Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(3);
        ClickItem(Find<TRadioGroup>(f, "rgPreset"), 0);
        // After the first preset, these four labels are drawn blue. The checks below show that
        // lblStep33a still counts as Disabled and that gbThinning stays closed.
        for (const char* l : {"lblStep32", "lblStep32a", "lblStep33", "lblStep33a"})
            QCOMPARE(LabelColour(f, l), QColor(0, 0, 255));
        QCOMPARE(Look(f, "lblStep31"), StepLook::Done);
        QVERIFY(Find<QGroupBox>(f, "gbTargetG")->isEnabled());
        QVERIFY(!Find<QGroupBox>(f, "gbThinning")->isEnabled());
        QCOMPARE(Look(f, "lblStep33a"), StepLook::Disabled);
        // Preset 1 swaps the target-basal-area group for the thinning group, and preset 0 swaps
        // them back.
        ClickItem(Find<TRadioGroup>(f, "rgPreset"), 1);
        QVERIFY(!Find<QGroupBox>(f, "gbTargetG")->isEnabled());
        QVERIFY(Find<QGroupBox>(f, "gbThinning")->isEnabled());
        QVERIFY(Find<TTrackBar>(f, "tbThinIstart")->isEnabled());
        ClickItem(Find<TRadioGroup>(f, "rgPreset"), 0);

        QVERIFY(!Find<QGroupBox>(f, "gbAgeRange")->isEnabled());
        ClickItem(Find<TRadioGroup>(f, "rgTargetG"), 0);
        QVERIFY(Find<QGroupBox>(f, "gbAgeRange")->isEnabled());
        QCOMPARE(Look(f, "lblStep34"), StepLook::Next);
        // Focus given with a Tab reason moves through steps 7 to 9: each focus opens the next
        // grid. The last focus completes the final step.
        Find<TEdit>(f, "edtStartAge")->setFocus(Qt::TabFocusReason);
        QVERIFY(Find<TStringGrid>(f, "sgConstraints")->isEnabled());
        QCOMPARE(Look(f, "lblStep35"), StepLook::Next);
        Find<TStringGrid>(f, "sgConstraints")->setFocus(Qt::TabFocusReason);
        QVERIFY(Find<TStringGrid>(f, "sgInitState")->isEnabled());
        QCOMPARE(Look(f, "lblStep36"), StepLook::Next);
        QVERIFY(!Action(f, "miSave")->isEnabled());
        Find<TStringGrid>(f, "sgInitState")->setFocus(Qt::TabFocusReason);
        QCOMPARE(Look(f, "lblStep36"), StepLook::Done);
        QVERIFY(f.FinalStepOpen());
        QVERIFY(Find<TStringGrid>(f, "sgBeforeThin")->isEnabled());
        // Opening the final step sets both table choices to item 1.
        QCOMPARE(Find<TRadioGroup>(f, "rgShowYears")->ItemIndex(), 1);
        QCOMPARE(Find<TRadioGroup>(f, "rgThinInterval")->ItemIndex(), 1);
        QVERIFY(Find<QCustomPlot>(f, "Chart1")->isEnabled());
        QVERIFY(Find<QTextEdit>(f, "reDescription")->isEnabled());
        for (const char* item : {"miSave", "miSaveAs", "miExport"})
            QVERIFY2(Action(f, item)->isEnabled(), item);
        QVERIFY(!Action(f, "miCopyTables")->isEnabled()); // on the tables page only
        Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(4);
        QVERIFY(Action(f, "miCopyTables")->isEnabled());
        QVERIFY(Action(f, "miCopySelection")->isEnabled());
        QVERIFY(!Action(f, "miClearTable")->isEnabled()); // nothing is keyed in
        for (const char* item : {"miVariableSelection", "miListOfVariables", "miLargeGraph"})
            QVERIFY2(Action(f, item)->isEnabled(), item);
    }

    void stepEightIsSkippedWhileKeyedInValuesExist() {
        WindowSession w;
        TForm1& f = w.F();
        WalkPage3(f);
        ClickItem(Find<TRadioGroup>(f, "rgPreset"), 0);
        // With the second flag set, meaning keyed-in values exist, choosing a target leaves the
        // age range closed and step 7 still pending.
        f.SetEntriesExist(false, true);
        ClickItem(Find<TRadioGroup>(f, "rgTargetG"), 1);
        QVERIFY(!Find<QGroupBox>(f, "gbAgeRange")->isEnabled());
        QVERIFY(f.StepPending(7));
        f.SetEntriesExist(false, false);
        // Once the flag is cleared, a new target choice opens the age range and step 7 is no
        // longer pending.
        ClickItem(Find<TRadioGroup>(f, "rgTargetG"), 2);
        QVERIFY(Find<QGroupBox>(f, "gbAgeRange")->isEnabled());
        QVERIFY(!f.StepPending(7));
    }

    void navigationMovesOnePageAtATimeWithWrapAround() {
        WindowSession w;
        TForm1& f = w.F();
        // The spy records every page change, so a jump that passes through intermediate pages
        // shows up as several entries.
        QSignalSpy entered(Find<QTabWidget>(f, "pcTabSheets"), &QTabWidget::currentChanged);
        Action(f, "miDescription")->trigger();
        // From page 0 to 6 the window steps one page at a time, which gives six changes. Going
        // back to page 2 gives the changes 5, 4, 3, 2.
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 6);
        QCOMPARE(entered.size(), 6);
        entered.clear();
        Action(f, "miSpeciesSite")->trigger();
        QCOMPARE(entered.size(), 4);
        QList<int> passed;
        for (const QList<QVariant>& e : entered)
            passed << e.at(0).toInt();
        QCOMPARE(passed, QList<int>({5, 4, 3, 2}));
        Action(f, "miDescription")->trigger();
        // Next from the last page wraps to page 0, and Previous from page 0 wraps to page 6.
        Action(f, "miNextTab")->trigger();
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 0);
        Action(f, "miPreviousTab")->trigger();
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 6);
        Action(f, "miGYtable")->trigger();
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 4);
        QTest::mouseClick(Find<QToolButton>(f, "sbtnNext3"), Qt::LeftButton);
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 5);
        Action(f, "miThin")->trigger();
        QTest::mouseClick(Find<QToolButton>(f, "sbtnPrevious2"), Qt::LeftButton);
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 2);
        QTest::mouseClick(Find<QToolButton>(f, "sbtnPrevious1"), Qt::LeftButton);
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 1);
        // miStart leads to index 2, the page that holds the first step.
        Action(f, "miStart")->trigger();
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 2);
        Action(f, "miWelcome")->trigger();
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 0);
    }

    void shortcutsFollowTheLanguage() {
        WindowSession w;
        TForm1& f = w.F();
        // In Danish, Previous and Next use Ctrl+Alt+F and Ctrl+Alt+N. English changes Previous to
        // Ctrl+Alt+P.
        QCOMPARE(Action(f, "miPreviousTab")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Alt+F")));
        QCOMPARE(Action(f, "miNextTab")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+N")));
        QCOMPARE(Action(f, "miGYgraphs")->shortcut(), QKeySequence(QStringLiteral("Ctrl+6")));
        Action(f, "miEnglish")->trigger();
        QCOMPARE(Action(f, "miPreviousTab")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Alt+P")));
        f.activateWindow();
        // Ctrl+5 opens the fifth page, which is index 4.
        QTest::keyClick(&f, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 4);
        QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 5);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 4);
    }

    void newTableAsksOnlyWhenChanged() {
        WindowSession w;
        TForm1& f = w.F();
        WalkPage3(f);
        w.sink.entries.clear(); // the walk's default inputs warn of extrapolated site classes
        Find<QTabWidget>(f, "pcTabSheets")->setCurrentIndex(5);
        // Marking the table changed shows the changed mark on the tables page.
        f.SetTableChanged();
        QVERIFY(Find<QWidget>(f, "shChanged")->isVisibleTo(Find<QWidget>(f, "TabSheet5")));
        // Cancel leaves everything as it was: page, changed flag and species choice.
        w.sink.choices = {RecorderSink::Answer::Cancel};
        Action(f, "miNew")->trigger();
        QCOMPARE(w.sink.entries.size(), std::size_t(1));
        QCOMPARE(w.sink.entries[0].kind, QStringLiteral("yesnocancel"));
        QCOMPARE(w.sink.entries[0].text,
                 QStringLiteral("   Produktionsoversigten er ændret siden den blev gemt.   \r\n"
                                "   Ønsker du at gemme den først?   "));
        QCOMPARE(w.sink.entries[0].title, QStringLiteral("   Slet alt?"));
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 5);
        QVERIFY(f.TableChanged());
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->ItemIndex(), 0);

        // With a current file and the answer No, the table is cleared without saving. The file
        // moves to the remembered name, and the open-existing item shows it.
        f.SetCurrentFileName(QStringLiteral("/data/stands/beech.zelvo"));
        w.sink.choices = {RecorderSink::Answer::No};
        Action(f, "miNew")->trigger();
        QCOMPARE(w.sink.entries.size(), std::size_t(2));
        QCOMPARE(Find<QTabWidget>(f, "pcTabSheets")->currentIndex(), 2);
        QVERIFY(!f.TableChanged());
        QVERIFY(!Find<QWidget>(f, "shChanged")->isVisibleTo(Find<QWidget>(f, "TabSheet5")));
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->ItemIndex(), -1);
        QCOMPARE(Look(f, "lblStep21"), StepLook::Next);
        QCOMPARE(Look(f, "lblStep22"), StepLook::Disabled);
        QVERIFY(!Find<TRadioGroup>(f, "rgSiteQuality")->isEnabled());
        QVERIFY(!Action(f, "miNew")->isEnabled());
        QVERIFY(f.CurrentFileName().isEmpty());
        QCOMPARE(f.RememberedFileName(), QStringLiteral("/data/stands/beech.zelvo"));
        QVERIFY(Action(f, "miOpenExisting")->isVisible());
        QVERIFY(f.windowTitle().startsWith(QStringLiteral("ZELVO: Produktionsoversigter")));

        // Unchanged: no question at all.
        ClickItem(Find<TRadioGroup>(f, "rgSpecies"), 2);
        Action(f, "miNew")->trigger();
        // The count stays at 2 because no question was asked for the unchanged table.
        QCOMPARE(w.sink.entries.size(), std::size_t(2));
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->ItemIndex(), -1);
    }

    void closeQueryKeepsAChangedTableOnCancel() {
        WindowSession w;
        TForm1& f = w.F();
        Action(f, "miEnglish")->trigger();
        f.SetTableChanged();
        // Cancel keeps the window open, and no status file is written until the window really
        // closes.
        w.sink.choices = {RecorderSink::Answer::Cancel};
        Action(f, "miClose")->trigger();
        QVERIFY(f.isVisible());
        QCOMPARE(w.sink.entries.back().text,
                 QStringLiteral("   The growth and yield table has been changed since it was "
                                "saved.   \r\n   Do you want to save it first?   "));
        QCOMPARE(w.sink.entries.back().title, QStringLiteral("   Close?"));
        QVERIFY(!QFile::exists(StatusFile));
        w.sink.choices = {RecorderSink::Answer::No};
        Action(f, "miClose")->trigger();
        QVERIFY(!f.isVisible());
        // After closing in English, the first flag is 1 and the others keep their defaults.
        QCOMPARE(ReadTextFile(StatusFile), QByteArray(" 1 1 1 0 1\r\n"));
    }

    void unchangedTableClosesWithoutQuestion() {
        WindowSession w;
        // close() returns true and no message is raised.
        QVERIFY(w.form->close());
        QVERIFY(w.sink.entries.empty());
    }

    void statusFileRoundTrip() {
        WindowSession w(false);
        {
            TForm1& f = w.Start();
            Action(f, "miEnglish")->trigger();
            Action(f, "miAutoUpdate")->trigger();
            Action(f, "miSemiColon")->trigger();
            Action(f, "miShowA0param")->trigger();
            f.SetCurrentFileName(QStringLiteral("/home/forester/tables/ash stand.zelvo"));
            QVERIFY(f.close());
        }
        QCOMPARE(ReadTextFile(StatusFile),
                 QByteArray(" 1 0 1 1 0\r\n/home/forester/tables/ash stand.zelvo\r\n"));
        // The language flag is reset so that English can only come back from the status file.
        SetEnglishActive(false);
        TForm1& f = w.Start();
        QVERIFY(EnglishActive());
        QVERIFY(!Action(f, "miAutoUpdate")->isChecked());
        QVERIFY(Action(f, "miSemiColon")->isChecked());
        QVERIFY(Action(f, "miShowA0param")->isChecked());
        QVERIFY(Action(f, "miVertShiftGraph")->isChecked());
        QCOMPARE(f.RememberedFileName(), QStringLiteral("/home/forester/tables/ash stand.zelvo"));
        // A path without a drive letter is shortened to its first three characters, "..", and the
        // name without its extension.
        QCOMPARE(Action(f, "miOpenExisting")->text(), QStringLiteral("&1:  /ho../ash stand"));
        // Without a current file the remembered one is written back.
        QVERIFY(f.close());
        QCOMPARE(ReadTextFile(StatusFile),
                 QByteArray(" 1 0 1 1 0\r\n/home/forester/tables/ash stand.zelvo\r\n"));
    }

    void languageSwitchRelabelsCaptionsMenusAndItems() {
        WindowSession w;
        TForm1& f = w.F();
        // Each case pairs the expected English and Danish texts with a lambda that reads what the
        // window shows at that moment.
        struct Case {
            const char* english;
            const char* danish;
            std::function<QString()> shown;
        };
        const std::vector<Case> cases = {
            {"&Files", "&Filer", [&] { return Find<QMenu>(f, "miFile")->title(); }},
            {"&New table (clear this one)", "&Ny oversigt (ryd denne)",
             [&] { return Action(f, "miNew")->text(); }},
            {"   &Go to the first step   ", "   &Gå til første trin   ",
             [&] { return Action(f, "miStart")->text(); }},
            {"&Graphs with vertical shifts", "&Grafik med lodrette skift",
             [&] { return Action(f, "miVertShiftGraph")->text(); }},
            {"&7 Description", "&7 Beskrivelse",
             [&] { return Find<QTabWidget>(f, "pcTabSheets")->tabText(6); }},
            {" Select a tree &species: ", " Vælg &træart: ",
             [&] { return Find<TRadioGroup>(f, "rgSpecies")->title(); }},
            {"Height corresponding to the mean basal area (Hg) of the stand",
             "Grundflademiddelhøjde (Hg): Højde svarende til middelstammegrundfladen",
             [&] { return Find<TRadioGroup>(f, "rgHeight")->Item(1); }},
            {" Coarse sand [%]", " Groft sand [%]",
             [&] { return Find<TStringGrid>(f, "sgSoil")->Cell(3, 0); }},
            {"Commercial volume >10 cm", "Salgbar masse >10 cm",
             [&] { return Find<TRadioGroup>(f, "rgVolume")->Item(3); }},
            {" (Not defined until choice in Box 6 has been made)",
             " (Ikke defineret før valg i Boks 6 er udført)",
             [&] { return Find<TStringGrid>(f, "sgConstraints")->Cell(0, 4); }},
            {"N.A.", "UDEF.", [&] { return Find<TStringGrid>(f, "sgConstraints")->Cell(2, 1); }},
            {" Stand height, Hdom (m)", " Bevoksningshøjde, Hdom (m)",
             [&] { return Find<TStringGrid>(f, "sgInitState")->Cell(0, 0); }},
            {"S&tand state before thinning at age 20:",
             "Bevo&ksningstilstand før tynding ved alder 20:",
             [&] { return Find<QLabel>(f, "lblInitState")->text(); }},
            {"Varying (specify)", "Varierende (angiv)",
             [&] { return Find<TRadioGroup>(f, "rgThinInterval")->Item(2); }},
            {"No table created", "Der er ikke beregnet nogen tabel",
             [&] { return Find<QLabel>(f, "lblErrorMsgs")->text(); }},
            {"Go to next page", "Gå til næste side",
             [&] { return Find<QToolButton>(f, "sbtnNext2")->toolTip(); }},
            {"Right-click to see the pop-up menu", "Højre-klik for at se pop-up menuen",
             [&] { return Find<QCustomPlot>(f, "Chart3")->toolTip(); }},
            {"&Describe the growth and yield table here:", "&Beskriv produktionsoversigten her:",
             [&] { return Find<QLabel>(f, "lblDescription")->text(); }},
        };
        for (const Case& c : cases)
            QCOMPARE(c.shown(), QString::fromUtf8(c.danish));
        // The checked language item is also disabled, so it cannot be chosen again.
        QVERIFY(Action(f, "miDanish")->isChecked());
        QVERIFY(!Action(f, "miDanish")->isEnabled());
        QVERIFY(Find<QWidget>(f, "imgWelcomeDK")->isVisibleTo(Find<QWidget>(f, "TabSheet1")));
        QVERIFY(!Find<QWidget>(f, "imgWelcomeUK")->isVisibleTo(Find<QWidget>(f, "TabSheet1")));
        Action(f, "miEnglish")->trigger();
        for (const Case& c : cases)
            QCOMPARE(c.shown(), QString::fromUtf8(c.english));
        QVERIFY(Action(f, "miEnglish")->isChecked());
        QVERIFY(!Action(f, "miEnglish")->isEnabled());
        QVERIFY(Action(f, "miDanish")->isEnabled());
        QVERIFY(Find<QWidget>(f, "imgWelcomeUK")->isVisibleTo(Find<QWidget>(f, "TabSheet1")));
        QVERIFY(f.windowTitle().startsWith(
            QStringLiteral("ZELVO: Growth and yield tables based on dynamic growth models    ")));
        Action(f, "miDanish")->trigger();
        for (const Case& c : cases)
            QCOMPARE(c.shown(), QString::fromUtf8(c.danish));
    }

    void descriptionTemplateFollowsLanguageUntilEdited() {
        WindowSession w;
        TForm1& f = w.F();
        QTextEdit* re = Find<QTextEdit>(f, "reDescription");
        // The unedited template follows each language switch and does not mark the table changed.
        QVERIFY(re->toPlainText().startsWith(QStringLiteral("ZELVO\n\nProduktionsoversigt\n")));
        Action(f, "miEnglish")->trigger();
        QVERIFY(re->toPlainText().startsWith(QStringLiteral("ZELVO\n\nGrowth and yield table\n")));
        QVERIFY(!f.TableChanged());
        // Everything is enabled so that the description editor accepts typing.
        f.EnableAll();
        re->setFocus();
        QTest::keyClicks(re, "Thinned from below");
        QVERIFY(f.DescriptionEdited());
        QVERIFY(f.TableChanged());
        const QString edited = re->toPlainText();
        // Once the description has been edited, a language switch leaves the text as typed.
        Action(f, "miDanish")->trigger();
        QCOMPARE(re->toPlainText(), edited);
    }

    void guidePageShowsFileOrErrorLine() {
        WindowSession w(false);
        // Only the English guide is copied, so the Danish start shows an error line naming the
        // Danish file.
        QVERIFY(CopyDataFile(QStringLiteral("RavEzInfUK.rtf")));
        TForm1& f = w.Start();
        QCOMPARE(Find<QTextEdit>(f, "reInfo")->toPlainText(),
                 QStringLiteral("   Fejl: Informationsfilen blev ikke fundet: RavEzInfDK.rtf"));
        Action(f, "miEnglish")->trigger();
        const QString guide = Find<QTextEdit>(f, "reInfo")->toPlainText();
        QVERIFY(!guide.contains(QStringLiteral("Error")));
        // The English guide loads from the copied file, so it contains no error line and runs well
        // past 200 characters.
        QVERIFY(guide.size() > 200);
    }

    // The information window closes by its button and by Esc.
    void aboutWindowClosesByButtonAndEsc() {
        WindowSession w;
        TForm1& f = w.F();
        QWidget* about = Find<QWidget>(f, "TInfoForm");
        auto* close = Find<QPushButton>(*about, "btnClose");
        Action(f, "miAbout")->trigger();
        // Waits until the window is really exposed, so the button click and Esc reach a shown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(close->text(), QStringLiteral("&Luk"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!about->isVisible());
        Action(f, "miEnglish")->trigger();
        Action(f, "miAbout")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QTest::keyClick(Find<QWidget>(*about, "reAbout"), Qt::Key_Escape);
        QVERIFY(!about->isVisible());
    }

    void fileNamesForCaptionAndMenu_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("menuCaption");
        // ShortFileName upper-cases the name together with its extension. The menu caption
        // shortens a drive path to the drive, "\..", and the name without ".zelvo".
        QTest::newRow("windows path") << "C:\\Skov\\Plan\\bøg 1.zelvo"
                                      << "BØG 1.ZELVO"
                                      << "&1:  C:\\..\\bøg 1";
        // On a drive root the caption keeps the whole path, extension included.
        QTest::newRow("drive root") << "C:\\eg.zelvo"
                                    << "EG.ZELVO"
                                    << "&1:  C:\\eg.zelvo";
        QTest::newRow("unix path") << "/home/a/ask.zelvo"
                                   << "ASK.ZELVO"
                                   << "&1:  /ho../ask";
        // Only ".zelvo" is dropped; other extensions stay in the caption.
        QTest::newRow("other extension") << "/tmp/x/table.txt"
                                         << "TABLE.TXT"
                                         << "&1:  /tm../table.txt";
        // A bare name is shown whole.
        QTest::newRow("bare name") << "gran.zelvo"
                                   << "GRAN.ZELVO"
                                   << "&1:  gran.zelvo";
    }
    void fileNamesForCaptionAndMenu() {
        QFETCH(QString, path);
        QFETCH(QString, shortName);
        QFETCH(QString, menuCaption);
        QCOMPARE(TForm1::ShortFileName(path), shortName);
        TempWorkDir dir;
        RecorderSink sink;
        // An unshown window is enough for the menu caption and the window title.
        TForm1 f;
        f.DefineOpenExistingCaption(path);
        QCOMPARE(Action(f, "miOpenExisting")->text(), menuCaption);
        // The tool tip always carries the full, unshortened path.
        QCOMPARE(Action(f, "miOpenExisting")->toolTip(), path);
        f.SetCurrentFileName(path);
        f.SetFormCaption();
        QVERIFY(f.windowTitle().startsWith(
            shortName +
            QStringLiteral(":  Produktionsoversigt baseret på dynamiske vækstmodeller    ")));
    }
};

ZELVO_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
