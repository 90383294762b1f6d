// The table files through the window: save, open, the questions before a
// table is replaced, the export, the clipboard and the headless export.
#include "support/grid_support.h"
#include "support/settings_sample.h"
#include "support/ui_test_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_settings.h"
#include "ui/main_window.h"

#include <QClipboard>
#include <QFileInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTextEdit>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvo;

namespace {

// A shown window in a working directory that holds the parameter file, with
// the messages recorded and the file dialogs answered.
struct Window {
    RecorderSink sink;
    DialogRecorder dialogs;
    std::unique_ptr<TForm1> form;
    // Shows the window at 1100×700 and waits until it is exposed, so focus, key clicks and
    // visibility checks act on a real on-screen window. It then switches the language through the
    // same menu handlers a user would click, because later steps compare captions, dialog titles
    // and messages word for word in that language.
    explicit Window(bool english = true) {
        form = std::make_unique<TForm1>();
        form->resize(1100, 700);
        form->show();
        // A window that never becomes exposed stops the whole run here, rather than letting each
        // test fail on its own.
        if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the window is not shown");
        if (english)
            form->miEnglishClick();
        else
            form->miDanishClick();
    }
    TForm1& F() { return *form; }
    // Looks up the QAction by its object name and triggers it, so the window's menu handler runs
    // exactly as it would from the menu.
    void Trigger(const char* item) { Action(*form, item)->trigger(); }
    // The dialogs hand out fileNames in order, one name per file dialog. A one-name list therefore
    // answers just the Save As dialog. An empty list makes the next dialog come back cancelled.
    void SaveAs(const QString& path) {
        dialogs.fileNames = {path};
        Trigger("miSaveAs");
    }
    void Open(const QString& path) {
        dialogs.fileNames = {path};
        Trigger("miOpen");
    }
    // Builds the export text straight from the window, with no dialog and no file, so two tables
    // can be compared byte for byte.
    QByteArray Export(QChar delimiter) const { return form->ExportBytes(delimiter); }
    // Index of the tab shown. The tests expect index 4 after a table has been opened, and they
    // pick index 5 by hand to see whether an action moves the page.
    int Page() const { return Find<QTabWidget>(*form, "pcTabSheets")->currentIndex(); }
};

// The settings that a file cannot keep: a fixed growth parameter that is
// not in force, the intensities of the measure not shown, and the marks of
// typed values, which every opened file sets.
TableSettings Comparable(TableSettings s) {
    // The user's growth parameter only counts while useUserA0 is set, so both sides get the same
    // value when it is off. Only the targets of the measure not chosen are zeroed. For example,
    // when measureIsBasalArea is true, rsTargetStart and rsTargetEnd become 0 and the g targets
    // are compared as they are.
    if (!s.site.useUserA0) s.site.a0User = 0.01;
    RegimeSettings& r = s.regime;
    (r.measureIsBasalArea ? r.rsTargetStart : r.gTargetStart) = 0;
    (r.measureIsBasalArea ? r.rsTargetEnd : r.gTargetEnd) = 0;
    // After these assignments both sides carry true in all three by-user marks, so the comparison
    // cannot tell a typed value from a computed one.
    s.site.heightByUser = s.site.yieldClassByUser = s.ages.startAgeByUser = true;
    return s;
}

// Splits on CRLF only. For example, "a\r\nb" gives {"a","b"}, and a trailing CRLF would add an
// empty last entry. The export has no trailing CRLF, as the first test checks.
QStringList Lines(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
}

// The folder refuses new files even to root (the immutable mark, where the
// file system and the user may set it), until this goes.
class ReadOnlyFolder {
  public:
    // chmod 0555 drops every write bit, but root ignores those bits. The immutable flag is set as
    // well because it refuses new entries even to root. If open or either ioctl fails, only the
    // mode change is in force. immutable_ then stays false and the destructor leaves the flag
    // alone.
    explicit ReadOnlyFolder(const QString& path) : path_(path.toLocal8Bit()) {
        chmod(path_.constData(), 0555);
        const int fd = open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
    }
    // The flag is cleared before chmod because an immutable inode refuses a mode change too.
    // Restoring 0755 lets later steps write into the folder again.
    ~ReadOnlyFolder() {
        if (immutable_) {
            const int fd = open(path_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            ioctl(fd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
            close(fd);
        }
        chmod(path_.constData(), 0755);
    }
    // False when this user writes there all the same.
    bool Holds() const {
        const QByteArray probe = path_ + "/probe";
        const int fd = open(probe.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return true;
        close(fd);
        unlink(probe.constData());
        return false;
    }

  private:
    QByteArray path_;
    bool immutable_ = false;
};

// Files may not grow beyond `bytes` while this lives: a disk that is full.
class FullDisk {
  public:
    // RLIMIT_FSIZE caps the size of any file this process writes, so writes past `bytes` fail as
    // they would on a full disk. SIGXFSZ is ignored because its default action would end the test
    // process at the first write past the limit. Only the soft limit is lowered, so the destructor
    // can raise it back.
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Puts back the limit read in the constructor and the signal's default action, so later writes
    // in the run are unrestricted.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, SIG_DFL);
    }

  private:
    rlimit old_{};
};

// Start of the English save-failure message. Each check appends the path, then "   \r\n", then the
// reason.
const QString SaveFailedEnglish =
    QStringLiteral("   The growth and yield table could not be saved as:   \r\n   ");

} // namespace

// QtTest runs each private slot as one test. It calls init before and cleanup after every test, so
// each test gets a fresh working directory in dir_.
class TableFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void typicalRunSavedAndExportedWithSemicolons();
    void roundTripKeepsEverySetting_data();
    void roundTripKeepsEverySetting();
    void handWrittenFileWithUnixLineEndsAndCommas();
    void badFilesLeaveTheTableAsItWas_data();
    void badFilesLeaveTheTableAsItWas();
    void failedSavesKeepTheOldFileAndTheMark();
    void saveAsksForANameOnlyOnce();
    void changedTableAsksToBeSavedFirst();
    void everyChangeOfATableMarksIt();
    void openExistingForgetsAFileThatIsGone();
    void copiesToTheClipboard();
    void exportDialogAndAFailedExport();
    void headlessExportOptionsAndFailures();

