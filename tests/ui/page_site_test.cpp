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
const QString AgeRangeEN = "   Age out of range (4-250 years)   ";
const QString HeightRangeEN = "   Height out of range (2-50 m)   ";
const QString GRangeEN = "   Basal area out of range (1-90 m2/ha)   ";
const QString ThinnedRangeEN = "   Thinned basal area out of range (0-90 m2/ha)!   ";
const QString MissingHeightEN = "   Missing height measurement!   ";
const QString MissingAgeEN = "   Missing age specification!   ";
const QString MissingGEN = "   Missing basal area measurement! - Please note that if thinned  \r\n"
                           "   basal area is zero this should be specified explicitly!   ";
const QString MissingGDK = "   Manglende grundfladeangivelse! - Bemærk at såfremt udhugnings-  \r\n"
                           "   grundfladen er nul skal dette angives eksplicit!   ";
const QString AgeOrderEN = "   Age does not increase consistently!   ";
const QString HeightDropEN =
    "   Height decreases too much from one measurement to the next (dH < -2 m)!   ";
const QString InvalidEN = "   Invalid character(s): String is not a valid number!   ";
const QString SoilClassesEN = "   Soil fraction percentages were not entered for all classes!   ";
const QString SoilSumDK = "   Jordbundsfraktionernes andele skal summere til 100 procent!   ";
const QString SoilNoEffectEN =
    "   Unfortunately, no significant effect of soil texture was observed for this species!   ";
const QString SitkaAdditionEN =
    "\r\n   Moreover, it should be noticed that the estimated growth rate increases (!)   \r\n"
    "   slightly with increasing coarse sand percentage!   ";
const QString FixedNoteEN =
    "   Please note that a fixed growth rate parameter has been keyed in and   \r\n"
    "   will be used in the growth and yield table. To use a calculated param-   \r\n"
    "   eter instead, click the edge of the \"Applied growth parameter\" field.   ";

constexpr int BeechCode = 0;
constexpr int NorwaySpruceCode = 3;
constexpr int SitkaCode = 4;

QString Fixed(double v, int decimals) {
    return QLocale().toString(v, 'f', decimals);
}

} // namespace

class PageSiteTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;
    QString oldDir_;
    RecorderSink rec_;
    std::unique_ptr<TForm1> w_;
    TSitePage* p_ = nullptr;

    void UseLanguage(bool english) {
        QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                    : QLocale(QLocale::Danish, QLocale::Denmark));
        if (english)
            w_->miEnglishClick();
        else
            w_->miDanishClick();
        QCoreApplication::processEvents(); // rebuilt radio buttons show
    }

    void Click(TRadioGroup* group, int item) {
        QVERIFY2(group->isEnabled(), qPrintable(group->objectName()));
        ClickItem(group, item);
        QCOMPARE(group->ItemIndex(), item);
    }

    void ChooseSpecies(int code) {
        Click(Find<TRadioGroup>(*p_, "rgSpecies"), SpecTable[code].radioPosition);
    }

    // The path of the typical run up to the site data: species, source,
    // height definition.
    void StartSite(int species, int source, int height) {
        ChooseSpecies(species);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), source);
        Click(Find<TRadioGroup>(*p_, "rgHeight"), height);
        rec_.entries.clear(); // the defaults may lie outside the traditional classes
    }

    QString Labels() const {
        return Find<QLabel>(*p_, "lblSI")->text() + "|" + Find<QLabel>(*p_, "lblSC")->text() + "|" +
               Find<QLabel>(*p_, "lblYC")->text() + "|" + Find<QLabel>(*p_, "lblA0")->text();
    }

    QString ExpectedLabels(double a0) const {
        if (a0 <= 1e-12)
            return Tx(Txt::SiteIndexShort) + " = ?|" + Tx(Txt::SiteClassShort) + " = ?|" +
                   Tx(Txt::YieldClassShort) + " = ?|" + Tx(Txt::RateParShort) + " = " +
                   Fixed(a0, 4);
        return Tx(Txt::SiteIndexShort) + " = " + Fixed(SiteIndex, 1) + "|" +
               Tx(Txt::SiteClassShort) + " = " + Fixed(SiteClass, 2) + "|" +
               Tx(Txt::YieldClassShort) + " = " + Fixed(YieldClass, 1) + "|" +
               Tx(Txt::RateParShort) + " = " + Fixed(a0, 4);
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QFile::copy(QStringLiteral(ZELVO_DATA_DIR "/ZelvoPar.drc"),
                            dir_.filePath("ZelvoPar.drc")));
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void cleanupTestCase() { QDir::setCurrent(oldDir_); }

    void init() {
        rec_.entries.clear();
        QFile::remove(dir_.filePath("$ZelStat.tmp"));
        w_ = std::make_unique<TForm1>();
        QVERIFY(w_->ParametersLoaded());
        p_ = Find<TSitePage>(*w_, "TabSheet3");
        w_->show();
        QApplication::setActiveWindow(w_.get());
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(2);
        UseLanguage(true);
        rec_.entries.clear();
    }
    void cleanup() { w_.reset(); }

    // Beech, dominant height 20 m at age 40, total volume; labels in both
    // languages and step 6 open.
    void typicalRun_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("english") << true;
        QTest::newRow("danish") << false;
    }
    void typicalRun() {
        QFETCH(bool, english);
        UseLanguage(english);
        StartSite(BeechCode, 1, 0);
        QVERIFY(Find<TEdit>(*p_, "edtStandHeight")->isVisible() &&
                Find<TEdit>(*p_, "edtStandAge")->isVisible());
        QVERIFY(!Find<TEdit>(*p_, "edtYieldClass")->isVisible() &&
                !Find<TStringGrid>(*p_, "sgInventory")->isVisible());
        QVERIFY(!Find<TRadioGroup>(*p_, "rgVolume")->isEnabled());
        Type(Find<TEdit>(*p_, "edtStandHeight"), "20", false);
        Find<TEdit>(*p_, "edtStandAge")
            ->setFocus(Qt::TabFocusReason); // leaving the height field reads it
        Type(Find<TEdit>(*p_, "edtStandAge"), "40");
        QVERIFY(Find<TRadioGroup>(*p_, "rgVolume")->isEnabled());
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // Outside the classes of the reference table the user is warned.
        QStringList expected;
        if (SiteClass < 1 || SiteClass > 5)
            expected << Tx(Txt::TraditionalWarning) + "\r\n         (Vendelbo & Skarum (1933)" +
                            Tx(Txt::CorrespondsToSiteClass) + Fixed(SiteClass, 1) +
                            Tx(Txt::ExtrapolationWarning);
        QCOMPARE(rec_.Texts(), expected);

        // Independently of the page: the same chain of engine conversions.
        const double HD = 20, Hg = MeanHeightFromDom(BeechCode, HD);
        const double SI = DomHeightAtAge(BeechCode, HD, 40, 50);
        const double SC = SiteClassFromHeight(BeechCode, 40, Hg);
        const double YC = YieldClassFromHeight(BeechCode, 40, Hg);
        const double a0 = A0FromSiteIndex(BeechCode, SI);
        QVERIFY(SI > 20 && SI < 30); // the stand grows on after age 40
        QVERIFY(a0 > 0);
        QCOMPARE(SiteHeight, 20.0);
        QCOMPARE(SiteAge, 40);
        QCOMPARE(SiteIndex, SI);
        QCOMPARE(SiteClass, SC);
        QCOMPARE(YieldClass, YC);
        QCOMPARE(A0Estimated, a0);
        QVERIFY(!UseA0Model);
        QCOMPARE(int(VolumeDef), 0);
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
        QCOMPARE(Find<TEdit>(*p_, "edtA0parameter")->text(), Fixed(a0, 4));
        // Step 6 opens: the preset approach of page 4 waits for the user.
        QVERIFY(Find<TRadioGroup>(*w_, "rgPreset")->isEnabled());
        QCOMPARE(GetStepLook(Find<QLabel>(*w_, "lblStep31")), StepLook::Next);
        QCOMPARE(GetStepLook(Find<QLabel>(*p_, "lblStep25")), StepLook::Done);
    }

    // The result labels speak the language of the moment, also when they
    // show that nothing is known yet (leaving the page estimated quietly).
    void resultLabelsFollowTheLanguage() {
        UseLanguage(false);
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(3);
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(2);
        QCOMPARE(Labels(), "H(50 år) = ?|Bon.kl. = ?|Prod.kl. = ?|Rate-par. = 0,0000");
        UseLanguage(true);
        QCOMPARE(Labels(), "H(50 yr) = ?|Site Cl. = ?|Yield Cl. = ?|Rate par. = 0.0000");
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandAge"), "40");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QVERIFY(Labels().startsWith("H(50 yr) = "));
        UseLanguage(false);
        QVERIFY(Labels().startsWith("H(50 år) = "));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    void noSiteInformation() {
        ChooseSpecies(BeechCode);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), 0);
        Click(Find<TRadioGroup>(*p_, "rgHeight"), 0);
        // An empty grid is no site information: nothing to complain about yet.
        QCOMPARE(rec_.Texts(), QStringList());
        QCOMPARE(Labels(), "H(50 yr) = ?|Site Cl. = ?|Yield Cl. = ?|Rate par. = 0.0000");
        UseLanguage(false);
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, 1, "4"); // editing the grid opens step 5
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, 1, "");
        rec_.entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 1);
        QCOMPARE(rec_.Texts(), QStringList());
        QCOMPARE(Labels(), "H(50 år) = ?|Bon.kl. = ?|Prod.kl. = ?|Rate-par. = 0,0000");
        QVERIFY(!Find<TRadioGroup>(*w_, "rgPreset")->isEnabled()); // nothing to grow from yet
    }

    // Two to ten inventories give a fitted a0; the site measures follow it.
    void inventorySeries_data() {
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
        rec_.entries.clear();
        InventorySeries series;
        const int firstRow = 11 - count; // the series need not start in row 1
        for (int i = 0; i < count; ++i) {
            const int age = 30 + 5 * i;
            const double h = 12 + 0.5 * i, g = 18 + 0.5 * i, thinned = 2;
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, firstRow + i, QString::number(age));
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 1, firstRow + i, FormatGeneral(h));
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 2, firstRow + i, FormatGeneral(g));
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 3, firstRow + i,
                     FormatGeneral(thinned));
            InventoryRec& r = series.rec[i];
            r.age = age;
            r.HD = heightItem == 0 ? h : DomHeightFromMean(BeechCode, h);
            r.Hg = heightItem == 0 ? MeanHeightFromDom(BeechCode, h) : h;
            r.GAfter = g;
            r.GThinned = thinned;
            r.GBefore = g + thinned;
        }
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        const double a0 = FitGrowthParameter(series, BeechCode);
        QCOMPARE(A0Estimated, a0);
        QVERIFY(UseA0Model);
        QCOMPARE(SiteAge, 50);
        QCOMPARE(SiteIndex, SiteIndexFromA0(BeechCode, a0));
        if (a0 > 0) QCOMPARE(rec_.Texts().filter("traditional").size() <= 1, true);
        QCOMPARE(Labels(), ExpectedLabels(a0));
    }

    void oneInventory() {
        StartSite(BeechCode, 0, 0);
        rec_.entries.clear();
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 0, 3, "40");
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 1, 3, "20");
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 2, 3, "25");
        TypeCell(Find<TStringGrid>(*p_, "sgInventory"), 3, 3, "0");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QCOMPARE(rec_.Texts().value(0), OneOnlyEN + "40.   ");
        QVERIFY(!UseA0Model);
        const double SI = DomHeightAtAge(BeechCode, 20, 40, 50);
        QCOMPARE(SiteIndex, SI);
        QCOMPARE(A0Estimated, A0FromSiteIndex(BeechCode, SI));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    // Rows of the inventory grid (age, height, G, thinned G; "" = empty)
    // and the messages they give.
    void inventoryFaults_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("singleRowFallback");
        auto rows = [](std::initializer_list<const char*> cells) {
            QStringList l;
            for (const char* c : cells)
                l << QString::fromUtf8(c);
            return l;
        };
        QTest::newRow("age low") << rows({"40", "20", "25", "2", "3", "22", "25", "2"})
                                 << QStringList{AgeRangeEN} << true;
        QTest::newRow("height high") << rows({"40", "20", "25", "2", "50", "51", "25", "2"})
                                     << QStringList{HeightRangeEN} << true;
        QTest::newRow("G low") << rows({"40", "20", "25", "2", "50", "22", "0.9", "2"})
                               << QStringList{GRangeEN} << true;
        QTest::newRow("thinned high") << rows({"40", "20", "25", "2", "50", "22", "25", "90.5"})
                                      << QStringList{ThinnedRangeEN} << true;
        QTest::newRow("thinned negative") << rows({"40", "20", "25", "2", "50", "22", "25", "-1"})
                                          << QStringList{ThinnedRangeEN} << true;
        QTest::newRow("missing height") << rows({"40", "20", "25", "2", "50", "", "25", "2"})
                                        << QStringList{MissingHeightEN} << true;
        QTest::newRow("missing age") << rows({"40", "20", "25", "2", "", "22", "25", "2"})
                                     << QStringList{MissingAgeEN} << true;
        QTest::newRow("missing thinned") << rows({"40", "20", "25", "2", "50", "22", "25", ""})
                                         << QStringList{MissingGEN} << true;
        QTest::newRow("age repeated") << rows({"40", "20", "25", "2", "40", "22", "25", "2"})
                                      << QStringList{AgeOrderEN} << true;
        QTest::newRow("height drop") << rows({"40", "20", "25", "2", "50", "17.9", "25", "2"})
                                     << QStringList{HeightDropEN} << true;
        QTest::newRow("height drop 2 m passes")
            << rows({"40", "20", "25", "2", "50", "18", "25", "2"}) << QStringList{} << false;
        QTest::newRow("age not a number") << rows({"40", "20", "25", "2", "5O", "22", "25", "2"})
                                          << QStringList{InvalidEN} << true;
        QTest::newRow("height not a number")
            << rows({"40", "20", "25", "2", "50", "2,2", "25", "2"})
            << QStringList{InvalidEN + "  \"2,2\""} << true;
        QTest::newRow("first row invalid") << rows({"4x", "20", "25", "2", "50", "22", "25", "2"})
                                           << QStringList{InvalidEN} << false;
    }
    void inventoryFaults() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        QFETCH(bool, singleRowFallback);
        StartSite(BeechCode, 0, 0);
        for (int i = 0; i < rows.size(); ++i)
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), i % 4, 1 + i / 4, rows[i]);
        rec_.entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        const QStringList notes = rec_.Texts().filter("traditional");
        QStringList shown = rec_.Texts();
        for (const QString& n : notes)
            shown.removeAll(n);
        QCOMPARE(shown, messages);
        if (messages.isEmpty()) {
            QVERIFY(UseA0Model); // the series was fitted
        } else if (singleRowFallback) {
            // The first inventory alone still gives the site.
            QVERIFY(!UseA0Model);
            QCOMPARE(SiteIndex, DomHeightAtAge(BeechCode, 20, 40, 50));
            QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
        } else {
            QCOMPARE(A0Estimated, 0.0);
            QVERIFY(Labels().startsWith("H(50 yr) = ?"));
        }
    }

    void soil_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("sums") << true << QStringList{"20", "30", "25", "25"} << QStringList{};
        QTest::newRow("sums within 0.01")
            << true << QStringList{"25", "25", "25", "25.01"} << QStringList{};
        QTest::newRow("danish sum off") << false << QStringList{"25", "25", "25", "25,02"}
                                        << QStringList{SoilSumDK + "(100,02)   "};
        QTest::newRow("one class missing")
            << true << QStringList{"25", "", "25", "50"} << QStringList{SoilClassesEN};
        QTest::newRow("not a number")
            << true << QStringList{"25", "x", "25", "50"} << QStringList{InvalidEN + "  \"x\""};
        QTest::newRow("out of range")
            << true << QStringList{"-5", "30", "25", "50"}
            << QStringList{"   The value entered (-5) is out or range!   \r\n"
                           "   The valid range is: 0 - 100   "};
    }
    void soil() {
        QFETCH(bool, english);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, messages);
        UseLanguage(english);
        StartSite(NorwaySpruceCode, 4, 0);
        for (int c = 0; c < 4; ++c)
            TypeCell(Find<TStringGrid>(*p_, "sgSoil"), c, 1, cells[c]);
        rec_.entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QStringList shown = rec_.Texts();
        for (const QString& n : rec_.Texts().filter(english ? "traditional" : "traditionelle"))
            shown.removeAll(n);
        QCOMPARE(shown, messages);
        if (messages.isEmpty()) {
            double coarse = 0;
            QVERIFY(ReadFloat(cells[3], &coarse));
            const double a0 = A0FromSoil(NorwaySpruceCode, coarse);
            QCOMPARE(SoilCoarseSand, coarse);
            QCOMPARE(A0Estimated, a0);
            QCOMPARE(SiteIndex, SiteIndexFromA0(NorwaySpruceCode, a0));
            QVERIFY(UseA0Model);
        } else {
            QCOMPARE(A0Estimated, 0.0);
        }
    }

    void soilNotes() {
        ChooseSpecies(BeechCode);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), 4);
        QCOMPARE(rec_.Texts().value(0), SoilNoEffectEN);
        rec_.entries.clear();
        ChooseSpecies(SitkaCode);
        QCOMPARE(rec_.Texts().value(0), SoilNoEffectEN + SitkaAdditionEN);
        rec_.entries.clear();
        ChooseSpecies(NorwaySpruceCode);
        QCOMPARE(rec_.Texts().filter("soil texture").size(), 0);
    }

    // Each field rejects what is not a number or out of its range: one
    // message, the focus back in the field with its text selected, nothing
    // stored.
    void fieldFaults_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("byEnter");
        const QString range = ") is out or range!   \r\n   The valid range is: ";
        QTest::newRow("height letters") << 1 << "edtStandHeight"
                                        << "2O" << InvalidEN + "  \"2O\"" << true;
        QTest::newRow("height low") << 1 << "edtStandHeight"
                                    << "5.5"
                                    << "   The value entered (5.5" + range + "6 - 50   " << false;
        QTest::newRow("age fraction") << 1 << "edtStandAge"
                                      << "40.5" << InvalidEN << true;
        QTest::newRow("age high") << 1 << "edtStandAge"
                                  << "221"
                                  << "   The value entered (221" + range + "15 - 220   " << false;
        QTest::newRow("site class high")
            << 2 << "edtSiteClass"
            << "8.5"
            << "   The value entered (8.5" + range + "0 - 8   " << true;
        QTest::newRow("yield class low")
            << 3 << "edtYieldClass"
            << "1.9"
            << "   The value entered (1.9" + range + "2 - 40   " << false;
        QTest::newRow("g correction high")
            << 1 << "edtGcorrection"
            << "2.5"
            << "   The value entered (2.5" + range + "0.5 - 2   " << true;
        QTest::newRow("g correction empty") << 1 << "edtGcorrection"
                                            << "" << InvalidEN + "  \"\"" << false;
    }
    void fieldFaults() {
        QFETCH(int, source);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(bool, byEnter);
        StartSite(BeechCode, source, 0);
        auto* edit = p_->findChild<TEdit*>(field);
        QVERIFY(edit);
        const double height = SiteHeight, sc = SiteClass, yc = YieldClass, g = GCorrection;
        const int age = SiteAge;
        const bool heightByUser = w_->Settings().site.heightByUser;
        edit->setFocus(Qt::TabFocusReason);
        rec_.entries.clear(); // entering a field may estimate and warn
        Type(edit, text, byEnter);
        // Leaving for a control that does not estimate when entered.
        if (!byEnter) Find<TRadioGroup>(*p_, "rgHeight")->Button(1)->setFocus(Qt::TabFocusReason);
        // One message: the focus coming back does not start anything.
        QCOMPARE(rec_.Texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->selectedText(), text);
        QCOMPARE(SiteHeight, height);
        QCOMPARE(SiteClass, sc);
        QCOMPARE(YieldClass, yc);
        QCOMPARE(GCorrection, g);
        QCOMPARE(SiteAge, age);
        QCOMPARE(w_->Settings().site.heightByUser, heightByUser);
    }

    // A click elsewhere after a rejected text: one message, and the estimate
    // that the click starts does not use the rejected text.
    void rejectedTextIsNotEstimated() {
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandHeight"), "30");
        Type(Find<TEdit>(*p_, "edtStandAge"), "60");
        Type(Find<TEdit>(*p_, "edtStandHeight"), "100", false);
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QCOMPARE(rec_.Texts().filter("out or range").size(), 1);
        QCOMPARE(SiteHeight, 30.0);
        QCOMPARE(SiteIndex, DomHeightAtAge(BeechCode, 30, 60, 50));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    void danishInventoryMessage() {
        UseLanguage(false);
        StartSite(BeechCode, 0, 0);
        const char* cells[] = {"40", "20", "25", "2", "50", "22", "25", ""};
        for (int i = 0; i < 8; ++i)
            TypeCell(Find<TStringGrid>(*p_, "sgInventory"), i % 4, 1 + i / 4, cells[i]);
        rec_.entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QCOMPARE(rec_.Texts().value(0), MissingGDK);
        QVERIFY(Find<QLabel>(*p_, "lblSI")->text().startsWith("H(50 år) = "));
        QVERIFY(Find<QLabel>(*p_, "lblA0")->text().contains(","));
    }

    void fieldsStoreInBothLocales() {
        UseLanguage(false);
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandHeight"), "21,5");
        QCOMPARE(SiteHeight, 21.5);
        QVERIFY(w_->Settings().site.heightByUser);
        Type(Find<TEdit>(*p_, "edtGcorrection"), "1,2");
        QCOMPARE(GCorrection, 1.2);
        rec_.entries.clear();
        Type(Find<TEdit>(*p_, "edtStandHeight"), "21.5");
        QCOMPARE(rec_.Texts().size(), 1);
        QCOMPARE(SiteHeight, 21.5);
    }

    // A zero site class is accepted, and the estimate warns of extrapolation.
    void siteClassExtrapolation() {
        StartSite(BeechCode, 2, 0);
        Type(Find<TEdit>(*p_, "edtSiteClass"), "0");
        Type(Find<TEdit>(*p_, "edtStandAge"), "60");
        rec_.entries.clear();
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        SelectRefTableCitation();
        const QString citation = QString::fromStdString(RefTableCitation);
        QCOMPARE(rec_.Texts(),
                 QStringList{"   Warning: In the traditional site classification system:   \r\n"
                             "         (" +
                             citation +
                             "),   \r\n"
                             "   the values specified correspond to a site class of 0.0.   \r\n"
                             "   Extrapolation may cause initial values to become poor!   "});
        QCOMPARE(SiteClass, 0.0);
        QCOMPARE(SiteHeight, RefHeight(BeechCode, 0, 60));
        QCOMPARE(Labels(), ExpectedLabels(A0Estimated));
    }

    void yieldClassSource() {
        StartSite(BeechCode, 3, 1);
        QCOMPARE(Find<TEdit>(*p_, "edtYieldClass")->text(), "8.9"); // the species default
        Type(Find<TEdit>(*p_, "edtYieldClass"), "10");
        Type(Find<TEdit>(*p_, "edtStandAge"), "50");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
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
        QVERIFY(!offered.isEmpty());
    }

    // The offered stand height belongs to the age the age field shows, so
    // the untouched defaults describe a site of class 2 and warn of nothing.
    void defaultHeightMatchesTheAgeShown() {
        ChooseSpecies(BeechCode);
        Click(Find<TRadioGroup>(*p_, "rgSiteQuality"), 1);
        Click(Find<TRadioGroup>(*p_, "rgHeight"), 0);
        QCOMPARE(Find<TEdit>(*p_, "edtStandAge")->text(), "50");
        const double H = DomHeightFromMean(BeechCode, RefHeight(BeechCode, 2.0, 50));
        QCOMPARE(SiteHeight, std::round(H * 10) / 10);
        QVERIFY(rec_.Texts().isEmpty());
        QVERIFY2(std::fabs(SiteClass - 2.0) < 0.05, qPrintable(QString::number(SiteClass)));
    }

    void fixedA0() {
        Action(*w_, "miShowA0param")->trigger();
        StartSite(BeechCode, 1, 0);
        Type(Find<TEdit>(*p_, "edtStandAge"), "40");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        QVERIFY(Find<QWidget>(*p_, "pnlA0parameter")->isVisible());
        QVERIFY(!Find<TEdit>(*p_, "edtA0parameter")->isEnabled());
        const double estimate = A0Estimated;
        QCOMPARE(Find<TEdit>(*p_, "edtA0parameter")->text(), Fixed(estimate, 4));
        QTest::mouseClick(Find<QWidget>(*p_, "pnlA0parameter"), Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(UseUserA0);
        QVERIFY(Find<TEdit>(*p_, "edtA0parameter")->isEnabled());
        QCOMPARE(Find<TEdit>(*p_, "edtA0parameter")->text(), "0.025"); // the beech preset
        QCOMPARE(SiteIndex, SiteIndexFromA0(BeechCode, 0.025));
        QCOMPARE(SiteAge, 50);
        QVERIFY(UseA0Model);
        rec_.entries.clear();
        Type(Find<TEdit>(*p_, "edtA0parameter"), "1.6");
        QCOMPARE(rec_.Texts(), QStringList{"   The value entered (1.6) is out or range!   \r\n"
                                           "   The valid range is: 0.001 - 1.5   "});
        QCOMPARE(A0User, 0.025);
        Type(Find<TEdit>(*p_, "edtA0parameter"), "0.03");
        QCOMPARE(A0User, 0.03);
        ChooseSpecies(NorwaySpruceCode); // the fixed value is not preset again
        QCOMPARE(A0User, 0.03);
        QCOMPARE(A0Estimated, 0.03);
        QCOMPARE(Labels(), ExpectedLabels(0.03));
        rec_.entries.clear();
        Find<QTabWidget>(*w_, "pcTabSheets")
            ->setCurrentIndex(3); // leaving the page points at the fixed value
        QCOMPARE(rec_.Texts(), QStringList{FixedNoteEN});
        QCOMPARE(rec_.entries[0].kind, QStringLiteral("info"));
        Find<QTabWidget>(*w_, "pcTabSheets")->setCurrentIndex(2);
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
        TableSettings typed = w_->Settings();
        typed.ages.startAgeByUser = typedStartAge;
        w_->TakeSettings(typed);
        StartSite(BeechCode, 2, 0);
        Type(Find<TEdit>(*p_, "edtSiteClass"), "8");
        Type(Find<TEdit>(*p_, "edtStandAge"), "60");
        Click(Find<TRadioGroup>(*p_, "rgVolume"), 0);
        // Hg = 3.9763 (1 - exp(-0.03376 t))^11.56 + 1.5192 reaches 2 m near t = 53.
        const int n = int(AgeAtRefHeight(BeechCode, 8, 2.0)) + 1;
        QVERIFY(n > 45 && n < 60);
        QCOMPARE(TableStartAge, typedStartAge ? 20 : n);
        QCOMPARE(Find<TEdit>(*w_, "edtStartAge")->text(),
                 typedStartAge ? "20" : QString::number(n));
    }
};

ZELVO_TEST_MAIN(PageSiteTest)
#include "page_site_test.moc"
