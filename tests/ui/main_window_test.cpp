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
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <memory>
#include <qcustomplot.h>

namespace {

const QString StatusFile = QString::fromLatin1(StatusFileName);

// A shown main window in the current working directory.
std::unique_ptr<TForm1> StartForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    QTest::qWait(20);
    return form;
}

StepLook Look(TForm1& f, const char* label) {
    return GetStepLook(f.findChild<QLabel*>(QLatin1String(label)));
}

QColor LabelColour(TForm1& f, const char* label) {
    return f.findChild<QLabel*>(QLatin1String(label))
        ->palette()
        .color(QPalette::Active, QPalette::WindowText);
}

// Walks steps 1 to 6 on page 3: beech, stand height at an age, Hdom, volume.
void WalkPage3(TForm1& f) {
    ClickItem(f.TabSheet3->rgSpecies, 0);
    ClickItem(f.TabSheet3->rgSiteQuality, 1);
    ClickItem(f.TabSheet3->rgHeight, 0);
    f.EnableStep(5);
    ClickItem(f.TabSheet3->rgVolume, 0);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(false); }

    void missingParameterFileShowsLoaderMessageAndCloses() {
        TempWorkDir dir;
        RecorderSink sink;
        auto form = StartForm();
        form->FormActivate();
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(sink.entries.size(), std::size_t(1));
        QCOMPARE(sink.entries[0].kind, QStringLiteral("error"));
        QCOMPARE(sink.entries[0].text,
                 QStringLiteral("   Parameter-filen ZelvoPar.drc blev ikke fundet!   \r\n"
                                "   Programmet afsluttes.   "));
        // The status file is still written.
        QCOMPARE(ReadTextFile(StatusFile), QByteArray(" 0 1 1 0 1\r\n"));
    }

    void firstStartStaysOnWelcomePageWithStepOneOpen() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        form->FormActivate();
        QVERIFY(f.ParametersLoaded());
        QVERIFY(!f.StatusRestored());
        QCOMPARE(f.TabSheet3->rgSpecies->Count(), 7);
        QVERIFY(f.TabSheet3->rgSpecies->Item(0).startsWith(QStringLiteral("Bøg")));
        QVERIFY(f.TabSheet3->rgSpecies->Item(0).endsWith(QStringLiteral("(Fagus sylvatica)")));
        QCOMPARE(f.pcTabSheets->tabText(0), QStringLiteral("&1 Velkommen"));
        // Step 1 only: label 1 blue, every other label disabled.
        QCOMPARE(Look(f, "lblStep21"), StepLook::Next);
        QCOMPARE(LabelColour(f, "lblStep21"), QColor(0, 0, 255));
        for (const char* l : {"lblStep22", "lblStep25", "lblStep31", "lblStep32a", "lblStep36"})
            QCOMPARE(Look(f, l), StepLook::Disabled);
        QVERIFY(f.TabSheet3->rgSpecies->isEnabled());
        QVERIFY(!f.TabSheet3->rgSiteQuality->isEnabled());
        QVERIFY(!f.TabSheet4->rgPreset->isEnabled());
        QVERIFY(!f.TabSheet5->sgBeforeThin->isEnabled());
        QVERIFY(!f.miNew->isEnabled());
        QVERIFY(!f.miOpenExisting->isVisible());
        // No status file: the welcome page stays.
        QTest::qWait(1200);
        QCOMPARE(f.pcTabSheets->currentIndex(), 0);
        QVERIFY(sink.entries.empty());
    }

    void statusFileRestoresPreferencesAndMovesToPage3() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        WriteTextFile(StatusFile, " 1 0 0 1 0\r\nC:\\tables\\old\\beech.zelvo\r\n");
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        QVERIFY(f.StatusRestored());
        QVERIFY(EnglishActive());
        QCOMPARE(f.pcTabSheets->tabText(2), QStringLiteral("&3 Tree species and site"));
        QVERIFY(!f.miAutoUpdate->isChecked());
        QVERIFY(!f.miVertShiftGraph->isChecked());
        QVERIFY(f.miShowA0param->isChecked());
        QVERIFY(f.miSemiColon->isChecked());
        QVERIFY(f.miOpenExisting->isVisible());
        QVERIFY(f.miOpenExisting->isEnabled());
        QCOMPARE(f.miOpenExisting->text(), QStringLiteral("&1:  C:\\..\\beech"));
        QCOMPARE(f.RememberedFileName(), QStringLiteral("C:\\tables\\old\\beech.zelvo"));
        f.FormActivate();
        QCOMPARE(f.pcTabSheets->currentIndex(), 0);
        QTRY_COMPARE(f.pcTabSheets->currentIndex(), 2);
        QVERIFY(f.TabSheet3->edtA0parameter->isVisible());
    }

    void statusFileFlagsCountOnlyWhenOne_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("tab");
        QTest::newRow("two is Danish") << QByteArray(" 2 1 1 0 1\r\n") << true << false << true;
        QTest::newRow("english, semicolon") << QByteArray(" 1 1 1 0 0") << true << true << false;
        QTest::newRow("unix line end") << QByteArray(" 1 1 1 0 1\n") << true << true << true;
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
        QVERIFY(s->lastFile.isEmpty());
    }

    void stepMachineOpensOneStepAfterAnother() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        f.pcTabSheets->setCurrentIndex(2);
        ClickItem(f.TabSheet3->rgSpecies, 0);
        QCOMPARE(Look(f, "lblStep21"), StepLook::Done);
        QCOMPARE(LabelColour(f, "lblStep21"), QColor(128, 128, 128));
        QCOMPARE(Look(f, "lblStep22"), StepLook::Next);
        QVERIFY(f.TabSheet3->rgSiteQuality->isEnabled());
        QVERIFY(f.miNew->isEnabled());
        QVERIFY(f.windowTitle().contains(QStringLiteral("(Bøg)")));

        ClickItem(f.TabSheet3->rgSiteQuality, 1);
        QCOMPARE(Look(f, "lblStep23"), StepLook::Next);
        QCOMPARE(Look(f, "lblStep22"), StepLook::Done);
        QVERIFY(f.TabSheet3->gbSiteIndex->isVisible());
        QVERIFY(f.TabSheet3->edtStandHeight->isVisible());
        QVERIFY(!f.TabSheet3->edtSiteClass->isVisible());
        QVERIFY(!f.TabSheet3->sgInventory->isVisible());
        ClickItem(f.TabSheet3->rgSiteQuality, 4);
        QVERIFY(f.TabSheet3->sgSoil->isVisible());
        QVERIFY(!f.TabSheet3->gbSiteIndex->isVisible());

        ClickItem(f.TabSheet3->rgHeight, 0);
        QCOMPARE(Look(f, "lblStep24"), StepLook::Next);
        QVERIFY(f.TabSheet3->sgSoil->isEnabled());
        QCOMPARE(f.TabSheet3->sgSoil->BackgroundColour(), QColor(Qt::white));
        // Soil percentages that sum to 100 give a growth parameter, without
        // which the volume step cannot open the thinning page.
        const char* soil[] = {"20", "30", "40", "10"};
        for (int c = 0; c < 4; ++c)
            f.TabSheet3->sgSoil->SetCell(c, 1, QString::fromLatin1(soil[c]));
        f.EnableStep(5);
        ClickItem(f.TabSheet3->rgVolume, 0);
        QCOMPARE(Look(f, "lblStep25"), StepLook::Done);
        QCOMPARE(Look(f, "lblStep31"), StepLook::Next);
        QVERIFY(f.TabSheet4->rgPreset->isEnabled());

        // A step no longer pending stays grey: choosing the species again
        // turns no label blue.
        ClickItem(f.TabSheet3->rgSpecies, 1);
        QCOMPARE(Look(f, "lblStep22"), StepLook::Done);
        for (const char* l : {"lblStep21", "lblStep23", "lblStep24", "lblStep25"})
            QCOMPARE(Look(f, l), StepLook::Done);

        f.pcTabSheets->setCurrentIndex(3);
        ClickItem(f.TabSheet4->rgPreset, 0);
        for (const char* l : {"lblStep32", "lblStep32a", "lblStep33", "lblStep33a"})
            QCOMPARE(LabelColour(f, l), QColor(0, 0, 255));
        QCOMPARE(Look(f, "lblStep31"), StepLook::Done);
        QVERIFY(f.TabSheet4->gbTargetG->isEnabled());
        QVERIFY(!f.TabSheet4->gbThinning->isEnabled());
        QCOMPARE(Look(f, "lblStep33a"), StepLook::Disabled);
        ClickItem(f.TabSheet4->rgPreset, 1);
        QVERIFY(!f.TabSheet4->gbTargetG->isEnabled());
        QVERIFY(f.TabSheet4->gbThinning->isEnabled());
        QVERIFY(f.TabSheet4->tbThinIstart->isEnabled());
        ClickItem(f.TabSheet4->rgPreset, 0);

        QVERIFY(!f.TabSheet4->gbAgeRange->isEnabled());
        ClickItem(f.TabSheet4->rgTargetG, 0);
        QVERIFY(f.TabSheet4->gbAgeRange->isEnabled());
        QCOMPARE(Look(f, "lblStep34"), StepLook::Next);
        f.TabSheet4->edtStartAge->setFocus(Qt::TabFocusReason);
        QVERIFY(f.TabSheet4->sgConstraints->isEnabled());
        QCOMPARE(Look(f, "lblStep35"), StepLook::Next);
        f.TabSheet4->sgConstraints->setFocus(Qt::TabFocusReason);
        QVERIFY(f.TabSheet4->sgInitState->isEnabled());
        QCOMPARE(Look(f, "lblStep36"), StepLook::Next);
        QVERIFY(!f.miSave->isEnabled());
        f.TabSheet4->sgInitState->setFocus(Qt::TabFocusReason);
        QCOMPARE(Look(f, "lblStep36"), StepLook::Done);
        QVERIFY(f.FinalStepOpen());
        QVERIFY(f.TabSheet5->sgBeforeThin->isEnabled());
        QCOMPARE(f.TabSheet5->rgShowYears->ItemIndex(), 1);
        QCOMPARE(f.TabSheet5->rgThinInterval->ItemIndex(), 1);
        QVERIFY(f.TabSheet6->Charts[0]->isEnabled());
        QVERIFY(f.TabSheet7->reDescription->isEnabled());
        for (QAction* a : {f.miSave, f.miSaveAs, f.miExport})
            QVERIFY(a->isEnabled());
        // Copying belongs to the tables page.
        QVERIFY(!f.miCopyTables->isEnabled());
        f.pcTabSheets->setCurrentIndex(4);
        QVERIFY(f.miCopyTables->isEnabled());
        QVERIFY(f.miVariableSelection->isEnabled());
        QVERIFY(!f.miClearTable->isEnabled());
    }

    void stepEightIsSkippedWhileKeyedInValuesExist() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        WalkPage3(f);
        ClickItem(f.TabSheet4->rgPreset, 0);
        f.ThinEntriesExist = true;
        ClickItem(f.TabSheet4->rgTargetG, 1);
        QVERIFY(!f.TabSheet4->gbAgeRange->isEnabled());
        QVERIFY(f.StepPending(7));
        f.ThinEntriesExist = false;
        ClickItem(f.TabSheet4->rgTargetG, 2);
        QVERIFY(f.TabSheet4->gbAgeRange->isEnabled());
        QVERIFY(!f.StepPending(7));
    }

    void navigationMovesOnePageAtATimeWithWrapAround() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        QSignalSpy entered(f.pcTabSheets, &QTabWidget::currentChanged);
        f.miDescription->trigger();
        QCOMPARE(f.pcTabSheets->currentIndex(), 6);
        QCOMPARE(entered.size(), 6);
        entered.clear();
        f.miSpeciesSite->trigger();
        QCOMPARE(entered.size(), 4);
        QList<int> passed;
        for (const QList<QVariant>& e : entered)
            passed << e.at(0).toInt();
        QCOMPARE(passed, QList<int>({5, 4, 3, 2}));
        f.miDescription->trigger();
        f.miNextTab->trigger();
        QCOMPARE(f.pcTabSheets->currentIndex(), 0);
        f.miPreviousTab->trigger();
        QCOMPARE(f.pcTabSheets->currentIndex(), 6);
        f.miGYtable->trigger();
        QCOMPARE(f.pcTabSheets->currentIndex(), 4);
        QTest::mouseClick(f.TabSheet5->sbtnNext3, Qt::LeftButton);
        QCOMPARE(f.pcTabSheets->currentIndex(), 5);
        f.miThin->trigger();
        QTest::mouseClick(f.TabSheet4->sbtnPrevious2, Qt::LeftButton);
        QCOMPARE(f.pcTabSheets->currentIndex(), 2);
        QTest::mouseClick(f.TabSheet3->sbtnPrevious1, Qt::LeftButton);
        QCOMPARE(f.pcTabSheets->currentIndex(), 1);
        f.miStart->trigger();
        QCOMPARE(f.pcTabSheets->currentIndex(), 2);
        f.miWelcome->trigger();
        QCOMPARE(f.pcTabSheets->currentIndex(), 0);
    }

    void shortcutsFollowTheLanguage() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        QCOMPARE(f.miPreviousTab->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+F")));
        QCOMPARE(f.miNextTab->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+N")));
        QCOMPARE(f.miGYgraphs->shortcut(), QKeySequence(QStringLiteral("Ctrl+6")));
        f.miEnglish->trigger();
        QCOMPARE(f.miPreviousTab->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));
        f.activateWindow();
        QTest::keyClick(&f, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(f.pcTabSheets->currentIndex(), 4);
        QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(f.pcTabSheets->currentIndex(), 5);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(f.pcTabSheets->currentIndex(), 4);
    }

    void newTableAsksOnlyWhenChanged() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        WalkPage3(f);
        sink.entries.clear(); // the walk's default inputs warn of extrapolated site classes
        f.pcTabSheets->setCurrentIndex(5);
        f.SetTableChanged();
        QVERIFY(f.TabSheet5->shChanged->isVisibleTo(f.TabSheet5));
        sink.answers = {false};
        f.miNew->trigger();
        QCOMPARE(sink.entries.size(), std::size_t(1));
        QCOMPARE(sink.entries[0].kind, QStringLiteral("yesno"));
        QCOMPARE(
            sink.entries[0].text,
            QStringLiteral("   Slet alle indtastninger uden at lagre produktionsoversigten?   "));
        QCOMPARE(sink.entries[0].title, QStringLiteral("   Slet alt?"));
        QCOMPARE(f.pcTabSheets->currentIndex(), 5);
        QVERIFY(f.TableChanged());
        QCOMPARE(f.TabSheet3->rgSpecies->ItemIndex(), 0);

        f.SetCurrentFileName(QStringLiteral("/data/stands/beech.zelvo"));
        sink.answers = {true};
        f.miNew->trigger();
        QCOMPARE(sink.entries.size(), std::size_t(2));
        QCOMPARE(f.pcTabSheets->currentIndex(), 2);
        QVERIFY(!f.TableChanged());
        QVERIFY(!f.TabSheet5->shChanged->isVisibleTo(f.TabSheet5));
        QCOMPARE(f.TabSheet3->rgSpecies->ItemIndex(), -1);
        QCOMPARE(Look(f, "lblStep21"), StepLook::Next);
        QCOMPARE(Look(f, "lblStep22"), StepLook::Disabled);
        QVERIFY(!f.TabSheet3->rgSiteQuality->isEnabled());
        QVERIFY(!f.miNew->isEnabled());
        QVERIFY(f.CurrentFileName().isEmpty());
        QCOMPARE(f.RememberedFileName(), QStringLiteral("/data/stands/beech.zelvo"));
        QVERIFY(f.miOpenExisting->isVisible());
        QVERIFY(f.windowTitle().startsWith(QStringLiteral("ZELVO: Produktionsoversigter")));

        // Unchanged: no question at all.
        ClickItem(f.TabSheet3->rgSpecies, 2);
        f.miNew->trigger();
        QCOMPARE(sink.entries.size(), std::size_t(2));
        QCOMPARE(f.TabSheet3->rgSpecies->ItemIndex(), -1);
    }

    void closeQueryKeepsAChangedTableUnlessYes() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        f.miEnglish->trigger();
        f.SetTableChanged();
        sink.answers = {false};
        f.miClose->trigger();
        QVERIFY(f.isVisible());
        QCOMPARE(sink.entries.back().text,
                 QStringLiteral("   Close without saving growth and yield table?   "));
        QCOMPARE(sink.entries.back().title, QStringLiteral("   Close?"));
        QVERIFY(!QFile::exists(StatusFile));
        sink.answers = {true};
        f.miClose->trigger();
        QVERIFY(!f.isVisible());
        QCOMPARE(ReadTextFile(StatusFile), QByteArray(" 1 1 1 0 1\r\n"));
    }

    void unchangedTableClosesWithoutQuestion() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        QVERIFY(form->close());
        QVERIFY(sink.entries.empty());
    }

    void statusFileRoundTrip() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        {
            auto form = StartForm();
            TForm1& f = *form;
            f.miEnglish->trigger();
            f.miAutoUpdate->trigger();
            f.miSemiColon->trigger();
            f.miShowA0param->trigger();
            f.SetCurrentFileName(QStringLiteral("/home/forester/tables/ash stand.zelvo"));
            QVERIFY(f.close());
        }
        QCOMPARE(ReadTextFile(StatusFile),
                 QByteArray(" 1 0 1 1 0\r\n/home/forester/tables/ash stand.zelvo\r\n"));
        SetEnglishActive(false);
        auto form = StartForm();
        TForm1& f = *form;
        QVERIFY(EnglishActive());
        QVERIFY(!f.miAutoUpdate->isChecked());
        QVERIFY(f.miSemiColon->isChecked());
        QVERIFY(f.miShowA0param->isChecked());
        QVERIFY(f.miVertShiftGraph->isChecked());
        QCOMPARE(f.RememberedFileName(), QStringLiteral("/home/forester/tables/ash stand.zelvo"));
        QCOMPARE(f.miOpenExisting->text(), QStringLiteral("&1:  /ho../ash stand"));
        // Without a current file the remembered one is written back.
        QVERIFY(f.close());
        QCOMPARE(ReadTextFile(StatusFile),
                 QByteArray(" 1 0 1 1 0\r\n/home/forester/tables/ash stand.zelvo\r\n"));
    }

    void languageSwitchRelabelsCaptionsMenusAndItems() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        struct Case {
            const char* english;
            const char* danish;
            std::function<QString()> shown;
        };
        const std::vector<Case> cases = {
            {"&Files", "&Filer", [&] { return f.miFile->title(); }},
            {"&New table (clear this one)", "&Ny oversigt (ryd denne)",
             [&] { return f.miNew->text(); }},
            {"   &Go to the first step   ", "   &Gå til første trin   ",
             [&] { return f.miStart->text(); }},
            {"&Graphs with vertical shifts", "&Grafik med lodrette skift",
             [&] { return f.miVertShiftGraph->text(); }},
            {"&7 Description", "&7 Beskrivelse", [&] { return f.pcTabSheets->tabText(6); }},
            {" Select a tree &species: ", " Vælg &træart: ",
             [&] { return f.TabSheet3->rgSpecies->title(); }},
            {"Height corresponding to the mean basal area (Hg) of the stand",
             "Grundflademiddelhøjde (Hg): Højde svarende til middelstammegrundfladen",
             [&] { return f.TabSheet3->rgHeight->Item(1); }},
            {" Coarse sand [%]", " Groft sand [%]",
             [&] { return f.TabSheet3->sgSoil->Cell(3, 0); }},
            {"Commercial volume >10 cm", "Salgbar masse >10 cm",
             [&] { return f.TabSheet3->rgVolume->Item(3); }},
            {" (Not defined until choice in Box 6 has been made)",
             " (Ikke defineret før valg i Boks 6 er udført)",
             [&] { return f.TabSheet4->sgConstraints->Cell(0, 4); }},
            {"N.A.", "UDEF.", [&] { return f.TabSheet4->sgConstraints->Cell(2, 1); }},
            {" Stand height, Hdom (m)", " Bevoksningshøjde, Hdom (m)",
             [&] { return f.TabSheet4->sgInitState->Cell(0, 0); }},
            {"S&tand state before thinning at age 20:",
             "Bevo&ksningstilstand før tynding ved alder 20:",
             [&] { return f.TabSheet4->lblInitState->text(); }},
            {"Varying (specify)", "Varierende (angiv)",
             [&] { return f.TabSheet5->rgThinInterval->Item(2); }},
            {"No table created", "Der er ikke beregnet nogen tabel",
             [&] { return f.TabSheet5->lblErrorMsgs->text(); }},
            {"Go to next page", "Gå til næste side",
             [&] { return f.TabSheet4->sbtnNext2->toolTip(); }},
            {"Right-click to see the pop-up menu", "Højre-klik for at se pop-up menuen",
             [&] { return f.TabSheet6->Charts[2]->toolTip(); }},
            {"&Describe the growth and yield table here:", "&Beskriv produktionsoversigten her:",
             [&] { return f.TabSheet7->lblDescription->text(); }},
        };
        for (const Case& c : cases)
            QCOMPARE(c.shown(), QString::fromUtf8(c.danish));
        QVERIFY(f.miDanish->isChecked());
        QVERIFY(!f.miDanish->isEnabled());
        QVERIFY(f.TabSheet1->imgWelcomeDK->isVisibleTo(f.TabSheet1));
        QVERIFY(!f.TabSheet1->imgWelcomeUK->isVisibleTo(f.TabSheet1));
        f.miEnglish->trigger();
        for (const Case& c : cases)
            QCOMPARE(c.shown(), QString::fromUtf8(c.english));
        QVERIFY(f.miEnglish->isChecked());
        QVERIFY(!f.miEnglish->isEnabled());
        QVERIFY(f.miDanish->isEnabled());
        QVERIFY(f.TabSheet1->imgWelcomeUK->isVisibleTo(f.TabSheet1));
        QVERIFY(f.windowTitle().startsWith(
            QStringLiteral("ZELVO: Growth and yield tables based on dynamic growth models    ")));
        f.miDanish->trigger();
        for (const Case& c : cases)
            QCOMPARE(c.shown(), QString::fromUtf8(c.danish));
    }

    void descriptionTemplateFollowsLanguageUntilEdited() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        QTextEdit* re = f.TabSheet7->reDescription;
        QVERIFY(re->toPlainText().startsWith(QStringLiteral("ZELVO\n\nProduktionsoversigt\n")));
        f.miEnglish->trigger();
        QVERIFY(re->toPlainText().startsWith(QStringLiteral("ZELVO\n\nGrowth and yield table\n")));
        QVERIFY(!f.TableChanged());
        f.EnableAll();
        re->setFocus();
        QTest::keyClicks(re, "Thinned from below");
        QVERIFY(f.DescriptionEdited);
        QVERIFY(f.TableChanged());
        const QString edited = re->toPlainText();
        f.miDanish->trigger();
        QCOMPARE(re->toPlainText(), edited);
    }

    void guidePageShowsFileOrErrorLine() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        QVERIFY(CopyDataFile(QStringLiteral("RavEzInfUK.rtf")));
        RecorderSink sink;
        auto form = StartForm();
        TForm1& f = *form;
        QCOMPARE(f.TabSheet2->reInfo->toPlainText(),
                 QStringLiteral("   Fejl: Informationsfilen blev ikke fundet: RavEzInfDK.rtf"));
        f.miEnglish->trigger();
        const QString guide = f.TabSheet2->reInfo->toPlainText();
        QVERIFY(!guide.contains(QStringLiteral("Error")));
        QVERIFY(guide.size() > 200);
    }

    void fileNamesForCaptionAndMenu_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("menuCaption");
        QTest::newRow("windows path") << "C:\\Skov\\Plan\\bøg 1.zelvo"
                                      << "BØG 1.ZELVO"
                                      << "&1:  C:\\..\\bøg 1";
        QTest::newRow("drive root") << "C:\\eg.zelvo"
                                    << "EG.ZELVO"
                                    << "&1:  C:\\eg.zelvo";
        QTest::newRow("unix path") << "/home/a/ask.zelvo"
                                   << "ASK.ZELVO"
                                   << "&1:  /ho../ask";
        QTest::newRow("other extension") << "/tmp/x/table.txt"
                                         << "TABLE.TXT"
                                         << "&1:  /tm../table.txt";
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
        TForm1 f;
        f.DefineOpenExistingCaption(path);
        QCOMPARE(f.miOpenExisting->text(), menuCaption);
        QCOMPARE(f.miOpenExisting->toolTip(), path);
        f.SetCurrentFileName(path);
        f.SetFormCaption();
        QVERIFY(f.windowTitle().startsWith(
            shortName +
            QStringLiteral(":  Produktionsoversigt baseret på dynamiske vækstmodeller    ")));
    }
};

ZELVO_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