  private:
    std::unique_ptr<TempWorkDir> dir_;
};

// The window and zelvo-export both look for the parameter file in the working directory, which the
// headless failure cases show. Every test therefore gets its own copy. The default locale is set
// to English (US), so typed and shown numbers use a decimal point unless a test switches to
// Danish.
void TableFilesTest::init() {
    dir_ = std::make_unique<TempWorkDir>();
    QVERIFY(CopyDataFile(QStringLiteral("ZelvoPar.drc")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The directory is released first. The locale is reset because several tests switch the default to
// Danish, and that must not carry over into the next test.
void TableFilesTest::cleanup() {
    dir_.reset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The Overview's typical run: a larger thinning keyed in at 45 years, the
// table saved and exported as semicolon-delimited text in the layout of the
// export, and the headless export of the saved file gives the same bytes.
void TableFilesTest::typicalRunSavedAndExportedWithSemicolons() {
    Window w;
    WalkTypicalRun(w.F(), w.sink);
    // The computed G2 at age 45. Adding 2 and keying the sum in as two decimals makes a thinning
    // larger than the model's own value.
    const double computed = StandTable[vG2][RowOfAge(45)];
    TStringGrid* shownAges = Find<TStringGrid>(w.F(), "sgBeforeThin");
    // Column 2 of sgThinning is G2, as the clipboard check further down shows. The grid row comes
    // from the ages in sgBeforeThin because the thinning grid has no age column.
    KeyIn(Find<TStringGrid>(w.F(), "sgThinning"), 2, GridRowOfAge(shownAges, 45),
          QString::number(computed + 2, 'f', 2));
    // No message of any kind may appear. Joining the recorded texts with '|' makes a failure show
    // what was said.
    QVERIFY2(w.sink.entries.empty(), qPrintable(w.sink.Texts().join('|')));
    // The keyed value must be recorded as typed in EnteredFlags, not as computed.
    QVERIFY(EnteredFlags[vG2][RowOfAge(45)]);
    const QString saved = dir_->Path(QStringLiteral("typical.zelvo"));
    w.SaveAs(saved);
    QVERIFY(QFileInfo::exists(saved));
    // A successful save clears the changed mark, and the caption starts with the file name in
    // capitals.
    QVERIFY(!w.F().TableChanged());
    QVERIFY(w.F().windowTitle().startsWith(QStringLiteral("TYPICAL.ZELVO:  Growth and yield")));
    const QByteArray file = ReadTextFile(saved);
    QVERIFY(file.startsWith("Settings defining a growth and yield table prepared in ZELVO v. "
                            "1.0\r\n"));
    QVERIFY(file.contains("\r\n 13  26 "));

    // Choosing semicolons unchecks the tab item, so the two delimiter items act as one choice.
    Action(w.F(), "miSemiColon")->trigger();
    QVERIFY(!Action(w.F(), "miTabDelim")->isChecked());
    const QString exported = dir_->Path(QStringLiteral("typical.txt"));
    w.dialogs.fileNames = {exported};
    w.Trigger("miExport");
    const QByteArray bytes = ReadTextFile(exported);
    // Without a trailing CRLF, Lines gives exactly 2 heading lines plus one line per age, which is
    // 17 here.
    QVERIFY(!bytes.endsWith("\r\n"));
    const QStringList lines = Lines(bytes);
    QCOMPARE(lines[0], QStringLiteral("T;HD1;D1;N1;G1;V1;D2;N2;G2;V2;RS2;HD3;D3;N3;G3;V3;RS3;"
                                      "mdHD/dt;mdV/dt;dVtot"));
    QCOMPARE(lines[1], QStringLiteral("[Years];[m];[cm];[/ha];[m2/ha];[m3/ha];[cm];[/ha];[m2/ha];"
                                      "[m3/ha];[%];[m];[cm];[/ha];[m2/ha];[m3/ha];[%];[m/yr];"
                                      "[m3/ha/yr];[m3/ha]"));
    // The ages of the typical run's table rows, one export line each.
    const QList<int> ages = {20, 22, 24, 27, 30, 33, 37, 41, 45, 50, 56, 62, 69, 77, 80};
    QCOMPARE(lines.size(), 2 + ages.size());
    // The three grids, in the order their columns appear in the export. Together they must give
    // the 20 export cells, with the age in column 0 of sgBeforeThin. Grid row 0 holds the
    // headings, so data line i compares with grid row i + 1.
    const TStringGrid* grids[] = {Find<TStringGrid>(w.F(), "sgBeforeThin"),
                                  Find<TStringGrid>(w.F(), "sgThinning"),
                                  Find<TStringGrid>(w.F(), "sgRemaining")};
    for (int i = 0; i < ages.size(); ++i) {
        const QStringList cells = lines[2 + i].split(QLatin1Char(';'));
        QCOMPARE(cells.size(), 20);
        QCOMPARE(cells[0], QString::number(ages[i]));
        QStringList shown;
        for (const TStringGrid* g : grids)
            for (int c = 0; c < g->ColCount(); ++c)
                shown << g->Cell(c, i + 1).trimmed();
        QCOMPARE(cells, shown);
    }
    QCOMPARE(lines[2 + 8].split(QLatin1Char(';'))[8], QString::number(computed + 2, 'f', 2));
    // Exporting does not count as a change of the table.
    QVERIFY(!w.F().TableChanged());

    // The headless tool, given the saved file and a semicolon delimiter, must print the same bytes
    // the window wrote. It has 30 seconds to finish.
    QProcess tool;
    tool.start(QStringLiteral(ZELVO_EXPORT),
               {saved, QStringLiteral("--delim"), QStringLiteral("semicolon")});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardOutput(), bytes);
}

// Four rows: each language with a decimal point and with a decimal comma.
void TableFilesTest::roundTripKeepsEverySetting_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("decimalComma");
    QTest::newRow("English, point") << true << false;
    QTest::newRow("English, comma") << true << true;
    QTest::newRow("Danish, point") << false << false;
    QTest::newRow("Danish, comma") << false << true;
}

// Settings made in the window, saved, and opened by a fresh window: the
// settings model and every cell of the table come back.
void TableFilesTest::roundTripKeepsEverySetting() {
    QFETCH(bool, english);
    QFETCH(bool, decimalComma);
    // Danish as the default locale makes decimalPoint() a comma. dp is used so every number is
    // typed the way a user of that locale would type it.
    if (decimalComma) QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    const QString dp = QLocale().decimalPoint();
    // The space in the file name checks that names are neither split nor quoted wrongly.
    const QString path = dir_->Path(QStringLiteral("round trip.zelvo"));
    TableSettings made;
    QByteArray table;
    {
        // The first window lives only inside this block, so the fresh window that opens the file
        // shares nothing with it but the file on disk.
        Window w(english);
        WalkTypicalRun(w.F(), w.sink);
        w.F().miThinClick();
        // Constraint cell (1, 2) is typed as 2.5 in the locale's form. It must read back as min[1]
        // == 2.5 in the settings and be shown again with the same separator.
        TypeCell(Find<TStringGrid>(w.F(), "sgConstraints"), 1, 2, QStringLiteral("2") + dp + "5");
        TypeCell(Find<TStringGrid>(w.F(), "sgConstraints"), 2, 3, QStringLiteral("45"));
        w.F().miGYtableClick();
        // Item 0 of the thinning interval group, with an interval of 4, must appear as
        // intervalMode 0.
        ClickItem(Find<TRadioGroup>(w.F(), "rgThinInterval"), 0);
        Type(Find<TEdit>(w.F(), "edtThinInterval1"), QStringLiteral("4"));
        TStringGrid* ages = Find<TStringGrid>(w.F(), "sgBeforeThin");
        // Two keyed cells, one in the thinning grid at age 44 and one in the remaining grid at age
        // 60, give the two entries checked below.
        KeyIn(Find<TStringGrid>(w.F(), "sgThinning"), 1, GridRowOfAge(ages, 44),
              QStringLiteral("150"));
        KeyIn(Find<TStringGrid>(w.F(), "sgRemaining"), 3, GridRowOfAge(ages, 60),
              QStringLiteral("30") + dp + "25");
        QVERIFY2(w.sink.entries.empty(), qPrintable(w.sink.Texts().join('|')));
        w.Trigger("miIncFontm"); // the font size is kept with the table
        // Danish letters and an empty line in the description test the text encoding and the line
        // breaks of the file.
        Find<QTextEdit>(w.F(), "reDescription")
            ->setPlainText(QStringLiteral("Bøg på Sjælland\n\nÅ"));
        // The sink is cleared after the settings and export are captured, so the fresh window's
        // check for messages starts from nothing.
        w.SaveAs(path);
        QVERIFY2(!w.F().TableChanged(), qPrintable(w.sink.Texts().join('|')));
        made = w.F().Settings();
        // The export is taken before the first window goes, so the reopened table can be compared
        // with it line by line.
        table = w.Export(QLatin1Char(';'));
        w.sink.entries.clear();
    }
    // These checks show that the typed settings reached the model before saving, so a later
    // mismatch comes from the file and not from typing.
    QCOMPARE(made.entries.size(), std::size_t(2));
    QCOMPARE(made.constraints.min[1], 2.5);
    QCOMPARE(made.thinningYears.intervalMode, 0);
    QCOMPARE(made.tableFontSize, 10);
    Window fresh(english);
    // Opening the file must give no message, adopt its name, show page 4 and leave the table
    // unchanged.
    fresh.Open(path);
    QVERIFY2(fresh.sink.entries.empty(), qPrintable(fresh.sink.Texts().join('|')));
    QCOMPARE(fresh.F().CurrentFileName(), path);
    QCOMPARE(fresh.Page(), 4);
    QVERIFY(!fresh.F().TableChanged());
    const TableSettings back = fresh.F().Settings();
    // Both sides pass through Comparable, and SettingsDifference names the fields that differ when
    // they do not match.
    QVERIFY2(Comparable(back) == Comparable(made), SettingsDifference(back, made).c_str());
    // Comparing line by line points at the first table row that differs.
    const QStringList before = Lines(table), after = Lines(fresh.Export(QLatin1Char(';')));
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(after[i], before[i]);
    QCOMPARE(Find<TStringGrid>(fresh.F(), "sgConstraints")->Cell(1, 2),
             QStringLiteral("2") + dp + "5");
    QVERIFY(Find<QTextEdit>(fresh.F(), "reDescription")->toPlainText().startsWith("Bøg på"));
    QVERIFY(fresh.F().ThinEntriesExist());
    // The larger font chosen before saving, size 10, is back on the grids.
    QCOMPARE(Find<TStringGrid>(fresh.F(), "sgRemaining")->font().pointSize(), 10);
}

// A file as another program or an older version may write it: Unix line
// ends, decimal commas in the lenient fields, Danish headings, "æøå".
void TableFilesTest::handWrittenFileWithUnixLineEndsAndCommas() {
    // A file in the older layout. Lines end with "\n" only, several numbers carry decimal commas,
    // and the heading is the Danish one.
    const QByteArray lines[] = {
        "Indstillinger som specificerer en produktionsoversigt i ZELVO v. 1.0",
        "Bevoksning ved S\xF8"
        "by\xAC\xACK\xE6r skov\xAC",
        "  0      {Nummer p\xE5 tr\xE6"
        "arten}",
        "  1",
        "  0",
        " 1.000000",
        "  0",
        "  1",
        " -1  20.0000",
        "  0",
        "  0",
        "  1",
        "  0 0.010000",
        "  5     0  1  3  4  5  6",
        "  4     3  4  5  6  8",
        "  8     1  3  4  5  6  8 17 22 27",
        "  0  0  0  0  0  0  0",
        " 19 22 24 21 23 26 19",
        "  3,000000",
        " 20,000000",
        " 20,500000",
        "        40",
        "        25",
        "        75",
        "        20",
        "        80",
        "         5",
        "        10",
        "       30",
        "     27,5",
        "      0,8",
        "     0,95",
        "  8",
        "  0   ",
        "#########################################",
        "#####",
        "##3##########",
    };
    // Each line gets a bare "\n" and no CR, so reading must accept Unix line ends.
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\n";
    WriteTextFile(QStringLiteral("old.zelvo"), file);
    // With a Danish locale, the fields show numbers with a comma.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    Window w(false);
    w.Open(dir_->Path(QStringLiteral("old.zelvo")));
    QVERIFY2(w.sink.entries.empty(), qPrintable(w.sink.Texts().join('|')));
    QCOMPARE(w.Page(), 4);
    // Values read from the file are shown in the locale's form, with a comma in Danish.
    QCOMPARE(Find<TEdit>(w.F(), "edtStandHeight")->text(), QStringLiteral("20,5"));
    QCOMPARE(Find<TEdit>(w.F(), "edtThinMstart")->text(), QStringLiteral("0,80"));
    QCOMPARE(Find<TEdit>(w.F(), "edtThinIend")->text(), QStringLiteral("28")); // 27.5 shown whole
    // The stored target keeps 27.5, while its field shows the rounded 28.
    QCOMPARE(GTargetEnd, 27.5);
    QCOMPARE(ThinModeStart, 0.8);
    QCOMPARE(Find<QTextEdit>(w.F(), "reDescription")->toPlainText(),
             QStringLiteral("Bevoksning ved Søby\n\nKær skov"));
    QCOMPARE(Find<TStringGrid>(w.F(), "sgConstraints")->Cell(1, 2), QStringLiteral("3"));
    QCOMPARE(Find<TRadioGroup>(w.F(), "rgPreset")->ItemIndex(), 1);
    QCOMPARE(Find<TRadioGroup>(w.F(), "rgThinInterval")->ItemIndex(), 1);
    // Opening also computes the table: the first row is age 20 and its cells are filled.
    QCOMPARE(Find<TStringGrid>(w.F(), "sgBeforeThin")->Cell(0, 1), QStringLiteral("20"));
    QVERIFY(!Find<TStringGrid>(w.F(), "sgBeforeThin")->Cell(1, 1).isEmpty());
}

void TableFilesTest::badFilesLeaveTheTableAsItWas_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // "<folder>": a folder of that name
    QTest::addColumn<QString>("reason");   // after the file name's line
    const QString cannot = QStringLiteral("   Line %1: %2   ");
    QTest::newRow("empty") << "empty.zelvo" << QByteArray()
                           << cannot.arg(1).arg("the file ends before this line");
    QTest::newRow("cut after line 4") << "short.zelvo" << QByteArray("a\r\nb\r\n  0\r\n  1\r\n")
                                      << cannot.arg(5).arg("the file ends before this line");
    QTest::newRow("garbage") << "picture.zelvo"
                             << QByteArray("\xFF\xD8\xFF\xE0\r\n\x01\x02\r\nJFIF")
                             << cannot.arg(3).arg("a number was expected");
    QTest::newRow("species 9") << "nine.zelvo" << QByteArray("h\nd\n  9\n")
                               << cannot.arg(3).arg("the number is none of the choices");
    QTest::newRow("folder") << "folder.zelvo" << QByteArray("<folder>")
                            << QStringLiteral("   This is a folder, not a file.   ");
}

// A file that cannot be read gives one message naming the file and the
// line, and nothing of the table on the screen changes.
void TableFilesTest::badFilesLeaveTheTableAsItWas() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // The "<folder>" marker makes a directory with that name, so opening hits a folder instead of
    // a file.
    if (bytes == "<folder>")
        QVERIFY(QDir().mkdir(name));
    else
        WriteTextFile(name, bytes);
    Window w;
    WalkTypicalRun(w.F(), w.sink);
    // A file name and the changed mark are set first so the test can see that both survive the
    // failed open.
    w.F().SetCurrentFileName(dir_->Path(QStringLiteral("mine.zelvo")));
    w.F().SetTableChanged();
    const TableSettings settings = w.F().Settings();
    const QByteArray table = w.Export(QLatin1Char('\t'));
    const QString caption = w.F().windowTitle();
    // The open first asks whether to save the changed table. Answering No lets it go on without
    // saving, so exactly two entries follow: the question and the error.
    w.sink.choices = {RecorderSink::Answer::No};
    w.Open(dir_->Path(name));
    QCOMPARE(w.sink.entries.size(), std::size_t(2)); // the question, then the message
    QCOMPARE(w.sink.entries[1].kind, QStringLiteral("error"));
    QCOMPARE(w.sink.entries[1].text,
             QStringLiteral("   The file cannot be read as a growth and yield table:   \r\n   ") +
                 dir_->Path(name) + QStringLiteral("   \r\n") + reason);
    // Settings, table bytes, caption, file name, mark and page must all be as they were before the
    // failed open.
    QVERIFY(w.F().Settings() == settings);
    QCOMPARE(w.Export(QLatin1Char('\t')), table);
    QCOMPARE(w.F().windowTitle(), caption);
    QCOMPARE(w.F().CurrentFileName(), dir_->Path(QStringLiteral("mine.zelvo")));
    QVERIFY(w.F().TableChanged());
    QCOMPARE(w.Page(), 4);
}

// A save that fails says why, leaves the old file as it was and keeps the
// table marked as changed: a read-only folder, a full disk, a folder's name.
void TableFilesTest::failedSavesKeepTheOldFileAndTheMark() {
    Window w;
    WalkTypicalRun(w.F(), w.sink);
    // Relative names resolve in the test's working directory, which is dir_.
    QVERIFY(QDir().mkdir(QStringLiteral("locked")));
    const QString path = dir_->Path(QStringLiteral("locked/stand.zelvo"));
    const QByteArray old = "the old file\r\n";
    WriteTextFile(path, old);
    w.F().SetCurrentFileName(path);
    w.F().SetTableChanged();
    {
        // The lock is limited to this block, so the folder is writable again before the later
        // saves.
        ReadOnlyFolder locked(dir_->Path(QStringLiteral("locked")));
        // If the folder still takes writes, for instance for root without the immutable flag, the
        // test is skipped.
        if (!locked.Holds()) QSKIP("this user writes into read-only folders");
        w.Trigger("miSave");
    }
    QCOMPARE(ReadTextFile(path), old);
    QVERIFY(w.F().TableChanged());
    QVERIFY(Find<QWidget>(w.F(), "shChanged")->isVisibleTo(Find<QWidget>(w.F(), "TabSheet5")));
    QCOMPARE(w.sink.entries.size(), std::size_t(1));
    QVERIFY(
        w.sink.entries[0].text.startsWith(SaveFailedEnglish + path + QStringLiteral("   \r\n")));
    // Only stand.zelvo may be in the folder, so the failed save left no other file behind.
    QCOMPARE(QDir(dir_->Path(QStringLiteral("locked"))).entryList(QDir::Files),
             QStringList{QStringLiteral("stand.zelvo")});

    {
        // The limit is the old file's 14 bytes plus 10, which is 24 bytes. That is far less than a
        // saved table, so this save must fail partway through writing.
        FullDisk full(old.size() + 10);
        w.Trigger("miSave");
    }
    QCOMPARE(ReadTextFile(path), old);
    QVERIFY(w.F().TableChanged());
    QCOMPARE(w.sink.entries.size(), std::size_t(2));

    QVERIFY(QDir().mkdir(QStringLiteral("a folder.zelvo")));
    // Saving onto a folder's name must fail with the folder reason, and the table must keep its
    // old name.
    w.SaveAs(dir_->Path(QStringLiteral("a folder.zelvo")));
    QCOMPARE(w.sink.entries.back().text,
             SaveFailedEnglish + dir_->Path(QStringLiteral("a folder.zelvo")) +
                 QStringLiteral("   \r\n   This is a folder, not a file.   "));
    QCOMPARE(w.F().CurrentFileName(), path); // the failed name does not become the table's
    QVERIFY(w.F().TableChanged());

    // Once nothing blocks it, saving succeeds and clears the mark. The message count stays at 3,
    // the third being the folder failure.
    w.Trigger("miSave");
    QCOMPARE(w.sink.entries.size(), std::size_t(3));
    QVERIFY(!w.F().TableChanged());
    QVERIFY(ReadTextFile(path).startsWith("Settings defining"));
}

// Save without a name asks for one; with a name it writes at once and the
// caption stays; a cancelled dialog changes nothing.
void TableFilesTest::saveAsksForANameOnlyOnce() {
    // A Danish window, so the dialog title and filter are checked in Danish.
    Window w(false);
    WalkTypicalRun(w.F(), w.sink);
    w.F().SetTableChanged();
    // The table has no name, so Save opens the save dialog. With no name supplied the dialog is
    // cancelled, and both the name and the mark stay as they were.
    w.Trigger("miSave");
    QCOMPARE(w.dialogs.kinds, QStringList{"save"});
    QCOMPARE(w.dialogs.titles, QStringList{" Gem produktionsoversigten som: "});
    QCOMPARE(w.dialogs.selectedFilters, QStringList{"Produktionsoversigter (*.zelvo)"});
    QCOMPARE(w.dialogs.suffixes, QStringList{"zelvo"});
    QVERIFY(w.F().TableChanged());
    QVERIFY(w.F().CurrentFileName().isEmpty());

    // The non-ASCII name is also used in the caption, where it appears in capitals.
    const QString path = dir_->Path(QStringLiteral("bøg.zelvo"));
    w.dialogs.fileNames = {path};
    w.Trigger("miSave");
    QCOMPARE(w.F().CurrentFileName(), path);
    QVERIFY(!w.F().TableChanged());
    const QString caption = w.F().windowTitle();
    QVERIFY(caption.startsWith(QStringLiteral("BØG.ZELVO:  Produktionsoversigt")));
    QVERIFY(ReadTextFile(path).startsWith("Indstillinger som specificerer"));

    // With a name already set, Save writes at once and opens no second dialog, so the count of
    // dialogs stays at 2. It recreates the removed file and leaves the caption unchanged.
    QFile::remove(path);
    w.F().SetTableChanged();
    w.Trigger("miSave");
    QCOMPARE(w.dialogs.kinds.size(), 2);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(w.F().windowTitle(), caption);
    QVERIFY(w.sink.entries.empty());
}

// New, Open and closing ask to save a changed table first: Yes saves, No
// gives it up, Cancel keeps it; a save that is cancelled keeps it too.
void TableFilesTest::changedTableAsksToBeSavedFirst() {
    // The first window only makes other.zelvo to open later, and it is gone before the test window
    // starts.
    const QString other = dir_->Path(QStringLiteral("other.zelvo"));
    {
        Window w;
        WalkTypicalRun(w.F(), w.sink);
        w.SaveAs(other);
    }
    Window w;
    WalkTypicalRun(w.F(), w.sink);
    // Page 5 is chosen so the test can see whether a refused open leaves the page alone, and
    // whether a completed open moves to page 4.
    Find<QTabWidget>(w.F(), "pcTabSheets")->setCurrentIndex(5);
    w.F().SetTableChanged();
    using A = RecorderSink::Answer;
    // Cancel stops before any file dialog appears.
    w.sink.choices = {A::Cancel};
    w.Open(other);
    QCOMPARE(w.sink.entries.back().title,
             QStringLiteral(" Overwrite current growth and yield table?"));
    QVERIFY(w.dialogs.kinds.isEmpty());
    QCOMPARE(w.Page(), 5);

    // Yes leads to a save dialog, since there is no name yet. The empty name list cancels that
    // dialog, and then the open does not happen.
    w.sink.choices = {A::Yes}; // then the save dialog is cancelled
    w.dialogs.fileNames.clear();
    w.Trigger("miOpen");
    QCOMPARE(w.dialogs.kinds, QStringList{"save"});
    QVERIFY(w.F().TableChanged());
    QCOMPARE(w.Page(), 5);

    const QString mine = dir_->Path(QStringLiteral("mine.zelvo"));
    w.sink.choices = {A::Yes};
    // Names are handed out in dialog order: mine.zelvo answers the save dialog and other.zelvo
    // answers the open dialog that follows.
    w.dialogs.fileNames = {mine, other};
    w.Trigger("miOpen");
    QVERIFY(ReadTextFile(mine).startsWith("Settings defining"));
    QCOMPARE(w.dialogs.kinds.last(), QStringLiteral("open"));
    QCOMPARE(w.dialogs.titles.last(), QStringLiteral(" Open a growth and yield table "));
    QCOMPARE(w.F().CurrentFileName(), other);
    QCOMPARE(w.Page(), 4);
    QVERIFY(!w.F().TableChanged());

    // The table now has a name, so closing with Yes saves to it with no dialog. The count stays at
    // three: the cancelled save, the save and the open.
    w.F().SetTableChanged();
    w.sink.choices = {A::Yes};
    QVERIFY(w.F().close());
    QVERIFY(!w.F().TableChanged()); // saved to the current file without a dialog
    QCOMPARE(w.dialogs.kinds.size(), 3);
}

// A computed table is changed until it is saved, and again after any
// change of its settings, whichever page it was made on; undoing the change
// by hand leaves the mark (the user changed something).
void TableFilesTest::everyChangeOfATableMarksIt() {
    Window w;
    WalkTypicalRun(w.F(), w.sink);
    // A freshly computed table counts as changed, and the shChanged mark is visible on TabSheet5.
    QVERIFY(w.F().TableChanged());
    QWidget* mark = Find<QWidget>(w.F(), "shChanged");
    QVERIFY(mark->isVisibleTo(Find<QWidget>(w.F(), "TabSheet5")));
    w.SaveAs(dir_->Path(QStringLiteral("stand.zelvo")));
    QVERIFY(!w.F().TableChanged());
    QVERIFY(!mark->isVisibleTo(Find<QWidget>(w.F(), "TabSheet5")));

    // Item 0 shows all years. Changing which years are shown is enough to mark the table.
    ClickItem(Find<TRadioGroup>(w.F(), "rgShowYears"), 0); // all years
    QVERIFY(w.F().TableChanged());
    w.Trigger("miSave");
    QVERIFY(!w.F().TableChanged());

    // A change on page 3 that no table has shown yet is found on closing.
    w.F().miSpeciesSiteClick();
    ClickItem(Find<TRadioGroup>(w.F(), "rgVolume"), 1);
    w.sink.entries.clear();
    // The close is refused. One yes/no/cancel question is recorded, and the mark stays set.
    QVERIFY(!w.F().close());
    QCOMPARE(w.sink.entries.size(), std::size_t(1));
    QCOMPARE(w.sink.entries[0].kind, QStringLiteral("yesnocancel"));
    QVERIFY(w.F().TableChanged());
}

// The remembered file of the status file opens like any other; one that
// is gone is forgotten.
void TableFilesTest::openExistingForgetsAFileThatIsGone() {
    const QString path = dir_->Path(QStringLiteral("remembered.zelvo"));
    {
        // Saving and then closing the window makes it remember this file for the next window.
        Window w;
        WalkTypicalRun(w.F(), w.sink);
        w.SaveAs(path);
        w.F().close();
    }
    {
        Window w;
        QAction* item = Action(w.F(), "miOpenExisting");
        // A window that starts with a remembered file that still exists offers Open Existing.
        // After opening the file, the item is still shown but disabled.
        QVERIFY(item->isVisible() && item->isEnabled());
        item->trigger();
        QVERIFY(w.sink.entries.empty());
        QCOMPARE(w.F().CurrentFileName(), path);
        QCOMPARE(w.Page(), 4);
        QVERIFY(item->isVisible() && !item->isEnabled());
        QCOMPARE(w.F().RememberedFileName(), path);
        w.F().close();
    }
    // Once the file is deleted, Open Existing gives a "does not exist" message, hides the item and
    // clears the remembered name.
    QVERIFY(QFile::remove(path));
    Window w;
    Action(w.F(), "miOpenExisting")->trigger();
    QCOMPARE(w.sink.Texts(), QStringList{QStringLiteral("   The file does not exist:   \r\n   ") +
                                         path + QStringLiteral("   ")});
    QVERIFY(!Action(w.F(), "miOpenExisting")->isVisible());
    QVERIFY(w.F().RememberedFileName().isEmpty());
}

void TableFilesTest::copiesToTheClipboard() {
    Window w;
    WalkTypicalRun(w.F(), w.sink);
    // Clearing the clipboard first means a stale text cannot pass the comparison.
    QGuiApplication::clipboard()->clear();
    // Copying the tables puts the tab-delimited export on the clipboard.
    w.Trigger("miCopyTables");
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), w.Export(QLatin1Char('\t')));

    // With focus on the form and not on a grid there is no selection, so the copy only shows a
    // message.
    w.F().setFocus();
    w.Trigger("miCopySelection");
    QCOMPARE(w.sink.Texts(),
             QStringList{QStringLiteral(
                 "   Before copying you must make a selection in one of the tables.   \r\n"
                 "   Click a cell and select area by pressing Shift + arrow keys!   ")});

    TStringGrid* thinning = Find<TStringGrid>(w.F(), "sgThinning");
    thinning->setFocus(Qt::MouseFocusReason);
    // Cell (2, 3) of the thinning grid is a G2 value. Copying it gives the heading, the unit and
    // the trimmed value, one per CRLF line.
    thinning->SetCurrentCell(2, 3);
    w.Trigger("miCopySelection");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("G2\r\n[m2/ha]\r\n") + thinning->Cell(2, 3).trimmed());
    // Shift+Down and then Shift+Right extend the selection to a 2×2 block. That block covers
    // columns G2 and V2 in grid rows 3 and 4, with cells separated by tabs and rows by CRLF.
    QTest::keyClick(thinning, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(thinning, Qt::Key_Right, Qt::ShiftModifier);
    w.Trigger("miCopySelection");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("G2\tV2\r\n[m2/ha]\t[m3/ha]\r\n") + thinning->Cell(2, 3).trimmed() +
                 '\t' + thinning->Cell(3, 3).trimmed() + QStringLiteral("\r\n") +
                 thinning->Cell(2, 4).trimmed() + '\t' + thinning->Cell(3, 4).trimmed());
}

