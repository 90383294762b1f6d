// Zelvo: the main window's table files: save, open, the remembered file,
// the export and the clipboard copies.
#include "ui/main_window.h"

#include "controls/enabling.h"
#include "controls/messages.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "files/export_layout.h"
#include "files/settings_file.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

using namespace zelvo;

namespace {

// A settings file is a few hundred kilobytes at the most.
constexpr qint64 MaxSettingsFileBytes = 8 * 1024 * 1024;

// Filter items of the file dialogs: 1 text files, 2 tables.
QString FilterItem(int item) {
    // The item number is 1-based. For a filter text "A;;B", item 2 gives "B"; an item past the end
    // gives an empty string.
    return Tx(Txt::FileFilter).split(QStringLiteral(";;")).value(item - 1);
}

// The path goes on a line of its own, padded with three spaces on each side.
QString FileNameLine(const QString& path) {
    return QStringLiteral("\r\n   ") + path + QStringLiteral("   ");
}

// Any problem not listed here, including ones added to the enum later, shows the not-a-number
// text.
Txt ProblemText(SettingsFileProblem problem) {
    switch (problem) {
    case SettingsFileProblem::EndOfFile:
        return Txt::ProblemEndOfFile;
    case SettingsFileProblem::NotAChoice:
        return Txt::ProblemNotAChoice;
    case SettingsFileProblem::OutOfRange:
        return Txt::ProblemOutOfRange;
    case SettingsFileProblem::MissingCells:
        return Txt::ProblemMissingCells;
    default:
        return Txt::ProblemNotANumber;
    }
}

// Writes through a temporary file, so a failed write leaves the old file.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& reason) {
    // A folder is caught first, so the message names a folder rather than a system error.
    if (QFileInfo(path).isDir()) {
        reason = Tx(Txt::ProblemFolder);
        return false;
    }
    // Unbuffered: a write that fails (a full disk) is seen by the write,
    // before the commit would put a cut file in place of the old one.
    QSaveFile file(path);
    // A failed open, a short write and a failed commit all end in the error branch, with the
    // reason taken from errorString.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(bytes) == bytes.size() && file.commit())
        return true;
    reason = QStringLiteral("   ") + file.errorString() + QStringLiteral("   ");
    // Cancelling drops the temporary file, so the old file at the path is kept.
    file.cancelWriting();
    return false;
}

// The bytes of a settings file, or the reason they cannot be had.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& reason) {
    const QFileInfo info(path);
    if (info.isDir()) {
        reason = Tx(Txt::ProblemFolder);
        return false;
    }
    // The size is checked before opening, so an oversized file is never read.
    if (info.size() > MaxSettingsFileBytes) {
        reason = Tx(Txt::ProblemTooLarge);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("   ") + file.errorString() + QStringLiteral("   ");
        return false;
    }
    // The read takes at most one byte more than the limit, which catches a file that grew after
    // the size check. A file of exactly 8388608 bytes passes, while 8388609 bytes are refused.
    bytes = file.read(MaxSettingsFileBytes + 1);
    if (bytes.size() > MaxSettingsFileBytes) {
        reason = Tx(Txt::ProblemTooLarge);
        return false;
    }
    return true;
}

} // namespace

// The tables page's two copy buttons share the menu's copy handlers.
void TForm1::ConnectFileCommands() {
    connect(miSave, &QAction::triggered, this, &TForm1::miSaveClick);
    connect(miSaveAs, &QAction::triggered, this, &TForm1::miSaveAsClick);
    connect(miOpen, &QAction::triggered, this, &TForm1::miOpenClick);
    connect(miOpenExisting, &QAction::triggered, this, &TForm1::miOpenExistingClick);
    connect(miExport, &QAction::triggered, this, &TForm1::miExportClick);
    connect(miCopyTables, &QAction::triggered, this, &TForm1::miCopyTablesClick);
    connect(miCopySelection, &QAction::triggered, this, &TForm1::miCopySelectionClick);
    connect(miTabDelim, &QAction::triggered, this, &TForm1::miTabDelimClick);
    connect(miSemiColon, &QAction::triggered, this, &TForm1::miSemiColonClick);
    connect(TabSheet5, &TTablesPage::copyAllClicked, this, &TForm1::miCopyTablesClick);
    connect(TabSheet5, &TTablesPage::copySelectionClicked, this, &TForm1::miCopySelectionClick);
}

// ---- Saving -------------------------------------------------------------------

