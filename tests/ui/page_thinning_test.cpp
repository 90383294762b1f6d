// Page 4: the thinning regime, the measure and its track bars, the first and
// last thinning, the age range and the constraints grid.
#include "support/ui_test_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/main_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

using namespace zelvo;

namespace {

// A window on page 4 with steps 1 to 6 done for the species.
struct Session {
    TempWorkDir dir;
    RecorderSink sink;
    std::unique_ptr<TForm1> form;
    explicit Session(int species) {
        SetEnglishActive(true);
        if (!CopyDataFile(QStringLiteral("ZelvoPar.drc"))) qFatal("no parameter file");
        form = std::make_unique<TForm1>();
        form->show();
        QTest::qWait(20);
        form->miEnglishClick();
        Find<QTabWidget>(*form, "pcTabSheets")->setCurrentIndex(2);
        ClickItem(Find<TRadioGroup>(*form, "rgSpecies"), species);
        ClickItem(Find<TRadioGroup>(*form, "rgSiteQuality"), 1);
        ClickItem(Find<TRadioGroup>(*form, "rgHeight"), 0);
        form->EnableStep(5);
        ClickItem(Find<TRadioGroup>(*form, "rgVolume"), 0);
        Find<QTabWidget>(*form, "pcTabSheets")->setCurrentIndex(3);
        sink.entries.clear();
    }
    TThinningPage& P() { return *Find<TThinningPage>(*form, "TabSheet4"); }
    QStringList Errors() const {
        QStringList e;
        for (const auto& m : sink.entries)
            if (m.kind == QLatin1String("error")) e << m.text;
        return e;
    }
};

QString RangeText(const QString& text, const char* bounds) {
    return Tx(Txt::ValueEntered) + text + Tx(Txt::OutOfRangeValidRange) + QLatin1String(bounds) +
           QStringLiteral("   ");
}

} // namespace

class PageThinningTest : public QObject {
    Q_OBJECT
  private slots:
    void standardRegimes_data();
    void standardRegimes();
    void regimeItemsAlignTheirBasalAreas();
    void regimeFollowsSpecies();
    void typedResidualBasalArea_data();
    void typedResidualBasalArea();
    void measureSwitchKeepsTrackBarPositions();
    void fieldsMoveTrackBarsAndBarsOnlyWhenActive();
    void rejectedInputs_data();
    void rejectedInputs();
    void acceptedAges();
    void constraintsReadAndChecked();
    void constraintRowFourFollowsMeasure();
};

void PageThinningTest::standardRegimes_data() {
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("g");
    QTest::addColumn<QString>("modeStart");
    QTest::addColumn<QString>("modeEnd");
    QTest::addColumn<QList<int>>("positions"); // intensity, mode start, mode end
    QTest::newRow("beech light") << 0 << 0 << "35"
                                 << "0.85"
                                 << "0.95" << QList<int>{10, 2, 7};
    QTest::newRow("beech heavy") << 0 << 1 << "25"
                                 << "0.90"
                                 << "1.00" << QList<int>{6, 5, 10};
    QTest::newRow("beech very heavy") << 0 << 2 << "15"
                                      << "0.95"
                                      << "1.00" << QList<int>{2, 7, 10};
    QTest::newRow("spruce light") << 3 << 0 << "45"
                                  << "0.85"
                                  << "0.95" << QList<int>{14, 2, 7};
    QTest::newRow("spruce heavy") << 3 << 1 << "35"
                                  << "0.90"
                                  << "1.00" << QList<int>{10, 5, 10};
    QTest::newRow("spruce very heavy") << 3 << 2 << "25"
                                       << "0.95"
                                       << "1.00" << QList<int>{6, 7, 10};
}