void TableFilesTest::exportDialogAndAFailedExport() {
    Window w(false);
    WalkTypicalRun(w.F(), w.sink);
    w.SaveAs(dir_->Path(QStringLiteral("gemt.zelvo")));
    // SaveAs used up the only name, so this export dialog returns nothing and counts as cancelled.
    // A cancelled export shows no message.
    w.Trigger("miExport"); // cancelled
    QCOMPARE(w.dialogs.titles.last(), QStringLiteral(" Eksporter produktionsoversigten som: "));
    QCOMPARE(w.dialogs.selectedFilters.last(), QStringLiteral("Tekstfiler (*.txt)"));
    QCOMPARE(w.dialogs.suffixes.last(), QStringLiteral("txt"));
    QVERIFY(w.sink.entries.empty());
    // A folder named out.txt makes the export fail, with the message in Danish.
    QVERIFY(QDir().mkdir(QStringLiteral("out.txt")));
    w.dialogs.fileNames = {dir_->Path(QStringLiteral("out.txt"))};
    w.Trigger("miExport");
    QCOMPARE(w.sink.Texts(),
             QStringList{QStringLiteral("   Produktionsoversigten kunne ikke eksporteres til:   "
                                        "\r\n   ") +
                         dir_->Path(QStringLiteral("out.txt")) +
                         QStringLiteral("   \r\n   Dette er en mappe, ikke en fil.   ")});
    // A failed export does not mark the saved table as changed.
    QVERIFY(!w.F().TableChanged());
    // Danish units, tab-delimited by default.
    w.dialogs.fileNames = {dir_->Path(QStringLiteral("tabel.txt"))};
    w.Trigger("miExport");
    QVERIFY(ReadTextFile(QStringLiteral("tabel.txt")).contains("\r\n[\xC3\x85r]\t[m]\t"));
}