bool TForm1::SaveGrowthAndYieldTable(const QString& path) {
    // The current settings are serialised in the active language. On failure the message shows the
    // path and the reason, and the table stays marked as changed. On success the saved snapshot is
    // replaced.
    const std::string text = WriteSettingsFile(Settings(), EnglishActive());
    QString reason;
    if (!WriteWholeFile(path, QByteArray::fromStdString(text), reason)) {
        ErrorMessage(Tx(Txt::SaveFailed) + FileNameLine(path) + QStringLiteral("\r\n") + reason);
        return false;
    }
    MarkAsSaved();
    return true;
}

bool TForm1::DiffersFromSaved() const {
    // Before the final step opens, nothing counts as a change. With no snapshot, as after a new
    // table, every table differs. Otherwise the full settings are compared with the snapshot.
    return finalStepOpen_ && (!savedSettings_ || !(Settings() == *savedSettings_));
}

void TForm1::MarkIfChanged() {
    // The comparison runs only when it could change the flag: not while loading, and not when the
    // table is already marked.
    if (!loading_ && !tableChanged_ && DiffersFromSaved()) SetTableChanged();
}

void TForm1::MarkAsSaved() {
    // The snapshot taken here is what DiffersFromSaved compares against later.
    savedSettings_ = std::make_unique<TableSettings>(Settings());
    tableChanged_ = false;
    TabSheet5->ShowTableChanged(false);
}

bool TForm1::SaveTable() {
    // With no file name yet, saving goes through Save As. Success means a name was set and the
    // table is no longer marked. A cancelled dialog leaves the name empty, so this returns false.
    if (currentFileName_.isEmpty()) {
        miSaveAsClick();
        return !currentFileName_.isEmpty() && !tableChanged_;
    }
    return SaveGrowthAndYieldTable(currentFileName_);
}

void TForm1::miSaveClick() {
    SaveTable();
}

// The chosen name becomes the table's only when the table was saved there.
void TForm1::miSaveAsClick() {
    // The dialog opens on the table filter (item 2) with the suffix zelvo.
    const QString path = CurrentFileDialogs().SaveFileName(
        this, Tx(Txt::SaveTitle), Tx(Txt::FileFilter), FilterItem(2), QStringLiteral("zelvo"));
    if (path.isEmpty() || !SaveGrowthAndYieldTable(path)) return;
    currentFileName_ = path;
    SetFormCaption();
}

bool TForm1::MayDiscardTable(const QString& title) {
    // A change not yet flagged is checked first, so it still triggers the question. Yes returns
    // the result of saving, so a failed save keeps the table. No discards the changes, and Cancel
    // or any other answer keeps the table.
    MarkIfChanged();
    if (!tableChanged_) return true;
    switch (YesNoCancelQuestion(Tx(Txt::SaveChangesQuestion), title)) {
    case MessageSink::Answer::Yes:
        return SaveTable();
    case MessageSink::Answer::No:
        return true;
    default:
        return false;
    }
}

// ---- Opening ------------------------------------------------------------------

bool TForm1::OpenGrowthAndYieldTable(const QString& path) {
    // The file must exist, fit the size limit and parse. A parse error names the line number and
    // the problem. Nothing is changed in the window until all three checks have passed.
    if (!QFileInfo::exists(path)) {
        ErrorMessage(Tx(Txt::FileDoesNotExist) + FileNameLine(path));
        return false;
    }
    QByteArray bytes;
    QString reason;
    if (!ReadWholeFile(path, bytes, reason)) {
        ErrorMessage(Tx(Txt::FileCannotBeRead) + FileNameLine(path) + QStringLiteral("\r\n") +
                     reason);
        return false;
    }
    const SettingsFileReading reading = ReadSettingsFile(bytes.toStdString());
    if (!reading.ok()) {
        ErrorMessage(Tx(Txt::FileCannotBeRead) + FileNameLine(path) + QStringLiteral("\r\n") +
                     Tx(Txt::FileLine) + QString::number(reading.line) + QStringLiteral(": ") +
                     Tx(ProblemText(reading.problem)) + QStringLiteral("   "));
        return false;
    }
    // Only the remembered name is set here; OpenTableFile sets the current file name.
    TakeOpenedSettings(reading.settings);
    rememberedFileName_ = path;
    return true;
}

