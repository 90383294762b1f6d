// Zelvo window tests: the font size of the tables and graphs from all its
// items, kept with the table and reset by a new table; the pictures of the
// menu items.
#include "support/chart_support.h"
#include "support/ui_test_support.h"

#include "controls/texts.h"
#include "engine/table_settings.h"
#include "graphs/dialogs.h"
#include "ui/main_window.h"

#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTabWidget>

namespace {

// What the user sees of the font size: the three grids, their row height,
// a small chart and the large graph.
struct Fonts {
    int tables, rowHeight, charts, largeGraph;
    bool operator==(const Fonts&) const = default;
};
char* toString(const Fonts& f) {
    return QTest::toString(QStringLiteral("tables %1 rows %2 charts %3 large %4")
                               .arg(f.tables)
                               .arg(f.rowHeight)
                               .arg(f.charts)
                               .arg(f.largeGraph));
}

Fonts FontsShown(const TypicalRun& run) {
    int tables = run.Grid("sgBeforeThin")->font().pointSize();
    for (const char* grid : {"sgThinning", "sgRemaining"})
        if (run.Grid(grid)->font().pointSize() != tables) tables = -1;
    TChart* small = Chart(*run.form, 1);
    int charts = small->xAxis->labelFont().pointSize();
    for (int k = 2; k <= 6; ++k)
        if (Chart(*run.form, k)->yAxis->tickLabelFont().pointSize() != charts) charts = -1;
    return {tables, run.Grid("sgRemaining")->rowHeight(1), charts,
            Chart(*run.form, 7)->xAxis->labelFont().pointSize()};
}

// Table font, row height (font + 12) and chart font (8 x 1.2 per step); the
// large graph at 400 x 360 pixels has a base size of 8 points too.
constexpr Fonts At8{8, 20, 8, 8};
constexpr Fonts At10{10, 22, 10, 10};
constexpr Fonts At12{12, 24, 12, 12};

// The large graph shown at its first size, where its chart's base font is
// 8 points.
void ShowLargeGraph(TForm1& f) {
    Action(f, "miLargeGraph")->trigger();
    auto* large = f.findChild<TGraphForm*>();
    large->resize(400, 360);
    QTRY_COMPARE(Chart(*large, 7)->size(), QSize(400, 360));
}

bool Enabled(const TForm1& f, const char* name) {
    const QList<QAction*> items = f.findChildren<QAction*>(QLatin1String(name));
    if (items.size() != 1) qFatal("%s: %d items", name, int(items.size()));
    return items.first()->isEnabled();
}

// The increase and decrease items of the view menu, the table pop-up, the
// page's charts and the large graph.
QString FontItems(const TForm1& f) {
    QString s;
    for (const char* name : {"miIncFontm", "miDecFontm", "miIncFont", "miDecFont", "miIncFontG",
                             "miDecFontG", "miIncFontLG", "miDecFontLG"})
        s += Enabled(f, name) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QImage Rendered(const QIcon& icon, QIcon::Mode mode, QIcon::State state) {
    return icon.pixmap(QSize(16, 16), 1.0, mode, state)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// A picture of the shipped data folder, drawn independently of the program.
QImage Drawn(const char* picture) {
    QSvgRenderer svg(QStringLiteral(ZELVO_DATA_DIR "/pictures/%1.svg").arg(picture));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

int OpaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

} // namespace

class ViewPreferencesTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglishActive(false); }

    // 8, 10, 12 points and no further; down again to 8 and no further.
    void fontSizeStepsWithinItsLimits() {
        TypicalRun run;
        TForm1& f = *run.form;
        ShowLargeGraph(f);
        QCOMPARE(FontsShown(run), At8);
        QCOMPARE(FontItems(f), QStringLiteral("10101010"));
        Action(f, "miIncFontm")->trigger();
        QCOMPARE(FontsShown(run), At10);
        QCOMPARE(FontItems(f), QStringLiteral("11111111"));
        Action(f, "miIncFontm")->trigger();
        QCOMPARE(FontsShown(run), At12);
        QCOMPARE(FontItems(f), QStringLiteral("01010101"));
        f.IncreaseFontSize();
        QCOMPARE(FontsShown(run), At12);
        QCOMPARE(f.GraphFontFactor(), 1.44);
        Action(f, "miDecFontm")->trigger();
        QCOMPARE(FontsShown(run), At10);
        QCOMPARE(f.GraphFontFactor(), 1.2);
        Action(f, "miDecFontm")->trigger();
        QCOMPARE(FontsShown(run), At8);
        QCOMPARE(f.GraphFontFactor(), 1.0);
        f.DecreaseFontSize();
        QCOMPARE(FontsShown(run), At8);
        QCOMPARE(FontItems(f), QStringLiteral("10101010"));
    }

    // Every item changes the one size of tables and graphs.
    void everyFontItemChangesTablesAndGraphs() {
        TypicalRun run;
        TForm1& f = *run.form;
        ShowLargeGraph(f);
        const struct {
            const char* item;
            Fonts after;
        } steps[] = {{"miIncFont", At10}, {"miIncFontG", At12},  {"miDecFontLG", At10},
                     {"miDecFontG", At8}, {"miIncFontLG", At10}, {"miDecFont", At8}};
        for (const auto& s : steps) {
            f.findChild<QAction*>(QLatin1String(s.item))->trigger();
            QVERIFY2(FontsShown(run) == s.after, s.item);
        }
    }

    // The view menu's items serve the tables, the graphs and the large
    // graph; elsewhere they wait.
    void viewMenuItemsFollowThePage() {
        TypicalRun run;
        TForm1& f = *run.form;
        auto* tabs = Find<QTabWidget>(f, "pcTabSheets");
        tabs->setCurrentIndex(5);
        QVERIFY(Enabled(f, "miIncFontm"));
        tabs->setCurrentIndex(2);
        QVERIFY(!Enabled(f, "miIncFontm"));
        Action(f, "miLargeGraph")->trigger();
        QTRY_VERIFY(Enabled(f, "miIncFontm"));
        QVERIFY(!Enabled(f, "miDecFontm"));
        f.findChild<TGraphForm*>()->hide();
        QTRY_VERIFY(!Enabled(f, "miIncFontm"));
    }

    // The size belongs to the table: the settings model carries it, taking
    // a model sets it, and a new table starts again at 8 points.
    void fontSizeGoesWithTheTableAndNewStartsAt8() {
        TypicalRun run;
        TForm1& f = *run.form;
        ShowLargeGraph(f);
        Action(f, "miIncFontm")->trigger();
        zelvo::TableSettings settings = f.Settings();
        QCOMPARE(settings.tableFontSize, 10);
        Action(f, "miIncFontm")->trigger();
        QCOMPARE(f.Settings().tableFontSize, 12);
        f.TakeSettings(settings);
        QCOMPARE(FontsShown(run), At10);
        QCOMPARE(f.GraphFontFactor(), 1.2);
        QCOMPARE(FontItems(f), QStringLiteral("11111111"));
        Action(f, "miIncFontm")->trigger();
        run.sink.choices = {RecorderSink::Answer::No}; // the table was never saved
        Action(f, "miNew")->trigger();
        QCOMPARE(FontsShown(run), At8);
        QCOMPARE(f.GraphFontFactor(), 1.0);
        // A restart does not bring the size back either.
        f.close();
        TForm1 again;
        QCOMPARE(Find<TStringGrid>(again, "sgBeforeThin")->font().pointSize(), 8);
    }

    // New also unchecks the growth parameter and checks the vertical shifts.
    void newTableResetsTheGraphOptions() {
        TypicalRun run;
        TForm1& f = *run.form;
        Action(f, "miShowA0param")->trigger();
        Action(f, "miVertShiftGraph")->trigger();
        QVERIFY(Action(f, "miShowA0param")->isChecked());
        QVERIFY(!Action(f, "miVertShiftGraph")->isChecked());
        run.sink.choices = {RecorderSink::Answer::No}; // the table was never saved
        Action(f, "miNew")->trigger();
        QVERIFY(!Action(f, "miShowA0param")->isChecked());
        QVERIFY(Action(f, "miVertShiftGraph")->isChecked());
    }

    // Every item with a picture has one: available items show it and a
    // greyed look when disabled, options an on- and an off-picture, each
    // the shipped drawing.
    void menuItemsShowTheirPictures() {
        TempWorkDir dir;
        QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
        WriteTextFile(QStringLiteral("$ZelStat.tmp"), " 0 1 1 0 0\r\n");
        RecorderSink sink;
        TForm1 f;
        const struct {
            const char* item;
            const char* picture;
        } available[] = {
            {"miNew", "new"},
            {"miSave", "save"},
            {"miSaveAs", "save-as"},
            {"miExport", "export"},
            {"miCopySelection", "copy-selection"},
            {"miCopyTables", "copy-tables"},
            {"miClearTable", "clear-table"},
            {"miDeleteEntry", "delete-entry"},
            {"miOpenExisting", "open-recent"},
            {"miVariableSelection", "variables"},
            {"miListOfVariables", "variables"},
            {"miLargeGraph", "large-graph"},
            {"miIncFontm", "font-larger"},
            {"miDecFontm", "font-smaller"},
            {"miUpdatem", "update"},
            {"miUpdate", "update"},
            {"miDelEntry", "delete-entry"},
            {"miDelInitEntry", "delete-entry"},
            {"miUpdating", "update"},
        };
        for (const auto& a : available) {
            const QIcon icon = Action(f, a.item)->icon();
            const QImage on = Rendered(icon, QIcon::Normal, QIcon::Off);
            QVERIFY2(OpaquePixels(on) > 20, a.item);
            QVERIFY2(on == Drawn(a.picture), a.item);
            QVERIFY2(Rendered(icon, QIcon::Disabled, QIcon::Off) != on, a.item);
        }
        const char* options[][2] = {{"miAutoUpdate", "auto-update"},
                                    {"miShowA0param", "growth-parameter"},
                                    {"miVertShiftGraph", "vertical-shifts"},
                                    {"miTabDelim", "tab"},
                                    {"miSemiColon", "semicolon"}};
        for (const auto& o : options) {
            const QIcon icon = Action(f, o[0])->icon();
            const QByteArray off = QByteArray(o[1]) + "-off";
            QVERIFY2(Rendered(icon, QIcon::Normal, QIcon::On) == Drawn(o[1]), o[0]);
            QVERIFY2(Rendered(icon, QIcon::Normal, QIcon::Off) == Drawn(off.constData()), o[0]);
        }
        // The status file chose the semicolon: it shows its on-picture.
        QVERIFY(Action(f, "miSemiColon")->isChecked());
        QVERIFY(!Action(f, "miTabDelim")->isChecked());
        // The active language's flag is bright on its disabled item.
        auto flag = [&f](const char* item) {
            QAction* a = Action(f, item);
            return Rendered(a->icon(), a->isEnabled() ? QIcon::Normal : QIcon::Disabled,
                            QIcon::Off);
        };
        QVERIFY(flag("miDanish") == Drawn("flag-dk"));
        QVERIFY(flag("miEnglish") == Drawn("flag-uk-off"));
        f.miEnglishClick();
        QVERIFY(flag("miDanish") == Drawn("flag-dk-off"));
        QVERIFY(flag("miEnglish") == Drawn("flag-uk"));
    }
};

ZELVO_TEST_MAIN(ViewPreferencesTest)
#include "view_preferences_test.moc"