// zelvo-export: its options give the window's export in another language,
// separator and delimiter; each failure is one line and exit status 2.
void TableFilesTest::headlessExportOptionsAndFailures() {
    const QString saved = dir_->Path(QStringLiteral("typical.zelvo"));
    // A Danish locale and a Danish window give the export that the tool's Danish options must
    // reproduce.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    QByteArray danish;
    {
        Window w(false);
        WalkTypicalRun(w.F(), w.sink);
        w.SaveAs(saved);
        danish = w.Export(QLatin1Char(';'));
    }
    // Runs the tool in the given folder, waits up to 30 seconds, and returns the exit code, the
    // bytes on stdout and the text on stderr.
    auto run = [](const QStringList& arguments, const QString& folder) {
        QProcess tool;
        tool.setWorkingDirectory(folder);
        tool.start(QStringLiteral(ZELVO_EXPORT), arguments);
        tool.waitForFinished(30000);
        return std::make_tuple(tool.exitCode(), tool.readAllStandardOutput(),
                               QString::fromUtf8(tool.readAllStandardError()));
    };
    const QString here = dir_->Path(QString());
    const QString out = dir_->Path(QStringLiteral("out.txt"));
    // With -o, the output goes to the file, so stdout and stderr must both be empty and the file
    // must match the window's Danish semicolon export.
    auto [status, output, errors] =
        run({saved, "--lang", "da", "--decimal", ",", "--delim", "semicolon", "-o", out}, here);
    QCOMPARE(status, 0);
    QVERIFY(output.isEmpty() && errors.isEmpty());
    QCOMPARE(ReadTextFile(out), danish);

    const QString missing = dir_->Path(QStringLiteral("missing.zelvo"));
    WriteTextFile(QStringLiteral("bad.zelvo"), "h\r\nd\r\n  x\r\n");
    // An empty folder has no ZelvoPar.drc, which gives the first failure case.
    QVERIFY(QDir().mkdir(QStringLiteral("empty")));
    struct Case {
        QStringList arguments;
        QString folder;
        QString error;
    };
    // Each case gives its arguments, the working folder and the exact single line expected on
    // stderr.
    const Case cases[] = {
        {{saved},
         dir_->Path(QStringLiteral("empty")),
         "zelvo-export: the parameter file ZelvoPar.drc was not found in the working directory\n"},
        {{missing}, here, "zelvo-export: The file does not exist: " + missing + "\n"},
        {{dir_->Path(QStringLiteral("bad.zelvo"))},
         here,
         "zelvo-export: The file cannot be read as a growth and yield table: " +
             dir_->Path(QStringLiteral("bad.zelvo")) + " Line 3: a number was expected\n"},
        {{saved, "--delim", "comma"}, here, "zelvo-export: bad argument: --delim comma\n"},
        {{saved, "--lang"}, here, "zelvo-export: the option --lang needs a value\n"},
        {{saved, saved},
         here,
         "zelvo-export: bad argument: " + saved + " (one settings file only)\n"},
    };
    // Every failure must give exit status 2, nothing on stdout and exactly the expected line on
    // stderr.
    for (const Case& c : cases) {
        auto [code, stdoutBytes, stderrText] = run(c.arguments, c.folder);
        QCOMPARE(code, 2);
        QVERIFY(stdoutBytes.isEmpty());
        QCOMPARE(stderrText, c.error);
    }
}

ZELVO_TEST_MAIN(TableFilesTest)

#include "table_files_test.moc"
