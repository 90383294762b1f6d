// Zelvo window tests: a language switch gives every text in the other
// language and changes nothing else: no input handler runs again, no message
// appears, the table keeps its settings and its changed mark.
#include "support/ui_test_support.h"

#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "ui/main_window.h"

#include <QLabel>

class LanguageSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(false); }

    // The typical run's site (20 m at 40 years) lies below site class 1: its
    // species choice warned once. Switching back and forth must not warn
    // again nor take the regime's values afresh.
    void switchingLanguageRunsNoHandlerAndShowsNoMessage() {
        TypicalRun run;
        TForm1& f = *run.form;
        run.sink.entries.clear();
        // A basal area set over the regime's value stays as it is.
        zelvo::GTargetStart = 33;
        const zelvo::TableSettings before = f.Settings();
        const bool changed = f.TableChanged();
        for (int i = 0; i < 2; ++i) {
            f.miDanishClick();
            QCOMPARE(Find<QLabel>(f, "lblBeforeThin")->text(), QStringLiteral("F&ør tynding"));
            f.miEnglishClick();
        }
        QVERIFY2(run.sink.entries.empty(), qPrintable(run.sink.Texts().join(QLatin1Char('|'))));
        QCOMPARE(zelvo::GTargetStart, 33.0);
        QVERIFY(f.Settings() == before);
        QCOMPARE(f.TableChanged(), changed);
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->ItemIndex(), 0);
        QCOMPARE(Find<TRadioGroup>(f, "rgTargetG")->ItemIndex(), 0);
        QVERIFY(Find<TRadioGroup>(f, "rgTargetG")->Item(0).startsWith(QStringLiteral("Light")));
        QVERIFY(Find<TRadioGroup>(f, "rgSiteQuality")->isEnabled());
        QCOMPARE(Find<QLabel>(f, "lblBeforeThin")->text(), QStringLiteral("&Before thinning"));
    }

    // Before step 2 is open the species list is locked; new names keep it so.
    void switchingLanguageKeepsLockedStepsLocked() {
        WindowSession w;
        TForm1& f = w.F();
        ClickItem(Find<TRadioGroup>(f, "rgSpecies"), 2);
        w.sink.entries.clear();
        f.DisablePage3();
        f.miEnglishClick();
        QCOMPARE(Find<TRadioGroup>(f, "rgSpecies")->ItemIndex(), 2);
        QVERIFY(Find<TRadioGroup>(f, "rgSpecies")->Item(2).startsWith(QStringLiteral("Ash")));
        QVERIFY(!Find<TRadioGroup>(f, "rgSiteQuality")->isEnabled());
        QVERIFY(w.sink.entries.empty());
    }
};

ZELVO_TEST_MAIN(LanguageSwitchTest)
#include "language_switch_test.moc"
