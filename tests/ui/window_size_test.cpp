// Zelvo window tests: the main window fits a 1024 x 768 screen with room for
// a panel and its frame, and every page shows all of its controls there.
#include "support/ui_test_support.h"

#include "controls/texts.h"
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// The client area a 1024 x 768 screen leaves: a panel of about 28 pixels
// and a frame of 4 pixels beside and 32 above and below the window.
constexpr QSize Room(1016, 700);

// Controls whose whole text must show: cut ones are named.
QStringList CutControls(QWidget* page) {
    QStringList cut;
    const QRect area = page->rect();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page)) continue;
        const bool text = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                          qobject_cast<QGroupBox*>(w);
        if (!text) continue;
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        // A width set on purpose counts, otherwise the width the text needs.
        const int need = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
        if (!area.contains(r) || w->width() < need)
            cut << w->objectName() + QStringLiteral(" %1x%2").arg(w->width()).arg(w->height());
    }
    return cut;
}

} // namespace

class WindowSizeTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(false); }

    void windowStartsWithinTheScreen() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        RecorderSink sink;
        TForm1 f;
        QVERIFY(f.width() <= Room.width());
        QVERIFY(f.height() <= Room.height());
    }

    void everyPageShowsItsControlsInTheRoomOfASmallScreen_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("English") << true;
        QTest::newRow("Danish") << false;
    }

    void everyPageShowsItsControlsInTheRoomOfASmallScreen() {
        QFETCH(bool, english);
        TypicalRun run(Room);
        TForm1& f = *run.form;
        if (!english) f.miDanishClick();
        auto* tabs = Find<QTabWidget>(f, "pcTabSheets");
        // Page 3 shows its tallest step 4 (the inventory grid) and the
        // growth-parameter group.
        Action(f, "miShowA0param")->trigger();
        for (int page = 2; page <= 6; ++page) {
            tabs->setCurrentIndex(page);
            QTest::qWait(20);
            QVERIFY(f.minimumSizeHint().width() <= Room.width());
            QVERIFY(f.minimumSizeHint().height() <= Room.height());
            QCOMPARE(f.size(), Room);
            const QStringList cut = CutControls(tabs->widget(page));
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        }
        tabs->setCurrentIndex(2);
        ClickItem(Find<TRadioGroup>(f, "rgSiteQuality"), 0);
        QTest::qWait(20);
        const QStringList cut = CutControls(tabs->widget(2));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }
};

ZELVO_TEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