void PageThinningTest::standardRegimes() {
    QFETCH(int, species);
    QFETCH(int, item);
    QFETCH(QString, g);
    QFETCH(QString, modeStart);
    QFETCH(QString, modeEnd);
    QFETCH(QList<int>, positions);
    Session s(species);
    QCOMPARE(int(CurSpecies), species);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    QVERIFY(Find<TRadioGroup>(s.P(), "rgTargetG")->isEnabled());
    ClickItem(Find<TRadioGroup>(s.P(), "rgTargetG"), item);
    QCOMPARE(Find<TEdit>(s.P(), "edtTargetG")->text(), g);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), g);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIend")->text(), g);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMstart")->text(), modeStart);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), modeEnd);
    QCOMPARE(GTargetStart, g.toDouble());
    QCOMPARE(GTargetEnd, g.toDouble());
    QCOMPARE(ThinModeStart, modeStart.toDouble());
    QCOMPARE(ThinModeEnd, modeEnd.toDouble());
    QVERIFY(MeasureIsBasalArea);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinIstart")->value(), positions[0]);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinIend")->value(), positions[0]);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinMstart")->value(), positions[1]);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinMend")->value(), positions[2]);
    QVERIFY(Find<TRadioGroup>(s.P(), "rgTargetG")
                ->Item(item)
                .endsWith(QStringLiteral("(") + g + QStringLiteral(" m2/ha)")));
    QVERIFY(Find<QGroupBox>(s.P(), "gbAgeRange")->isEnabled());
    QVERIFY(s.Errors().isEmpty());
}

void PageThinningTest::regimeItemsAlignTheirBasalAreas() {
    Session s(0);
    const QFontMetrics m(Find<TRadioGroup>(s.P(), "rgTargetG")->font());
    QList<int> brackets;
    for (int i = 0; i < 3; ++i) {
        const QString item = Find<TRadioGroup>(s.P(), "rgTargetG")->Item(i);
        QVERIFY2(item.contains(QStringLiteral("  (")), qPrintable(item));
        brackets << m.horizontalAdvance(item.left(item.indexOf(QLatin1Char('('))));
    }
    const int blank = m.horizontalAdvance(QLatin1Char(' '));
    QVERIFY(std::abs(brackets[0] - brackets[1]) <= blank);
    QVERIFY(std::abs(brackets[0] - brackets[2]) <= blank);
}

// The chosen regime survives a change of species and takes its new value.
void PageThinningTest::regimeFollowsSpecies() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgTargetG"), 1);
    QCOMPARE(GTargetStart, 25.0);
    Find<QTabWidget>(*s.form, "pcTabSheets")->setCurrentIndex(2);
    ClickItem(Find<TRadioGroup>(*s.form, "rgSpecies"), 3);
    QCOMPARE(int(CurSpecies), 3);
    QCOMPARE(Find<TRadioGroup>(s.P(), "rgTargetG")->ItemIndex(), 1);
    QCOMPARE(GTargetStart, 35.0);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("35"));
    QVERIFY(Find<TRadioGroup>(s.P(), "rgTargetG")->Item(1).endsWith(QStringLiteral("(35 m2/ha)")));
}

void PageThinningTest::typedResidualBasalArea_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("modeStart");
    QTest::addColumn<QString>("modeEnd");
    // Beech: P0 = 35, P2 = 15. 92.5 rounds to 92, 98.75 to 99; 101 is cut to 100.
    QTest::newRow("25 is the heavy regime") << "25" << 1 << "0.90"
                                            << "1.00";
    QTest::newRow("20") << "20" << -1 << "0.92"
                        << "0.99";
    QTest::newRow("40") << "40" << -1 << "0.82"
                        << "0.94";
    QTest::newRow("10") << "10" << -1 << "0.98"
                        << "1.00";
    QTest::newRow("35.0005 is the light regime") << "35.0005" << 0 << "0.85"
                                                 << "0.95";
}

void PageThinningTest::typedResidualBasalArea() {
    QFETCH(QString, text);
    QFETCH(int, item);
    QFETCH(QString, modeStart);
    QFETCH(QString, modeEnd);
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    Type(Find<TEdit>(s.P(), "edtTargetG"), text);
    QCOMPARE(Find<TRadioGroup>(s.P(), "rgTargetG")->ItemIndex(), item);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMstart")->text(), modeStart);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), modeEnd);
    if (item < 0) QCOMPARE(GTargetStart, text.toDouble());
    QVERIFY(s.Errors().isEmpty());
}

