// Zelvo: page 3 driven as a user drives it: species, height definition,
// site-quality source with its data, volume; the labels, messages and steps.
#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/messages.h"
#include "controls/radio_group.h"
#include "controls/small_controls.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "support/ui_test_support.h"

#include "engine/growth.h"
#include "engine/model_state.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "engine/table_settings.h"
#include "site/page_site.h"
#include "thinning/page_thinning.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace zelvo;

namespace {

// Messages quoted from the program's English and Danish texts.
const QString OneOnlyEN =
    "   The growth rate parameter cannot be estimated on the basis of only one inventory!   \r\n"
    "   Instead a site index will be calculated based on the height observation at age ";
// Range messages for the inventory records. inventoryLimits keeps only these four and their Danish
// forms out of everything recorded, so other notes from the same estimate do not disturb its
// comparison.
const QString AgeRangeEN = "   Age out of range (4-250 years)   ";
const QString HeightRangeEN = "   Height out of range (2-50 m)   ";
const QString GRangeEN = "   Basal area out of range (1-90 m2/ha)   ";
const QString ThinnedRangeEN = "   Thinned basal area out of range (0-90 m2/ha)!   ";
// Missing-entry messages, compared whole against the first or only recorded text once the
// site-class warnings are filtered out.
const QString MissingHeightEN = "   Missing height measurement!   ";
const QString MissingAgeEN = "   Missing age entry!   ";
// A two-line message: the lines are joined by CR LF and padded with spaces, and the comparison is
// exact, so both the breaks and the padding count.
const QString MissingGEN = "   Missing basal area measurement! - Please note that if thinned  \r\n"
                           "   basal area is zero this should be specified explicitly!   ";
// The Danish form is checked on its own in danishInventoryMessage, where the second row lacks its
// thinned basal area.
const QString MissingGDK = "   Manglende grundfladeangivelse! - Bemærk at såfremt udhugnings-  \r\n"
                           "   grundfladen er nul skal dette angives eksplicit!   ";
// Given when two rows carry the same age, as in the "age repeated" case (40 then 40).
const QString AgeOrderEN = "   Age does not increase consistently!   ";
// The "height drop" case goes from 20 to 17.9 m, a drop of 2.1 m, and gets this message. The
// "height drop 2 m passes" case goes from 20 to 18 m, exactly -2 m, and is accepted.
const QString HeightDropEN =
    "   Height decreases too much from one measurement to the next (dH < -2 m)!   ";
// The field and soil cases expect this text followed by two spaces and the refused text in quotes.
// The inventory cases for age and for the first row expect the bare text.
const QString InvalidEN = "   Invalid character(s): String is not a valid number!   ";
// Given when a soil class cell is left empty, whichever of the four it is.
const QString SoilClassesEN = "   Soil fraction percentages were not entered for all classes!   ";
const QString SoilSumDK = "   Jordbundsfraktionernes andele skal summere til 100 procent!   ";
// Shown as soon as the soil source is chosen for a species without a soil effect. For Sitka,
// SitkaAdditionEN is appended to form one message.
const QString SoilNoEffectEN =
    "   Unfortunately, no significant effect of soil texture was observed for this species!   ";
// Starts with CR LF, so appending it to SoilNoEffectEN begins a new line inside the same message.
const QString SitkaAdditionEN =
    "\r\n   Moreover, it should be noticed that the estimated growth rate increases (!)   \r\n"
    "   slightly with increasing coarse sand percentage!   ";
// An "info" entry shown when page 3 is left while a keyed-in growth parameter is in use (see
// fixedA0).
const QString FixedNoteEN =
    "   Please note that a fixed growth rate parameter has been keyed in and   \r\n"
    "   will be used in the growth and yield table. To use a calculated param-   \r\n"
    "   eter instead, click the edge of the \"Applied growth parameter\" field.   ";

// Their Danish counterparts.
const QString AgeRangeDK = "   En alder falder uden for det accepterede område (4-250 år)   ";
// Danish counterparts follow. The test switches language with UseLanguage and then expects these
// exact texts.
const QString HeightRangeDK = "   En højde falder uden for det accepterede område (2-50 m)   ";
const QString GRangeDK = "   En grundflade falder uden for det accepterede område (1-90 m2/ha)   ";
const QString ThinnedRangeDK =
    "   Tyndingens grundflade er uden for det accepterede område (0-90 m2/ha)!   ";
const QString MissingHeightDK = "   Manglende højdemåling!   ";
const QString MissingAgeDK = "   Manglende aldersangivelse!   ";
const QString AgeOrderDK = "   Alderen stiger ikke konsekvent fra gang til gang!   ";
const QString HeightDropDK =
    "   Højden falder for meget fra en måling til den næste (dH < -2 m)!   ";
const QString InvalidDK = "   Ugyldig(e) tegn: Det indtastede er ikke et gyldigt tal!   ";
// Both one-inventory texts end in the middle of a sentence. oneInventory appends the age, a full
// stop and three spaces, e.g. "40.   ".
const QString OneOnlyDK = "   Vækstraten kan ikke bestemmes på grundlag af kun en taksation!   \r\n"
                          "   I stedet bestemmes et højdeindex baseret på højden ved alder ";
const QString SoilClassesDK =
    "   Der er ikke angivet procentandel for alle jordbundsfraktioner!   ";
// soil_data appends the computed sum in parentheses, formatted in the active language, e.g.
// "(100.02)   " or "(100,02)   ".
const QString SoilSumEN = "   The soil fraction percentages should sum to 100 per cent!   ";
const QString SoilNoEffectDK = "   Beklageligvis kunne der ikke observeres nogen signifikant "
                               "effekt af jordbundstekstur for denne træart!   ";
const QString SitkaAdditionDK = "\r\n   Det bør desuden bemærkes at den skønnede vækstrate viser "
                                "sig at øges (!) en lille smule   \r\n"
                                "   når den procentuelle andel af grovsand i jorden øges.   ";
// The Danish fixed-parameter note, expected after switching to Danish and leaving the page a
// second time.
const QString FixedNoteDK =
    "   Bemærk at der er indtastet en fast vækstparameter. Denne vil blive benyttet   \r\n"
    "   ved beregning af produktionsoversigten. Hvis du i stedet ønsker at benytte   \r\n"
    "   den beregnede parameter, så klik i kanten af feltet \"Anvendt vækstparameter\".   ";

// The four limits of the inventory records, in both languages.
const QStringList InventoryLimitTexts{AgeRangeEN, HeightRangeEN, GRangeEN, ThinnedRangeEN,
                                      AgeRangeDK, HeightRangeDK, GRangeDK, ThinnedRangeDK};

// Builds a QStringList from UTF-8 literals. It is used for the one inventoryFaults row added
// outside the case table.
QStringList Cells(std::initializer_list<const char*> cells) {
    QStringList l;
    for (const char* c : cells)
        l << QString::fromUtf8(c);
    return l;
}

// Species codes index SpecTable. ChooseSpecies turns a code into the radio position stored there,
// so a code need not equal its radio item.
constexpr int BeechCode = 0;
constexpr int NorwaySpruceCode = 3;
constexpr int SitkaCode = 4;

// Formats with the default QLocale, so the decimal separator follows the active language. The
// Danish expectations with commas, such as "0,0000", depend on the language switch having set that
// locale.
QString Fixed(double v, int decimals) {
    return QLocale().toString(v, 'f', decimals);
}

} // namespace

