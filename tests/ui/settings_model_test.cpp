// The settings model of a table through the window: what the pages show of
// a model they take, and what they give back.
#include "support/settings_sample.h"
#include "support/ui_test_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "ui/main_window.h"

#include <QTextEdit>
#include <memory>

using namespace zelvo;

namespace {

// A shown window in English in a working directory that holds the
// parameter file.
struct Window : WindowSession {
    // Switches the window to English so that captions and grid headings compare against the
    // English strings below.
    Window() { form->miEnglishClick(); }
    // Looks up a child widget of the form by its object name and type.
    template <class T> T* Find(const char* name) const { return Child<T>(form.get(), name); }
};

} // namespace

class SettingsModelTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls init before each test function, so a language switch made in one test does not
    // carry over into the next.
    void init() { SetEnglishActive(true); }

    // Set, take, equal: a model the window takes comes back unchanged, and
    // the pages and the model state show it.
    void windowGivesBackWhatItTook() {
        Window w;
        const TableSettings s = UnusualSettings();
        // The pages are filled from the model, and Settings then reads them back, so equality
        // shows that nothing was lost on the way through the widgets.
        w.form->TakeSettings(s);
        const TableSettings back = w.form->Settings();
        QVERIFY2(back == s, SettingsDifference(back, s).c_str());
        // What the user sees.
        QCOMPARE(w.Find<TRadioGroup>("rgSpecies")->ItemIndex(), 3);
        QCOMPARE(w.Find<TRadioGroup>("rgSiteQuality")->ItemIndex(), 2);
        QCOMPARE(w.Find<TEdit>("edtStandHeight")->text(), QStringLiteral("21.5"));
        QCOMPARE(w.Find<TEdit>("edtA0parameter")->text(), QStringLiteral("0.008"));
        QCOMPARE(w.Find<TStringGrid>("sgInventory")->Cell(3, 10), QStringLiteral(" 7"));
        QCOMPARE(w.Find<TRadioGroup>("rgMeasure")->ItemIndex(), 1);
        QCOMPARE(w.Find<TEdit>("edtThinIstart")->text(), QStringLiteral("18.0"));
        QCOMPARE(w.Find<TEdit>("edtThinMend")->text(), QStringLiteral("1.04"));
        QCOMPARE(w.Find<TTrackBar>("tbThinIend")->value(), 6); // (22 - 10) * 20 / 40
        QCOMPARE(w.Find<TStringGrid>("sgConstraints")->Cell(2, 2), QStringLiteral("90.5"));
        QCOMPARE(w.Find<TStringGrid>("sgConstraints")->Cell(1, 3), QString());
        QCOMPARE(w.Find<TStringGrid>("sgConstraints")->Cell(0, 4),
                 QStringLiteral(" Target residual basal area after thinning (m2/ha)"));
        QCOMPARE(w.Find<TEdit>("edtStartAge")->text(), QStringLiteral("22"));
        QCOMPARE(w.Find<TEdit>("edtThinInterval2")->text(), QStringLiteral("12"));
        QCOMPARE(w.Find<TStringGrid>("sgRemaining")->ColCount(), 10);
        QCOMPARE(w.Find<TStringGrid>("sgRemaining")->Cell(9, 0), QStringLiteral(" dV/dt"));
        QCOMPARE(w.Find<QTextEdit>("reDescription")->toPlainText(),
                 QStringLiteral("Thinned from below\n\nSecond paragraph"));
        QVERIFY(w.form->windowTitle().contains(QStringLiteral("(Norway spruce)")));
        // What the projection will use.
        QCOMPARE(int(CurSpecies), 3);
        QCOMPARE(int(VolumeDef), 3);
        QVERIFY(UseUserA0);
        QVERIFY(!MeasureIsBasalArea);
        QCOMPARE(G3Min, 12.0);
        QCOMPARE(RS3Min, NoMinimum);
        QCOMPARE(TableStartAge, 22);
        // Of the thinning years, exactly four are set, among them 34 and 95.
        QVERIFY(ThinYears.test(34) && ThinYears.test(95) && ThinYears.count() == 4);
        QVERIFY(EnteredFlags[vG2][9]);
        QCOMPARE(StandTable[vN1][1], 2500.0);
        QVERIFY(w.sink.entries.empty()); // taking runs no handler
    }

    // The typical run as the user makes it, taken by a fresh window.
    void typicalRunSurvivesTheModel() {
        TableSettings made;
        {
            // The window lives only in this scope, so "made" is checked after the window is
            // destroyed and cannot depend on it.
            Window w;
            w.form->miSpeciesSiteClick();
            ClickItem(w.Find<TRadioGroup>("rgSpecies"), 0);
            ClickItem(w.Find<TRadioGroup>("rgSiteQuality"), 1);
            ClickItem(w.Find<TRadioGroup>("rgHeight"), 0);
            Type(w.Find<TEdit>("edtStandHeight"), QStringLiteral("20"));
            Type(w.Find<TEdit>("edtStandAge"), QStringLiteral("40"));
            ClickItem(w.Find<TRadioGroup>("rgVolume"), 0);
            w.form->miThinClick();
            ClickItem(w.Find<TRadioGroup>("rgPreset"), 0);
            ClickItem(w.Find<TRadioGroup>("rgTargetG"), 0);
            Type(w.Find<TEdit>("edtStartAge"), QStringLiteral("20"));
            Type(w.Find<TEdit>("edtEndAge"), QStringLiteral("80"));
            // Focus moves through the two grids as a user tabbing across the page would, before
            // the table page is opened.
            w.Find<TStringGrid>("sgConstraints")->setFocus(Qt::TabFocusReason);
            w.Find<TStringGrid>("sgInitState")->setFocus(Qt::TabFocusReason);
            w.form->miGYtableClick();
            made = w.form->Settings();
        }
        QCOMPARE(made.site.species, 0);
        QCOMPARE(made.site.source, 1);
        QCOMPARE(made.site.heightDefinition, 0);
        QCOMPARE(made.site.volumeDefinition, 0);
        QCOMPARE(made.site.standHeight, 20.0);
        QCOMPARE(made.site.standAge, 40);
        QVERIFY(made.site.heightByUser);
        QCOMPARE(made.regime.approach, 0);
        QCOMPARE(made.regime.standardRegime, 0);
        QCOMPARE(made.regime.targetG, 35.0);
        QCOMPARE(made.regime.gTargetStart, 35.0);
        QCOMPARE(made.regime.modeStart, 0.85);
        QCOMPARE(made.regime.modeEnd, 0.95);
        QVERIFY(made.constraints == ConstraintSettings());
        QVERIFY(made.ages == (AgeRangeSettings{20, 80, true}));
        QCOMPARE(made.thinningYears.showYears, 1);
        QCOMPARE(made.thinningYears.intervalMode, 1);
        // The trailing ", " is part of the stored text, so the fresh window must give it back in
        // exactly this form.
        QCOMPARE(made.thinningYears.ages,
                 std::string("20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, "));
        QVERIFY(made.columns == DefaultColumns());
        QVERIFY(made.entries.empty());

        // A second window that never saw the user's clicks must produce the same model from "made"
        // alone.
        Window fresh;
        fresh.form->TakeSettings(made);
        const TableSettings back = fresh.form->Settings();
        QVERIFY2(back == made, SettingsDifference(back, made).c_str());
    }
};

ZELVO_TEST_MAIN(SettingsModelTest)
#include "settings_model_test.moc"