// Position 6 is 25 m2/ha on the basal-area scale and 22 % on the spacing scale.
void PageThinningTest::measureSwitchKeepsTrackBarPositions() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    for (TTrackBar* t :
         {Find<TTrackBar>(s.P(), "tbThinIstart"), Find<TTrackBar>(s.P(), "tbThinIend"),
          Find<TTrackBar>(s.P(), "tbThinMstart"), Find<TTrackBar>(s.P(), "tbThinMend")}) {
        t->setFocus(Qt::TabFocusReason);
        t->setValue(6);
    }
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("25"));
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), QStringLiteral("0.92"));
    QCOMPARE(GTargetEnd, 25.0);
    QCOMPARE(ThinModeStart, 0.92);
    ClickItem(Find<TRadioGroup>(s.P(), "rgMeasure"), 1);
    QVERIFY(!MeasureIsBasalArea);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("22.0"));
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIend")->text(), QStringLiteral("22.0"));
    QCOMPARE(RSTargetStart, 22.0);
    QCOMPARE(GTargetStart, 25.0); // the other pair stays
    QCOMPARE(Find<QLabel>(s.P(), "lblThinIset")->text(), QStringLiteral("RS%"));
    QCOMPARE(Find<QLabel>(s.P(), "lblThinIstart")->text(), QStringLiteral(" %"));
    QCOMPARE(Find<QLabel>(s.P(), "lblI3")->text(), QStringLiteral("50%"));
    QCOMPARE(Find<TStringGrid>(s.P(), "sgConstraints")->Cell(0, 4), Tx(Txt::Constraint4G));
    ClickItem(Find<TRadioGroup>(s.P(), "rgMeasure"), 0);
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("25"));
    QCOMPARE(Find<QLabel>(s.P(), "lblI3")->text(), QStringLiteral("60 m2/ha"));
    QCOMPARE(Find<TStringGrid>(s.P(), "sgConstraints")->Cell(0, 4), Tx(Txt::Constraint4RS));
}

// A typed value moves its track bar; a bar moved by the program while a field
// has the focus does not overwrite the settings.
void PageThinningTest::fieldsMoveTrackBarsAndBarsOnlyWhenActive() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    Type(Find<TEdit>(s.P(), "edtThinIstart"), QStringLiteral("33"));
    QCOMPARE(GTargetStart, 33.0);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinIstart")->value(), 9); // round(9.2)
    QCOMPARE(Find<TEdit>(s.P(), "edtThinIstart")->text(), QStringLiteral("33"));
    Type(Find<TEdit>(s.P(), "edtThinMend"), QStringLiteral("1.13"));
    QCOMPARE(ThinModeEnd, 1.13);
    QCOMPARE(Find<TTrackBar>(s.P(), "tbThinMend")->value(),
             16); // round(16.5), computed just below the half
    QCOMPARE(Find<TEdit>(s.P(), "edtThinMend")->text(), QStringLiteral("1.13"));
    QVERIFY(s.Errors().isEmpty());
}

void PageThinningTest::rejectedInputs_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("intensity 70") << "edtThinIstart"
                                  << "70" << RangeText("70", "10 - 60");
    QTest::newRow("intensity text")
        << "edtThinIend"
        << "abc" << Tx(Txt::InvalidNumber) + QStringLiteral("  \"abc\"");
    QTest::newRow("mode 1.3") << "edtThinMstart"
                              << "1.3" << RangeText("1.3", "0.8 - 1.2");
    QTest::newRow("mode 0.75") << "edtThinMend"
                               << "0.75" << RangeText("0.75", "0.8 - 1.2");
    QTest::newRow("first thinning at the last") << "edtThinStart"
                                                << "80" << RangeText("80", "16 - 79");
    QTest::newRow("first thinning 15") << "edtThinStart"
                                       << "15" << RangeText("15", "16 - 79");
    QTest::newRow("first thinning 20.5") << "edtThinStart"
                                         << "20.5" << Tx(Txt::InvalidNumber);
    QTest::newRow("last thinning 251") << "edtThinEnd"
                                       << "251" << RangeText("251", "21 - 250");
    QTest::newRow("start age at the end") << "edtStartAge"
                                          << "80" << RangeText("80", "16 - 79");
    // The end age's lower bound follows the start age (raised by the site).
    QTest::newRow("end age 251") << "edtEndAge"
                                 << "251" << QString();
    QTest::newRow("end age text") << "edtEndAge"
                                  << "x" << Tx(Txt::InvalidNumber);
}