// Each test slot drives a fresh main window's page 3 through its controls. It checks three things:
// the recorder's messages, the result labels, and the engine globals that the page writes.
class PageSiteTest : public QObject {
    Q_OBJECT
  private:
    // Owns the window and its recorder. init creates it for each test and cleanup destroys it, so
    // windows and recorded messages do not carry from one test to the next.
    std::unique_ptr<WindowSession> s_;
    // Points into the session's form and is only valid while the session lives.
    TForm1* w_ = nullptr;
    // Page 3, found by the object name "TabSheet3". Every page-local lookup goes through it.
    TSitePage* p_ = nullptr;

    // Tests clear the entries just before the action they check, so only that action's messages
    // are compared.
    RecorderSink& Rec() const { return s_->sink; }
    void UseLanguage(bool english) { SpeakLanguage(*w_, english); }

    // Fails with the group's name if the group is disabled, because a click on a disabled group
    // would do nothing. After clicking, it confirms that the selection really moved to the item.
    void Click(TRadioGroup* group, int item) {
        QVERIFY2(group->isEnabled(), qPrintable(group->objectName()));
        ClickItem(group, item);
        QCOMPARE(group->ItemIndex(), item);
    }

    // Looks up the species' radio position in SpecTable before clicking.
    void ChooseSpecies(int code) {
        Click(Find<TRadioGroup>(*p_, "rgSpecies"), SpecTable[code].radioPosition);
    }