// Every step opens first (with no keyed-in value of the table before, which
// would keep the age range locked), so that no step's opening overrides a
// setting of the file; taking the settings counts the file's keyed-in
// values; the table is computed last, from the file's settings only.
void TForm1::TakeOpenedSettings(const TableSettings& s) {
    SetLoading(true);
    SetEntriesExist(false, false);
    EnableAll();
    TakeSettings(s);
    // The growth-parameter option follows the file's site setting, not the preference from the
    // status file.
    miShowA0param->setChecked(s.site.useUserA0);
    UpdateShowA0paramObjects();
    SetLoading(false);
    A0Estimated = TabSheet3->EstimateA0parameter(false);
    EnableStep7b();
    TabSheet5->EstablishThinList();
    TabSheet5->SetTableLength();
    // The table pages' menu items are refreshed only when the tables page is already the current
    // page.
    if (CurrentPage() == Page::Tables) SetMenuForPage4();
    MarkAsSaved();
}

bool TForm1::OpenTableFile(const QString& path) {
    if (!OpenGrowthAndYieldTable(path)) return false;
    currentFileName_ = path;
    SetFormCaption();
    // After a successful open, the remembered-file item is disabled, the tables page is shown, and
    // all ten steps take their done look.
    miOpenExisting->setEnabled(false);
    GoToPage(Page::Tables);
    for (int step = 1; step <= 10; ++step)
        SetStepLook(step, false);
    MarkAsSaved(); // what the page change recomputed is the file's table
    return true;
}

void TForm1::miOpenClick() {
    // Unsaved changes are settled before the dialog appears. Cancelling either step leaves the
    // current table in place.
    if (!MayDiscardTable(Tx(Txt::OpenQuestionTitle))) return;
    const QString path = CurrentFileDialogs().OpenFileName(this, Tx(Txt::OpenTitle),
                                                           Tx(Txt::FileFilter), FilterItem(2));
    if (!path.isEmpty()) OpenTableFile(path);
}

void TForm1::ForgetOpenExisting() {
    rememberedFileName_.clear();
    miOpenExisting->setEnabled(false);
    miOpenExisting->setVisible(false);
}

void TForm1::miOpenExistingClick() {
    if (!MayDiscardTable(Tx(Txt::ClearAllTitle))) return;
    // A remembered file that fails to open is forgotten, and its menu item is hidden.
    if (!OpenTableFile(rememberedFileName_)) ForgetOpenExisting();
}

// ---- Export and clipboard -------------------------------------------------------

QChar TForm1::ExportDelimiter() const {
    // A tab when the option is checked, a semicolon otherwise.
    return miTabDelim->isChecked() ? QLatin1Char('\t') : QLatin1Char(';');
}

QByteArray TForm1::ExportBytes(QChar delimiter) const {
    // The shown table texts are joined into one text with the given delimiter and encoded as
    // UTF-8.
    return WholeTableText(TabSheet5->ShownTableTexts(), delimiter, EnglishActive()).toUtf8();
}

void TForm1::miExportClick() {
    const QString path = CurrentFileDialogs().SaveFileName(
        this, Tx(Txt::ExportTitle), Tx(Txt::FileFilter), FilterItem(1), QStringLiteral("txt"));
    if (path.isEmpty()) return;
    QString reason;
    // A successful export shows no message.
    if (!WriteWholeFile(path, ExportBytes(ExportDelimiter()), reason))
        ErrorMessage(Tx(Txt::ExportFailed) + FileNameLine(path) + QStringLiteral("\r\n") + reason);
}

void TForm1::miCopyTablesClick() {
    // The clipboard copy always uses tabs, whatever delimiter the export option sets.
    QGuiApplication::clipboard()->setText(
        WholeTableText(TabSheet5->ShownTableTexts(), QLatin1Char('\t'), EnglishActive()));
}

void TForm1::miCopySelectionClick() {
    ShownTable block;
    // Without a focused selection, an information message is shown and the clipboard is left as it
    // was.
    if (!TabSheet5->FocusedSelection(block)) {
        InfoMessage(Tx(Txt::CopyNeedsSelection));
        return;
    }
    QGuiApplication::clipboard()->setText(SelectionText(block, EnglishActive()));
}

void TForm1::UpdateDelimiterItems() {
    const bool tab = miTabDelim->isChecked();
    // Each item's on- and off-picture follow its check state.
    miSemiColon->setChecked(!tab);
}

void TForm1::miTabDelimClick() {
    // The two delimiter items act as a pair. Choosing one sets the tab check, and the semicolon
    // item takes the opposite state.
    miTabDelim->setChecked(true);
    UpdateDelimiterItems();
}

void TForm1::miSemiColonClick() {
    miTabDelim->setChecked(false);
    UpdateDelimiterItems();
}