void PageThinningTest::rejectedInputs() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    Find<TEdit>(s.P(), "edtThinIstart")->setFocus(Qt::TabFocusReason); // opens the age range
    const double before[] = {GTargetStart, GTargetEnd, ThinModeStart, ThinModeEnd};
    const int ages[] = {ThinStartAge, ThinEndAge, TableStartAge, TableEndAge};
    auto* e = s.form->findChild<TEdit*>(field);
    QVERIFY(e && e->isEnabled());
    Type(e, text);
    if (message.isEmpty()) {
        const QByteArray bounds = QByteArray::number(TableStartAge + 1) + " - 250";
        message = RangeText(text, bounds.constData());
    }
    QCOMPARE(s.Errors(), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), e);
    QCOMPARE(e->selectedText(), text);
    QCOMPARE(GTargetStart, before[0]);
    QCOMPARE(GTargetEnd, before[1]);
    QCOMPARE(ThinModeStart, before[2]);
    QCOMPARE(ThinModeEnd, before[3]);
    QCOMPARE(ThinStartAge, ages[0]);
    QCOMPARE(ThinEndAge, ages[1]);
    QCOMPARE(TableStartAge, ages[2]);
    QCOMPARE(TableEndAge, ages[3]);
}

void PageThinningTest::acceptedAges() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    Type(Find<TEdit>(s.P(), "edtThinStart"), QStringLiteral("16"));
    Type(Find<TEdit>(s.P(), "edtThinEnd"), QStringLiteral("17"));
    QCOMPARE(ThinStartAge, 16);
    QCOMPARE(ThinEndAge, 17);
    Type(Find<TEdit>(s.P(), "edtEndAge"), QStringLiteral("100"));
    Type(Find<TEdit>(s.P(), "edtStartAge"), QStringLiteral("25"));
    QCOMPARE(TableStartAge, 25);
    QCOMPARE(TableEndAge, 100);
    QVERIFY(s.form->Settings().ages.startAgeByUser);
    QCOMPARE(Find<QLabel>(s.P(), "lblInitState")->text(),
             Tx(Txt::lblInitState) + QStringLiteral("25:"));
    QVERIFY(s.Errors().isEmpty());
}