    // The path of the typical run up to the site data: species, source,
    // height definition.
    void StartSite(int species, int source, int height) {
        // Order matters: the species comes first, because choosing one resets the defaults that
        // the site-quality source and the height definition then show.
        ChooseSpecies(species);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), source);
        Click(Find<TRadioGroup>(*p_, "rgHeight"), height);
        Rec().entries.clear(); // the defaults may lie outside the traditional classes
    }

    // Joins the four result labels with "|", so one QCOMPARE covers all of them and a failure
    // prints them side by side.
    QString Labels() const {
        return Find<QLabel>(*p_, "lblSI")->text() + "|" + Find<QLabel>(*p_, "lblSC")->text() + "|" +
               Find<QLabel>(*p_, "lblYC")->text() + "|" + Find<QLabel>(*p_, "lblA0")->text();
    }

    // The labels for the site measures the engine holds (a comparison of
    // the page with the engine), captions written out per language.
    QString ExpectedLabels(double a0) const {
        // Reads the engine globals at call time, so call it only after the estimate being checked.
        // The captions follow the language active at that moment.
        const bool en = EnglishActive();
        const QString si = en ? "H(50 yr) = " : "H(50 år) = ";
        const QString sc = en ? "Site Cl. = " : "Bon.kl. = ";
        const QString yc = en ? "Yield Cl. = " : "Prod.kl. = ";
        const QString rate = en ? "Rate par. = " : "Rate-par. = ";
        // With no usable rate (a0 at or below 1e-12), the three site measures show "?" and only
        // the rate is printed, e.g. "H(50 yr) = ?|...|Rate par. = 0.0000".
        if (a0 <= 1e-12) return si + "?|" + sc + "?|" + yc + "?|" + rate + Fixed(a0, 4);
        return si + Fixed(SiteIndex, 1) + "|" + sc + Fixed(SiteClass, 2) + "|" + yc +
               Fixed(YieldClass, 1) + "|" + rate + Fixed(a0, 4);
    }

  private slots:
    // Checks that parameters are loaded before anything else, because the page estimates from
    // them.
    void init() {
        s_ = std::make_unique<WindowSession>();
        w_ = s_->form.get();
        QVERIFY(w_->ParametersLoaded());
        p_ = Find<TSitePage>(*w_, "TabSheet3");
        // The window must be active, because several tests read a field only when the focus leaves
        // it.
        QApplication::setActiveWindow(w_);
        QVERIFY(QTest::qWaitForWindowActive(w_));
        // Tab index 2 is page 3, counting from zero.
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(2);
        UseLanguage(true);
        // Startup messages are dropped, so every test begins with an empty recording.
        Rec().entries.clear();
    }
    void cleanup() { s_.reset(); }

    // Beech, dominant height 20 m at age 40, total volume; labels in both
    // languages and step 6 open.
    void typicalRun_data() {
        // Runs the typical path once per language.
        QTest::addColumn<bool>("english");
        QTest::newRow("english") << true;
        QTest::newRow("danish") << false;
    }
    void typicalRun() {
        QFETCH(bool, english);
        UseLanguage(english);
        // Source item 1 shows the stand height and age fields, and height item 0 takes the typed
        // height as dominant height.
        StartSite(BeechCode, 1, 0);
        QVERIFY(Find<TEdit>(*p_, "edtStandHeight")->isVisible() &&
                Find<TEdit>(*p_, "edtStandAge")->isVisible());
        QVERIFY(!Find<TEdit>(*p_, "edtYieldClass")->isVisible() &&
                !Find<TStringGrid>(*p_, "sgInventory")->isVisible());
        // The volume choice stays disabled until site data have been read.
        QVERIFY(!Find<TRadioGroup>(*p_, "rgVolume")->isEnabled());
        // Typed without Enter, so the height is only read when the focus moves on.
        Type(Find<TEdit>(*p_, "edtStandHeight"), "20", false);
        Find<TEdit>(*p_, "edtStandAge")
            ->setFocus(Qt::TabFocusReason); // leaving the height field reads it
        // Typed with Enter, which reads the age at once and enables the volume choice.
        Type(Find<TEdit>(*p_, "edtStandAge"), "40");
        QVERIFY(Find<TRadioGroup>(*p_, "rgVolume")->isEnabled());
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // Hg = (20 - 2) / 1.00237 = 17.96 m at 40 years is site class 0.65 of
        // the beech reference table (worked out by hand from its height
        // curve): above class 1, so the user is warned.
        const QStringList expected{
            english ? "   Warning: In the traditional site classification system:   \r\n"
                      "         (Vendelbo & Skarum (1933)),   \r\n"
                      "   the values specified correspond to a site class of 0.6.   \r\n"
                      "   Extrapolation may cause initial values to become poor!   "
                    : "   Advarsel: I det traditionelle boniteringssystem:   \r\n"
                      "         (Vendelbo & Skarum (1933)),   \r\n"
                      "   svarer de indtastede værdier til en bonitet 0,6.   \r\n"
                      "   Ekstrapolationen kan medføre besynderlige initialværdier!   "};
        // The class warning is the only message, because StartSite cleared the default's warnings
        // beforehand.
        QCOMPARE(Rec().Texts(), expected);

        // Independently of the page: the same chain of engine conversions.
        const double HD = 20, Hg = MeanHeightFromDom(BeechCode, HD);
        const double SI = DomHeightAtAge(BeechCode, HD, 40, 50);
        const double SC = SiteClassFromHeight(BeechCode, 40, Hg);
        const double YC = YieldClassFromHeight(BeechCode, 40, Hg);
        const double a0 = A0FromSiteIndex(BeechCode, SI);
        QVERIFY(SI > 20 && SI < 30); // the stand grows on after age 40
        QVERIFY(a0 > 0);
        // The page stores exactly what was typed, and the estimated model flag stays off for a
        // single height observation.
        QCOMPARE(SiteHeight, 20.0);
        QCOMPARE(SiteAge, 40);
        QCOMPARE(SiteIndex, SI);
        QCOMPARE(SiteClass, SC);
        QCOMPARE(YieldClass, YC);
        QCOMPARE(A0Estimated, a0);
        QVERIFY(!UseA0Model);
        QCOMPARE(int(VolumeDef), 0);
        // The rate label uses the active language's decimal separator.
        const QString sep = english ? "." : ",";
        QVERIFY(
            Find<QLabel>(*p_, "lblSI")->text().startsWith(english ? "H(50 yr) = " : "H(50 år) = "));
        QVERIFY(
            Find<QLabel>(*p_, "lblSC")->text().startsWith(english ? "Site Cl. = " : "Bon.kl. = "));
        QVERIFY(Find<QLabel>(*p_, "lblYC")
                    ->text()
                    .startsWith(english ? "Yield Cl. = " : "Prod.kl. = "));
        QVERIFY(Find<QLabel>(*p_, "lblA0")
                    ->text()
                    .startsWith(english ? "Rate par. = " : "Rate-par. = "));
        QVERIFY(Find<QLabel>(*p_, "lblA0")->text().contains(sep));
        QCOMPARE(Labels(), ExpectedLabels(a0));
        // The parameter field shows the estimate to four decimals even while it is not editable.
        QCOMPARE(Find<TEdit>(*p_, "edtA0parameter")->text(), Fixed(a0, 4));
        // Step 6 opens: the preset approach of page 4 waits for the user.
        QVERIFY(Find<TRadioGroup>(*w_, "rgPreset")->isEnabled());
        // Step 6 lives on the window, not on the page, so it is looked up through w_; the page's
        // own step is marked done.
        QCOMPARE(GetStepLook(Find<QLabel>(*w_, "lblStep31")), StepLook::Next);
        QCOMPARE(GetStepLook(Find<QLabel>(*p_, "lblStep25")), StepLook::Done);
    }

    // The result labels speak the language of the moment, also when they
    // show that nothing is known yet (leaving the page estimated quietly).
    void resultLabelsFollowTheLanguage() {
        // Leaving page 3 for index 3 and returning, with no site data, gives unknown labels in
        // Danish with a comma.
        UseLanguage(false);
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(3);
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(2);
        QCOMPARE(Labels(), "H(50 år) = ?|Bon.kl. = ?|Prod.kl. = ?|Rate-par. = 0,0000");
        UseLanguage(true);
        // Switching the language rewrites the same labels in English with a point.
        QCOMPARE(Labels(), "H(50 yr) = ?|Site Cl. = ?|Yield Cl. = ?|Rate par. = 0.0000");
        // Only the age is typed; the height is the one the page offers by default.
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandAge"), "40");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QVERIFY(Labels().startsWith("H(50 yr) = "));
        UseLanguage(false);
        // The labels are rewritten when the language changes, without a new estimate.
        QVERIFY(Labels().startsWith("H(50 år) = "));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    // Source item 0 is the inventory grid, which starts out empty.
    void noSiteInformation() {
        ChooseSpecies(BeechCode);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), 0);
        Click(Find<TRadioGroup>(*p_, "rgHeight"), 0);
        // An empty grid is no site information: nothing to complain about yet.
        QCOMPARE(Rec().Texts(), QStringList());
        QCOMPARE(Labels(), "H(50 yr) = ?|Site Cl. = ?|Yield Cl. = ?|Rate par. = 0.0000");
        UseLanguage(false);
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, 1, "4"); // editing the grid opens step 5
        // Emptying the cell again leaves the grid empty after the step has been opened.
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, 1, "");
        Rec().entries.clear();
        // Choosing a volume with an empty grid gives no message, leaves the labels unknown and
        // keeps page 4's preset choice disabled.
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 1);
        QCOMPARE(Rec().Texts(), QStringList());
        QCOMPARE(Labels(), "H(50 år) = ?|Bon.kl. = ?|Prod.kl. = ?|Rate-par. = 0,0000");
        QVERIFY(!Find<TRadioGroup>(*w_, "rgPreset")->isEnabled()); // nothing to grow from yet
    }

    // Two to ten inventories give a fitted a0; the page shows the engine's
    // fit and the site measures that follow from it.
    void inventorySeries_data() {
        // Two, four and ten rows; the four-row case also uses mean height (item 1).
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("heightItem");
        QTest::newRow("two, dominant") << 2 << 0;
        QTest::newRow("four, mean height") << 4 << 1;
        QTest::newRow("ten, dominant") << 10 << 0;
    }
    void inventorySeries() {
        QFETCH(int, count);
        QFETCH(int, heightItem);
        StartSite(BeechCode, 0, heightItem);
        Rec().entries.clear();
        InventorySeries series;
        // The rows end at row 10: four rows fill rows 7 to 10, ten rows fill rows 1 to 10. Row 0
        // holds the grid's headings.
        const int firstRow = 11 - count; // the series need not start in row 1
        for (int i = 0; i < count; ++i) {
            // Row i gets an age of 30 + 5i, a height of 12 + 0.5i, G of 18 + 0.5i and 2 thinned.
            // For ten rows that makes ages 30 to 75 and heights 12 to 16.5.
            const int age = 30 + 5 * i;
            const double h = 12 + 0.5 * i, g = 18 + 0.5 * i, thinned = 2;
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, firstRow + i, QString::number(age));
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 1, firstRow + i, FormatGeneral(h));
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 2, firstRow + i, FormatGeneral(g));
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 3, firstRow + i,
                     FormatGeneral(thinned));
            // The series fills from index 0, whichever grid row the data start in.
            InventoryRec& r = series.rec[i];
            r.age = age;
            // The engine derives whichever height was not typed, matching the height definition
            // chosen for the page.
            r.HD = heightItem == 0 ? h : DomHeightFromMean(BeechCode, h);
            r.Hg = heightItem == 0 ? MeanHeightFromDom(BeechCode, h) : h;
            r.GAfter = g;
            r.GThinned = thinned;
            // Basal area before thinning is what remained plus what was thinned.
            r.GBefore = g + thinned;
        }
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // Fits the same series directly in the engine, so the page's stored estimate can be
        // compared with it.
        const double a0 = FitGrowthParameter(series, BeechCode);
        QCOMPARE(A0Estimated, a0);
        QVERIFY(UseA0Model);
        // With a fitted model, the site age is 50 and the site index follows from the fitted rate.
        QCOMPARE(SiteAge, 50);
        QCOMPARE(SiteIndex, SiteIndexFromA0(BeechCode, a0));
        // The page against the engine: beech warns below class 1 and above
        // class 5 of the reference table, once, with the class it computed.
        QVERIFY(a0 > 0);
        // Expects a warning only when the computed class lies outside 1 to 5, printed to one
        // decimal like the page prints it.
        QStringList warned;
        if (SiteClass < 1 || SiteClass > 5)
            warned << "   Warning: In the traditional site classification system:   \r\n"
                      "         (Vendelbo & Skarum (1933)),   \r\n"
                      "   the values specified correspond to a site class of " +
                          Fixed(SiteClass, 1) +
                          ".   \r\n   Extrapolation may cause initial values to become poor!   ";
        QCOMPARE(Rec().Texts(), warned);
        QCOMPARE(Labels(), ExpectedLabels(a0));
    }

    void oneInventory_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("english") << true;
        QTest::newRow("danish") << false;
    }
    // A single row (row 3) cannot give a fitted rate, so the page says so and falls back to a site
    // index from that one observation.
    void oneInventory() {
        QFETCH(bool, english);
        UseLanguage(english);
        StartSite(BeechCode, 0, 0);
        Rec().entries.clear();
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, 3, "40");
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 1, 3, "20");
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 2, 3, "25");
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 3, 3, "0");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // value(0) returns an empty string when nothing was recorded, so an empty recording fails
        // the comparison instead of indexing out of range.
        QCOMPARE(Rec().Texts().value(0), (english ? OneOnlyEN : OneOnlyDK) + "40.   ");
        QVERIFY(!UseA0Model);
        const double SI = DomHeightAtAge(BeechCode, 20, 40, 50);
        QCOMPARE(SiteIndex, SI);
        // The rate shown is derived back from that site index.
        QCOMPARE(A0Estimated, A0FromSiteIndex(BeechCode, SI));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    // Each limit of the inventory records at its bound and one step
    // outside: two rows (age, height, G, thinned G), the limit's message
    // or none. Other notes of the estimate do not matter here.
    void inventoryLimits_data() {
        // Each case is two grid rows of four cells, with the message the limit gives, in one
        // language.
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("messages");
        struct Case {
            const char* name;
            bool english;
            const char* cells[8];
            QString message; // empty: accepted
        };
        // Partner rows keep every other value valid. For example, "age 250" starts at 200 so that
        // the age still increases, and the height cases keep heights rising within the bounds.
        const Case cases[] = {
            {"age 4", true, {"4", "10", "18", "2", "30", "12", "18", "2"}, {}},
            {"age 3", true, {"3", "10", "18", "2", "30", "12", "18", "2"}, AgeRangeEN},
            {"age 250", true, {"200", "30", "40", "2", "250", "31", "40", "2"}, {}},
            {"age 251 dk", false, {"200", "30", "40", "2", "251", "31", "40", "2"}, AgeRangeDK},
            {"height 2", true, {"20", "2", "18", "2", "30", "12", "18", "2"}, {}},
            {"height 1.9", true, {"20", "1.9", "18", "2", "30", "12", "18", "2"}, HeightRangeEN},
            {"height 50", true, {"100", "49", "40", "2", "120", "50", "40", "2"}, {}},
            {"height 50.1 dk",
             false,
             {"100", "49", "40", "2", "120", "50,1", "40", "2"},
             HeightRangeDK},
            {"G 1", true, {"30", "12", "1", "2", "40", "15", "18", "2"}, {}},
            {"G 0.9", true, {"30", "12", "0.9", "2", "40", "15", "18", "2"}, GRangeEN},
            {"G 90", true, {"30", "12", "18", "2", "40", "15", "90", "2"}, {}},
            {"G 90.1 dk", false, {"30", "12", "18", "2", "40", "15", "90,1", "2"}, GRangeDK},
            {"thinned 0", true, {"30", "12", "18", "0", "40", "15", "18", "2"}, {}},
            {"thinned -0.1",
             true,
             {"30", "12", "18", "-0.1", "40", "15", "18", "2"},
             ThinnedRangeEN},
            {"thinned 90", true, {"30", "12", "18", "2", "40", "15", "18", "90"}, {}},
            {"thinned 90.1 dk",
             false,
             {"30", "12", "18", "2", "40", "15", "18", "90,1"},
             ThinnedRangeDK},
        };
        for (const Case& c : cases) {
            QStringList rows;
            for (const char* cell : c.cells)
                rows << QString::fromLatin1(cell);
            // An accepted case expects an empty list.
            QTest::newRow(c.name) << c.english << rows
                                  << (c.message.isEmpty() ? QStringList() : QStringList{c.message});
        }
    }
    // Cells are placed by i % 4 for the column and 1 + i / 4 for the row: i = 5 goes to column 1,
    // row 2.
    void inventoryLimits() {
        QFETCH(bool, english);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        UseLanguage(english);
        StartSite(BeechCode, 0, 0);
        for (int i = 0; i < rows.size(); ++i)
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), i % 4, 1 + i / 4, rows[i]);
        Rec().entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // Only the range messages are compared; warnings and notes from the same estimate are
        // ignored.
        QStringList limits;
        for (const QString& t : Rec().Texts())
            if (InventoryLimitTexts.contains(t)) limits << t;
        QCOMPARE(limits, messages);
        if (messages.isEmpty()) QVERIFY(UseA0Model); // the series was fitted
    }

    // Rows of the inventory grid (age, height, G, thinned G; "" = empty)
    // and the messages they give.
    void inventoryFaults_data() {
        // singleRowFallback tells whether the first row alone still yields a site after the fault.
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("singleRowFallback");
        struct Case {
            const char* name;
            const char* cells[8];
            QString english, danish; // the message; no Danish row when empty
            bool singleRowFallback;
        };
        // "5O" ends in a letter O. In "first row invalid" the fault sits in the only row that
        // could give a site on its own, so there is no fallback.
        const Case cases[] = {
            {"missing height",
             {"40", "20", "25", "2", "50", "", "25", "2"},
             MissingHeightEN,
             MissingHeightDK,
             true},
            {"missing age",
             {"40", "20", "25", "2", "", "22", "25", "2"},
             MissingAgeEN,
             MissingAgeDK,
             true},
            {"missing thinned",
             {"40", "20", "25", "2", "50", "22", "25", ""},
             MissingGEN,
             MissingGDK,
             true},
            {"age repeated",
             {"40", "20", "25", "2", "40", "22", "25", "2"},
             AgeOrderEN,
             AgeOrderDK,
             true},
            {"height drop",
             {"40", "20", "25", "2", "50", "17.9", "25", "2"},
             HeightDropEN,
             HeightDropDK,
             true},
            {"height drop 2 m passes",
             {"40", "20", "25", "2", "50", "18", "25", "2"},
             {},
             {},
             false},
            {"age not a number",
             {"40", "20", "25", "2", "5O", "22", "25", "2"},
             InvalidEN,
             InvalidDK,
             true},
            // The other language's decimal separator is no number.
            {"height not a number",
             {"40", "20", "25", "2", "50", "2.2", "25", "2"},
             {},
             InvalidDK + "  \"2.2\"",
             true},
            {"first row invalid",
             {"4x", "20", "25", "2", "50", "22", "25", "2"},
             InvalidEN,
             {},
             false},
        };
        // Danish rows use the same cells with ',' for '.', except where the case needs the English
        // cells.
        for (const Case& c : cases) {
            QStringList en, dk;
            for (const char* cell : c.cells) {
                en << QString::fromLatin1(cell);
                dk << QString::fromLatin1(cell).replace('.', ',');
            }
            auto list = [](const QString& m) {
                return m.isEmpty() ? QStringList() : QStringList{m};
            };
            // An English row is added when there is an English message, or when there is no
            // message at all (the passing drop case). A Danish row is added only when there is a
            // Danish message, and it keeps the English cells if no English message exists, so that
            // "2.2" is invalid in Danish.
            if (!c.english.isEmpty() || c.danish.isEmpty())
                QTest::newRow(c.name) << true << en << list(c.english) << c.singleRowFallback;
            if (!c.danish.isEmpty())
                QTest::addRow("%s dk", c.name) << false << (c.english.isEmpty() ? en : dk)
                                               << list(c.danish) << c.singleRowFallback;
        }
        // The mirror case: a comma is an invalid character in English.
        QTest::newRow("height not a number en")
            << true << Cells({"40", "20", "25", "2", "50", "2,2", "25", "2"})
            << QStringList{InvalidEN + "  \"2,2\""} << true;
    }
    void inventoryFaults() {
        QFETCH(bool, english);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        QFETCH(bool, singleRowFallback);
        UseLanguage(english);
        StartSite(BeechCode, 0, 0);
        for (int i = 0; i < rows.size(); ++i)
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), i % 4, 1 + i / 4, rows[i]);
        Rec().entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // Site-class warnings are recognised by a keyword of the active language and removed, so
        // that only the fault messages remain.
        const QStringList notes = Rec().Texts().filter(english ? "traditional" : "traditionelle");
        QStringList shown = Rec().Texts();
        for (const QString& n : notes)
            shown.removeAll(n);
        QCOMPARE(shown, messages);
        // Three outcomes: no fault means a fitted series; a fault with fallback gives the first
        // row's site index; a fault without fallback gives no rate and unknown labels.
        if (messages.isEmpty()) {
            QVERIFY(UseA0Model); // the series was fitted
        } else if (singleRowFallback) {
            // The first inventory alone still gives the site.
            QVERIFY(!UseA0Model);
            // The fallback uses the first row: height 20 at age 40, taken to age 50.
            QCOMPARE(SiteIndex, DomHeightAtAge(BeechCode, 20, 40, 50));
            QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
        } else {
            QCOMPARE(A0Estimated, 0.0);
            QVERIFY(Labels().startsWith(english ? "H(50 yr) = ?" : "H(50 år) = ?"));
        }
    }

    // Four soil fractions in row 1; their sum may miss 100 by up to 0.01.
    void soil_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("sums") << true << QStringList{"20", "30", "25", "25"} << QStringList{};
        QTest::newRow("sums within 0.01")
            << true << QStringList{"25", "25", "25", "25.01"} << QStringList{};
        // A sum of 100.02 is refused, and the message shows the sum in the active language's
        // format.
        QTest::newRow("danish sum off") << false << QStringList{"25", "25", "25", "25,02"}
                                        << QStringList{SoilSumDK + "(100,02)   "};
        QTest::newRow("sum off") << true << QStringList{"25", "25", "25", "25.02"}
                                 << QStringList{SoilSumEN + "(100.02)   "};
        QTest::newRow("one class missing")
            << true << QStringList{"25", "", "25", "50"} << QStringList{SoilClassesEN};
        QTest::newRow("one class missing dk")
            << false << QStringList{"25", "25", "", "50"} << QStringList{SoilClassesDK};
        QTest::newRow("0 and 100 pass")
            << true << QStringList{"0", "0", "0", "100"} << QStringList{};
        QTest::newRow("not a number")
            << true << QStringList{"25", "x", "25", "50"} << QStringList{InvalidEN + "  \"x\""};
        // A single value outside 0 to 100 is refused with a field-range message before any sum is
        // checked.
        QTest::newRow("out of range")
            << true << QStringList{"-5", "30", "25", "50"}
            << QStringList{"   The value entered (-5) is out or range!   \r\n"
                           "   The valid range is: 0 - 100   "};
    }
    // Norway spruce with source 4, the soil source, which has a soil effect.
    void soil() {
        QFETCH(bool, english);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, messages);
        UseLanguage(english);
        StartSite(NorwaySpruceCode, 4, 0);
        // The four soil cells of row 1, columns 0 to 3.
        for (int c = 0; c < 4; ++c)
            TypeCell(Find<TStringGrid>(*p_, "sgSoil"), c, 1, cells[c]);
        Rec().entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QStringList shown = Rec().Texts();
        for (const QString& n : Rec().Texts().filter(english ? "traditional" : "traditionelle"))
            shown.removeAll(n);
        QCOMPARE(shown, messages);
        if (messages.isEmpty()) {
            double coarse = 0;
            // The fourth cell is the coarse-sand share. Only accepted cases get here, and all of
            // them are English, so ReadFloat parses the text as typed.
            QVERIFY(ReadFloat(cells[3], &coarse));
            // The rate depends on the coarse sand alone, and the site index follows from that
            // rate.
            const double a0 = A0FromSoil(NorwaySpruceCode, coarse);
            QCOMPARE(SoilCoarseSand, coarse);
            QCOMPARE(A0Estimated, a0);
            QCOMPARE(SiteIndex, SiteIndexFromA0(NorwaySpruceCode, a0));
            QVERIFY(UseA0Model);
        } else {
            // A refused soil entry leaves no rate.
            QCOMPARE(A0Estimated, 0.0);
        }
    }

    void soilNotes_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("english") << true;
        QTest::newRow("danish") << false;
    }
    // The note comes when the soil source is chosen for beech, and again when the species changes
    // to Sitka, this time with the addition. Norway spruce gives no note.
    void soilNotes() {
        QFETCH(bool, english);
        UseLanguage(english);
        ChooseSpecies(BeechCode);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), 4);
        QCOMPARE(Rec().Texts().value(0), english ? SoilNoEffectEN : SoilNoEffectDK);
        Rec().entries.clear();
        ChooseSpecies(SitkaCode);
        QCOMPARE(Rec().Texts().value(0),
                 english ? SoilNoEffectEN + SitkaAdditionEN : SoilNoEffectDK + SitkaAdditionDK);
        Rec().entries.clear();
        ChooseSpecies(NorwaySpruceCode);
        QCOMPARE(Rec().Texts().filter(english ? "soil texture" : "jordbundstekstur").size(), 0);
    }

    // One data row per field. Each row is a sequence of eight typed texts, four per language.
    void fieldFaults_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("field");
        // The texts typed one after the other, each in its language, read by
        // Enter or by leaving the field, with the message each gives (empty:
        // accepted).
        QTest::addColumn<QList<bool>>("english");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("byEnter");
        QTest::addColumn<QStringList>("messages");
        struct Limit {
            int source;
            const char* field;
            // low and high are the accepted bounds; below and above are one step outside them.
            const char *low, *below, *high, *above, *boundsEN, *boundsDK;
        };
        // The source item decides which fields are shown: 1 for stand height, age and G
        // correction, 2 for site class, 3 for yield class. Bounds differ between languages only
        // where they contain a decimal, e.g. "0,5 - 2".
        const Limit limits[] = {
            {1, "edtStandHeight", "6", "5.9", "50", "50.1", "6 - 50", "6 - 50"},
            {1, "edtStandAge", "15", "14", "220", "221", "15 - 220", "15 - 220"},
            {2, "edtSiteClass", "0", "-0.1", "8", "8.1", "0 - 8", "0 - 8"},
            {3, "edtYieldClass", "2", "1.9", "40", "40.1", "2 - 40", "2 - 40"},
            {1, "edtGcorrection", "0.5", "0.49", "2", "2.01", "0.5 - 2", "0,5 - 2"},
        };
        for (const Limit& l : limits) {
            QList<bool> languages, byEnter;
            QStringList texts, messages;
            for (const bool english : {true, false}) {
                // Danish text uses ',' in place of '.'.
                auto typed = [english](const char* text) {
                    return english ? QString::fromLatin1(text)
                                   : QString::fromLatin1(text).replace('.', ',');
                };
                // The refusal quotes the text as it was typed, in the active language.
                auto refusal = [&](const char* text) {
                    return english ? "   The value entered (" + typed(text) +
                                         ") is out or range!   \r\n   The valid range is: " +
                                         l.boundsEN + "   "
                                   : "   Den indtastede værdi (" + typed(text) +
                                         ") er uden for det tilladte interval!   \r\n"
                                         "   Det tilladte interval er: " +
                                         l.boundsDK + "   ";
                };
                // The order is below, low, above, high: each refused text follows an accepted
                // state, and each accepted bound is stored.
                languages << english << english << english << english;
                texts << typed(l.below) << typed(l.low) << typed(l.above) << typed(l.high);
                // English reads by Enter, leave, leave, Enter; Danish reads by leave, Enter,
                // Enter, leave. Across the two languages, each of the four texts is read both
                // ways.
                byEnter << english << !english << !english << english;
                messages << refusal(l.below) << QString() << refusal(l.above) << QString();
            }
            QTest::newRow(l.field) << l.source << QString::fromLatin1(l.field) << languages << texts
                                   << byEnter << messages;
        }
        // "2O" ends in a letter O. "20.5" carries the English separator while Danish is active.
        QTest::newRow("height letters")
            << 1 << "edtStandHeight" << QList<bool>{true, false} << QStringList{"2O", "20.5"}
            << QList<bool>{true, false}
            << QStringList{InvalidEN + "  \"2O\"", InvalidDK + "  \"20.5\""};
        // An age must be whole; a fraction is refused with either separator, and the message does
        // not quote the text.
        QTest::newRow("age fractions")
            << 1 << "edtStandAge" << QList<bool>{true, false} << QStringList{"40.5", "40,5"}
            << QList<bool>{true, false} << QStringList{InvalidEN, InvalidDK};
        // Leaving the G correction empty is refused, and the message quotes the empty text.
        QTest::newRow("g correction empty")
            << 1 << "edtGcorrection" << QList<bool>{true} << QStringList{""} << QList<bool>{false}
            << QStringList{InvalidEN + "  \"\""};
    }
    // Each field at its bounds and one step outside, in both languages: a
    // value at a bound is stored; a refused text gives one message, the
    // focus comes back to the field with its text selected and nothing is
    // stored.
    void fieldFaults() {
        QFETCH(int, source);
        QFETCH(QString, field);
        QFETCH(QList<bool>, english);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, byEnter);
        QFETCH(QStringList, messages);
        StartSite(BeechCode, source, 0);
        // findChild returns null for a wrong name, which QVERIFY turns into a failure rather than
        // a crash.
        auto* edit = p_->findChild<TEdit*>(field);
        QVERIFY(edit);
        // The fields are listed in the same order as the stored[] values below.
        const char* fields[] = {"edtStandHeight", "edtStandAge", "edtSiteClass", "edtYieldClass",
                                "edtGcorrection"};
        for (int i = 0; i < texts.size(); ++i) {
            // The language changes only where the sequence changes language.
            if (i == 0 || english[i] != english[i - 1]) UseLanguage(english[i]);
            // Everything the page could store is saved before each text, so a refusal can be shown
            // to leave it untouched.
            const double height = SiteHeight, sc = SiteClass, yc = YieldClass, g = GCorrection;
            const int age = SiteAge;
            const bool heightByUser = w_->Settings().site.heightByUser;
            // The focus goes in first, so that the text is typed into this field and leaving it is
            // a real change of focus.
            edit->setFocus(Qt::TabFocusReason);
            Rec().entries.clear(); // entering a field may estimate and warn
            Type(edit, texts[i], byEnter[i]);
            // Leaving for a control that does not estimate when entered.
            if (!byEnter[i])
                Find<TRadioGroup>(*p_, "rgHeight")->Button(1)->setFocus(Qt::TabFocusReason);
            if (messages[i].isEmpty()) {
                QCOMPARE(Rec().Texts(), QStringList());
                // The stored value of the tested field is compared with the typed text read with
                // ',' turned into '.', e.g. "0,5" gives 0.5.
                const double stored[] = {SiteHeight, double(SiteAge), SiteClass, YieldClass,
                                         GCorrection};
                for (int f = 0; f < 5; ++f)
                    if (field == QLatin1String(fields[f]))
                        QCOMPARE(stored[f], QString(texts[i]).replace(',', '.').toDouble());
                continue;
            }
            // One message: the focus coming back does not start anything.
            QCOMPARE(Rec().Texts(), QStringList{messages[i]});
            // After a refusal, the focus is back in the field with the whole refused text
            // selected.
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->selectedText(), texts[i]);
            QCOMPARE(SiteHeight, height);
            QCOMPARE(SiteClass, sc);
            QCOMPARE(YieldClass, yc);
            QCOMPARE(GCorrection, g);
            QCOMPARE(SiteAge, age);
            QCOMPARE(w_->Settings().site.heightByUser, heightByUser);
        }
    }

    // A click elsewhere after a rejected text: one message, and the estimate
    // that the click starts does not use the rejected text.
    void rejectedTextIsNotEstimated() {
        // 30 and 60 are accepted. 100 lies above the height bound of 50 and is left unread until
        // the click.
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandHeight"), "30");
        Type(Find<TEdit>(*p_, "edtStandAge"), "60");
        Type(Find<TEdit>(*p_, "edtStandHeight"), "100", false);
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // The click reads the height, which gives one refusal. The estimate the click starts still
        // uses 30 m at 60 years.
        QCOMPARE(Rec().Texts().filter("out or range").size(), 1);
        QCOMPARE(SiteHeight, 30.0);
        QCOMPARE(SiteIndex, DomHeightAtAge(BeechCode, 30, 60, 50));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    // The second row lacks its thinned G. The first message is the Danish missing-G text, and the
    // labels use Danish captions and a comma.
    void danishInventoryMessage() {
        UseLanguage(false);
        StartSite(BeechCode, 0, 0);
        const char* cells[] = {"40", "20", "25", "2", "50", "22", "25", ""};
        for (int i = 0; i < 8; ++i)
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), i % 4, 1 + i / 4, cells[i]);
        Rec().entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QCOMPARE(Rec().Texts().value(0), MissingGDK);
        QVERIFY(Find<QLabel>(*p_, "lblSI")->text().startsWith("H(50 år) = "));
        QVERIFY(Find<QLabel>(*p_, "lblA0")->text().contains(","));
    }

    // In Danish, "21,5" is stored and marks the height as typed by the user.
    void fieldsStoreInBothLocales() {
        UseLanguage(false);
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandHeight"), "21,5");
        QCOMPARE(SiteHeight, 21.5);
        QVERIFY(w_->Settings().site.heightByUser);
        Type(Find<TEdit>(*p_, "edtGcorrection"), "1,2");
        QCOMPARE(GCorrection, 1.2);
        Rec().entries.clear();
        // In Danish, "21.5" gives exactly one message, and the height stays 21.5 from the earlier
        // entry.
        Type(Find<TEdit>(*p_, "edtStandHeight"), "21.5");
        QCOMPARE(Rec().Texts().size(), 1);
        QCOMPARE(SiteHeight, 21.5);
    }

    // A zero site class is accepted, and the estimate warns of extrapolation.
    void siteClassExtrapolation() {
        // Site class 0 is the lower bound of the site-class field, so it is accepted.
        StartSite(BeechCode, 2, 0);
        Type(Find<TEdit>(*p_, "edtSiteClass"), "0");
        Type(Find<TEdit>(*p_, "edtStandAge"), "60");
        Rec().entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // The citation in the expected warning is taken from the engine instead of being written
        // out.
        SelectRefTableCitation();
        const QString citation = QString::fromStdString(RefTableCitation);
        QCOMPARE(Rec().Texts(),
                 QStringList{"   Warning: In the traditional site classification system:   \r\n"
                             "         (" +
                             citation +
                             "),   \r\n"
                             "   the values specified correspond to a site class of 0.0.   \r\n"
                             "   Extrapolation may cause initial values to become poor!   "});
        QCOMPARE(SiteClass, 0.0);
        // The stand height is the reference table's height for class 0 at age 60.
        QCOMPARE(SiteHeight, RefHeight(BeechCode, 0, 60));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    void yieldClassSource() {
        // Source item 3 is the yield class, and height item 1 is mean height.
        StartSite(BeechCode, 3, 1);
        QCOMPARE(Find<TEdit>(*p_, "edtYieldClass")->text(), "8.9"); // the species default
        Type(Find<TEdit>(*p_, "edtYieldClass"), "10");
        Type(Find<TEdit>(*p_, "edtStandAge"), "50");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // The yield class is converted to a site class. The mean height at age 50 follows from the
        // reference table, and the site index follows from the dominant height.
        const double sc = SiteClassFromYieldClass(BeechCode, 10);
        QCOMPARE(SiteClass, sc);
        QCOMPARE(SiteHg, RefHeight(BeechCode, sc, 50));
        QCOMPARE(SiteIndex, DomHeightAtAge(BeechCode, SiteHD, 50, 50));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
        // A typed yield class survives a change of species.
        ChooseSpecies(NorwaySpruceCode);
        QCOMPARE(Find<TEdit>(*p_, "edtYieldClass")->text(), "10");
        QCOMPARE(YieldClass, 10.0);
    }

    // A default yield class follows the species, from 8.9 for beech to 16.4 for Norway spruce. A
    // typed height stays when the species changes back.
    void speciesChangeKeepsTypedHeight() {
        StartSite(BeechCode, 1, 0);
        const QString offered =
            Find<TEdit>(*p_, "edtStandHeight")->text(); // from the reference table
        QCOMPARE(Find<TEdit>(*p_, "edtYieldClass")->text(), "8.9");
        ChooseSpecies(NorwaySpruceCode);
        QCOMPARE(Find<TEdit>(*p_, "edtYieldClass")->text(), "16.4");
        Type(Find<TEdit>(*p_, "edtStandHeight"), "23.4");
        ChooseSpecies(BeechCode);
        QCOMPARE(Find<TEdit>(*p_, "edtStandHeight")->text(), "23.4");
        QCOMPARE(SiteHeight, 23.4);
        // The default offered before any typing was not empty.
        QVERIFY(!offered.isEmpty());
    }

    // The offered stand height belongs to the age the age field shows, so
    // the untouched defaults describe a site of class 2 and warn of nothing.
    void defaultHeightMatchesTheAgeShown() {
        // No typing: the offered age is 50, and the offered height is the dominant height for the
        // class-2 mean height at 50.
        ChooseSpecies(BeechCode);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), 1);
        Click(Find<TRadioGroup>(*p_, "rgHeight"), 0);
        QCOMPARE(Find<TEdit>(*p_, "edtStandAge")->text(), "50");
        const double H = DomHeightFromMean(BeechCode, RefHeight(BeechCode, 2.0, 50));
        // The offered height is rounded to one decimal, e.g. 24.37 becomes 24.4, so the site class
        // computed back from it is only near 2; hence the tolerance of 0.05.
        QCOMPARE(SiteHeight, std::round(H * 10) / 10);
        QVERIFY(Rec().Texts().isEmpty());
        QVERIFY2(std::fabs(SiteClass - 2.0) < 0.05, qPrintable(QString::number(SiteClass)));
    }

    // The menu action shows the panel for the growth parameter; its field stays disabled and shows
    // the estimate.
    void fixedA0() {
        Action(*w_, "miShowA0param")->trigger();
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandAge"), "40");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QVERIFY(Find<QWidget>(*p_, "pnlA0parameter")->isVisible());
        QVERIFY(!Find<TEdit>(*p_, "edtA0parameter")->isEnabled());
        const double estimate = A0Estimated;
        QCOMPARE(Find<TEdit>(*p_, "edtA0parameter")->text(), Fixed(estimate, 4));
        // A click at (1, 1) hits the panel's edge, not the field. It turns on the user value,
        // preset to beech's 0.025.
        QTest::mouseClick(Find<QWidget>(*p_, "pnlA0parameter"), Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(UseUserA0);
        QVERIFY(Find<TEdit>(*p_, "edtA0parameter")->isEnabled());
        QCOMPARE(Find<TEdit>(*p_, "edtA0parameter")->text(), "0.025"); // the beech preset
        QCOMPARE(SiteIndex, SiteIndexFromA0(BeechCode, 0.025));
        QCOMPARE(SiteAge, 50);
        QVERIFY(UseA0Model);
        Rec().entries.clear();
        // 1.6 is above the bound of 1.5: one refusal, and the user value stays at 0.025.
        Type(Find<TEdit>(*p_, "edtA0parameter"), "1.6");
        QCOMPARE(Rec().Texts(), QStringList{"   The value entered (1.6) is out or range!   \r\n"
                                            "   The valid range is: 0.001 - 1.5   "});
        QCOMPARE(A0User, 0.025);
        Type(Find<TEdit>(*p_, "edtA0parameter"), "0.03");
        QCOMPARE(A0User, 0.03);
        // After the species change, the user value is still 0.03 and is also used as the estimate.
        ChooseSpecies(NorwaySpruceCode); // the fixed value is not preset again
        QCOMPARE(A0User, 0.03);
        QCOMPARE(A0Estimated, 0.03);
        QCOMPARE(Labels(), ExpectedLabels(0.03));
        Rec().entries.clear();
        // Leaving for index 3 gives the note as an info entry, not a warning.
        Find<QTabWidget>(*w_, "pcTabSheets")
            ->setCurrentIndex(3); // leaving the page points at the fixed value
        QCOMPARE(Rec().Texts(), QStringList{FixedNoteEN});
        QCOMPARE(Rec().entries[0].kind, QStringLiteral("info"));
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(2);
        UseLanguage(false);
        Rec().entries.clear();
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(3);
        QCOMPARE(Rec().Texts(), QStringList{FixedNoteDK});
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(2);
        UseLanguage(true);
        // A click on the group box turns the user value off again: the field is disabled, shows
        // the estimate once more, and the estimated model flag clears.
        QTest::mouseClick(Find<QGroupBox>(*p_, "gbA0parameter"), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!UseUserA0);
        QVERIFY(!Find<TEdit>(*p_, "edtA0parameter")->isEnabled());
        QCOMPARE(Find<TEdit>(*p_, "edtA0parameter")->text(), Fixed(A0Estimated, 4));
        QVERIFY(!UseA0Model);
    }

    // A poor site raises the table start age to the age at which the stand
    // of the reference table is 2 m high, unless the user typed a start age.
    void startAgeRaised_data() {
        QTest::addColumn<bool>("typedStartAge");
        QTest::newRow("raised") << false;
        QTest::newRow("typed start age kept") << true;
    }
    void startAgeRaised() {
        QFETCH(bool, typedStartAge);
        // Copies the settings, sets whether the start age counts as typed by the user, and hands
        // them back before the site is entered.
        TableSettings typed = w_->Settings();
        typed.ages.startAgeByUser = typedStartAge;
        w_->TakeSettings(typed);
        StartSite(BeechCode, 2, 0);
        // Site class 8, the upper bound of the field, is the poorest site the field takes.
        Type(Find<TEdit>(*p_, "edtSiteClass"), "8");
        Type(Find<TEdit>(*p_, "edtStandAge"), "60");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // Hg = 3.9763 (1 - exp(-0.03376 t))^11.56 + 1.5192 reaches 2 m near t = 53.
        const int n = int(AgeAtRefHeight(BeechCode, 8, 2.0)) + 1;
        QVERIFY(n > 45 && n < 60);
        // A start age marked as typed keeps the setting's 20; otherwise both the global and the
        // field on the window show the raised age.
        QCOMPARE(TableStartAge, typedStartAge ? 20 : n);
        QCOMPARE(Find<TEdit>(*w_, "edtStartAge")->text(),
                 typedStartAge ? "20" : QString::number(n));
    }
};

ZELVO_TEST_MAIN(PageSiteTest)
#include "page_site_test.moc"
