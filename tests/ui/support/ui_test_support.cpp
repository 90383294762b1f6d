// Zelvo window tests: message recorder, temporary working directory, fixtures.
#include "ui_test_support.h"

#include "controls/input_field.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/main_window.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

// The data folder's path is a string literal joined with "/" at compile time; the copy gets the
// same relative name in the current directory, and QFile::copy fails when that file already
// exists.
bool CopyDataFile(const QString& name) {
    return QFile::copy(QStringLiteral(ZELVO_DATA_DIR "/") + name, name);
}

// Recurses into subfolders. The first failed copy stops the walk and returns false, leaving the
// entries copied so far in place.
bool CopyDataFolder(const QString& name) {
    const QDir from(QStringLiteral(ZELVO_DATA_DIR "/") + name);
    if (!from.exists() || !QDir().mkpath(name)) return false;
    for (const QFileInfo& entry :
         from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString inside = name + QLatin1Char('/') + entry.fileName();
        if (!(entry.isDir() ? CopyDataFolder(inside) : CopyDataFile(inside))) return false;
    }
    return true;
}

// On a failed open QVERIFY returns from this helper and marks the test failed; nothing is written.
void WriteTextFile(const QString& name, const QByteArray& text) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadTextFile(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// An empty text is written straight into the cell, since no key would open an editor; otherwise
// the first key opens one, Enter closes it, and the grid must then hold exactly the text.
void TypeCell(TStringGrid* grid, int col, int row, const QString& text) {
    grid->setFocus(Qt::MouseFocusReason);
    grid->SetCurrentCell(col, row);
    if (text.isEmpty()) {
        grid->SetCell(col, row, QString());
        return;
    }
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor);
    if (text.size() > 1) QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid->Cell(col, row), text);
}

void InitTestApplication() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setApplicationName(QStringLiteral("ZelvoTest"));
    QApplication::setOrganizationName(QStringLiteral("ZelvoTest"));
}

// The default locale changes before the menu handler runs, so anything the handler formats uses
// the new decimal separator.
void SpeakLanguage(TForm1& form, bool english) {
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Danish, QLocale::Denmark));
    if (english)
        form.miEnglishClick();
    else
        form.miDanishClick();
    QCoreApplication::processEvents(); // rebuilt radio buttons show
}

// Tab and item indices are zero-based: index 2 is page 3, item 0 the first species.
void WalkPage3(TForm1& form, int species, const QString& height, const QString& age) {
    Find<QTabWidget>(form, "pcTabSheets")->setCurrentIndex(2);
    ClickItem(Find<TRadioGroup>(form, "rgSpecies"), species);
    ClickItem(Find<TRadioGroup>(form, "rgSiteQuality"), 1);
    ClickItem(Find<TRadioGroup>(form, "rgHeight"), 0);
    if (!height.isEmpty()) Type(Find<TEdit>(form, "edtStandHeight"), height);
    if (!age.isEmpty()) Type(Find<TEdit>(form, "edtStandAge"), age);
    form.EnableStep(5);
    ClickItem(Find<TRadioGroup>(form, "rgVolume"), 0);
}

// Clearing the sink after page 3 keeps the site estimate's warnings out of later checks. Focus
// then passes to the constraint grid and the initial-state grid, as a Tab would, before page 5
// (index 4) is shown.
void WalkTypicalRun(TForm1& form, RecorderSink& sink) {
    WalkPage3(form, 0, QStringLiteral("20"), QStringLiteral("40"));
    sink.entries.clear();
    QTabWidget* pages = Find<QTabWidget>(form, "pcTabSheets");
    pages->setCurrentIndex(3);
    ClickItem(Find<TRadioGroup>(form, "rgPreset"), 0);
    ClickItem(Find<TRadioGroup>(form, "rgTargetG"), 0);
    Type(Find<TEdit>(form, "edtStartAge"), QStringLiteral("20"));
    Type(Find<TEdit>(form, "edtEndAge"), QStringLiteral("80"));
    Find<TStringGrid>(form, "sgConstraints")->setFocus(Qt::TabFocusReason);
    Find<TStringGrid>(form, "sgInitState")->setFocus(Qt::TabFocusReason);
    pages->setCurrentIndex(4);
}

// Without the parameter file qFatal ends the whole test program, not just this test.
WindowSession::WindowSession(bool start) {
    if (!CopyDataFile(QStringLiteral("ZelvoPar.drc"))) qFatal("no parameter file");
    if (start) Start();
}

WindowSession::~WindowSession() = default;

// The old window is destroyed before the new one is built, so at most one exists at a time. An
// invalid size, the default, leaves the window's own size.
TForm1& WindowSession::Start(QSize size) {
    form.reset(); // a window closed before the next one starts, as in a new run
    form = std::make_unique<TForm1>();
    if (size.isValid()) form->resize(size);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the window is not shown");
    return *form;
}

QStringList WindowSession::Errors() const {
    QStringList errors;
    for (const RecorderSink::Entry& e : sink.entries)
        if (e.kind == QLatin1String("error")) errors << e.text;
    return errors;
}

// Clears every recorded entry, not only the errors.
QStringList WindowSession::TakeErrors() {
    const QStringList errors = Errors();
    sink.entries.clear();
    return errors;
}

// The base is built without a window so that Start can take this run's size; English is chosen
// before the walk begins.
TypicalRun::TypicalRun(QSize size) : WindowSession(false) {
    Start(size);
    form->miEnglishClick();
    WalkTypicalRun(*form, sink);
}

TypicalRun::~TypicalRun() = default;

// Find stops the test when the page is missing, so the dereference never meets a null pointer.
TTablesPage& TypicalRun::P() const {
    return *Find<TTablesPage>(*form, "TabSheet5");
}

TThinningPage& TypicalRun::P4() const {
    return *Find<TThinningPage>(*form, "TabSheet4");
}

TStringGrid* TypicalRun::Grid(const char* name) const {
    return Find<TStringGrid>(*form, name);
}