void PageThinningTest::constraintsReadAndChecked() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgTargetG"), 0);
    Find<TEdit>(s.P(), "edtStartAge")->setFocus(Qt::TabFocusReason);
    TStringGrid* g = Find<TStringGrid>(s.P(), "sgConstraints");
    QVERIFY(g->isEnabled());
    QCOMPARE(g->Cell(2, 1), Tx(Txt::NotApplicable));
    // Leaving the grid with every cell empty: no bound.
    g->setFocus(Qt::TabFocusReason);
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QVERIFY(s.Errors().isEmpty());
    for (double b : {ThinGMin, ThinVMin, ThinPctMin, RS3Min, G3Min})
        QCOMPARE(b, -10000.0);
    for (double b : {ThinGMax, ThinVMax, ThinPctMax, RS3Max, G3Max})
        QCOMPARE(b, 10000.0);
    QVERIFY(!s.form->TableChanged());

    g->setFocus(Qt::TabFocusReason);
    g->SetCell(1, 1, QStringLiteral("18"));
    g->SetCell(1, 2, QStringLiteral("20"));
    g->SetCell(2, 2, QStringLiteral("90.5"));
    g->SetCell(2, 3, QStringLiteral("30"));
    g->SetCell(1, 4, QStringLiteral("12"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QVERIFY(s.Errors().isEmpty());
    QCOMPARE(ThinGMin, 18.0);
    QCOMPARE(ThinVMin, 20.0);
    QCOMPARE(ThinVMax, 90.5);
    QCOMPARE(ThinPctMin, -10000.0);
    QCOMPARE(ThinPctMax, 30.0);
    QCOMPARE(RS3Min, 12.0);
    QCOMPARE(RS3Max, 10000.0);
    QVERIFY(s.form->TableChanged());

    // Equal bounds of the relative spacing are no range.
    g->setFocus(Qt::TabFocusReason);
    g->SetCell(1, 4, QStringLiteral("30"));
    g->SetCell(2, 4, QStringLiteral("30"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QCOMPARE(s.Errors(), QStringList{Tx(Txt::MaxNotLargerThanMin)});
    QCOMPARE(RS3Min, 30.0); // kept as read
    QCOMPARE(QApplication::focusWidget(), g);

    s.sink.entries.clear();
    g->SetCell(2, 4, QString());
    g->SetCell(1, 2, QStringLiteral("2O"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    // Row 4 is not read after the fault, so its equal bounds are reported too.
    QCOMPARE(s.Errors(), (QStringList{Tx(Txt::InvalidNumber), Tx(Txt::MaxNotLargerThanMin)}));
    QCOMPARE(ThinVMin, 20.0);
    QCOMPARE(ThinVMax, 90.5); // not read after the fault

    // The N.A. cell cannot be chosen; a minimum can.
    g->SetCell(1, 2, QString());
    g->setFocus(Qt::TabFocusReason);
    g->SetCurrentCell(1, 1);
    const QRect na = g->visualRect(g->model()->index(0, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, na.center());
    QCOMPARE(g->Col(), 1);
    QCOMPARE(g->Row(), 1);
    const QRect max3 = g->visualRect(g->model()->index(2, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, max3.center());
    QCOMPARE(g->Col(), 2);
    QCOMPARE(g->Row(), 3);
}

// Row 4 bounds the measure that does not drive the thinning.
void PageThinningTest::constraintRowFourFollowsMeasure() {
    Session s(0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgPreset"), 1);
    Find<TEdit>(s.P(), "edtThinIstart")->setFocus(Qt::TabFocusReason);
    Find<TEdit>(s.P(), "edtStartAge")->setFocus(Qt::TabFocusReason);
    TStringGrid* g = Find<TStringGrid>(s.P(), "sgConstraints");
    QVERIFY(g->isEnabled());
    QCOMPARE(g->Cell(0, 4), Tx(Txt::Constraint4RS));
    g->setFocus(Qt::TabFocusReason);
    g->SetCell(1, 4, QStringLiteral("14"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QCOMPARE(RS3Min, 14.0);
    ClickItem(Find<TRadioGroup>(s.P(), "rgMeasure"), 1);
    QCOMPARE(g->Cell(0, 4), Tx(Txt::Constraint4G));
    QVERIFY(g->Cell(1, 4).isEmpty());
    QVERIFY(s.form->TableChanged());
    QCOMPARE(RS3Min, -10000.0);
    g->setFocus(Qt::TabFocusReason);
    g->SetCell(1, 4, QStringLiteral("30"));
    g->SetCell(2, 4, QStringLiteral("30"));
    Find<TEdit>(s.P(), "edtEndAge")->setFocus(Qt::TabFocusReason);
    QVERIFY(s.Errors().isEmpty()); // equal basal-area bounds are accepted
    QCOMPARE(G3Min, 30.0);
    QCOMPARE(G3Max, 30.0);
    QCOMPARE(RS3Max, 10000.0);
}

ZELVO_TEST_MAIN(PageThinningTest)
#include "page_thinning_test.moc"
