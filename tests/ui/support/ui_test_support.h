// Zelvo window tests: message recorder, temporary working directory, fixtures.
#pragma once

#include "controls/messages.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"

#include <QRadioButton>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

class TForm1;
class TTablesPage;
class TThinningPage;

// Records every message and answers the Yes/No questions from a queue
// (No when the queue is empty) and the Yes/No/Cancel questions from another
// (Cancel when it is empty). Installed for its lifetime.
class RecorderSink final : public MessageSink {
  public:
    struct Entry {
        QString kind; // "error", "info", "question", "yesno", "yesnocancel"
        QString text;
        QString title;
    };
    RecorderSink() { SetMessageSink(this); }
    ~RecorderSink() override { SetMessageSink(nullptr); }

    void Error(const QString& text) override { Record("error", text); }
    void Info(const QString& text) override { Record("info", text); }
    void Question(const QString& text) override { Record("question", text); }
    bool YesNo(const QString& text, const QString& title) override {
        entries.push_back({QStringLiteral("yesno"), text, title});
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    Answer YesNoCancel(const QString& text, const QString& title) override {
        entries.push_back({QStringLiteral("yesnocancel"), text, title});
        if (choices.empty()) return Answer::Cancel;
        const Answer answer = choices.front();
        choices.pop_front();
        return answer;
    }

    // The texts shown, in order.
    QStringList Texts() const {
        QStringList texts;
        for (const Entry& e : entries)
            texts << e.text;
        return texts;
    }

    std::vector<Entry> entries;
    std::deque<bool> answers;
    std::deque<Answer> choices;
    // Runs inside each message, as a message box would while it is up.
    std::function<void()> whileShown;

  private:
    void Record(const char* kind, const QString& text) {
        entries.push_back({QLatin1String(kind), text, QString()});
        if (whileShown) whileShown();
    }
};

// Answers the file dialogs with names from a queue (cancel when empty) and
// the print dialog with a PDF file (cancel when printFile is empty);
// installed for its lifetime.
class DialogRecorder final : public FileDialogSeam {
  public:
    DialogRecorder() { SetFileDialogs(this); }
    ~DialogRecorder() override { SetFileDialogs(nullptr); }

    QString OpenFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& selectedFilter) override {
        kinds << QStringLiteral("open");
        titles << title;
        filters << filter;
        selectedFilters << selectedFilter;
        suffixes << QString();
        return Next();
    }
    QString SaveFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& selectedFilter, const QString& defaultSuffix) override {
        kinds << QStringLiteral("save");
        titles << title;
        filters << filter;
        selectedFilters << selectedFilter;
        suffixes << defaultSuffix;
        return Next();
    }
    bool ConfirmPrint(QWidget*, QPrinter& printer) override {
        ++prints;
        if (printFile.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return true;
    }
    bool PrinterSetup(QWidget*, QPrinter&) override {
        ++setups;
        return false;
    }

    std::deque<QString> fileNames;
    QString printFile;
    // Per dialog shown: "open" or "save", its title, filter, preselected
    // filter and default suffix.
    QStringList kinds;
    QStringList titles;
    QStringList filters;
    QStringList selectedFilters;
    QStringList suffixes;
    int prints = 0;
    int setups = 0;

  private:
    QString Next() {
        if (fileNames.empty()) return {};
        QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

// Each test runs in a fresh, empty working directory.
class TempWorkDir {
  public:
    TempWorkDir() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TempWorkDir() { QDir::setCurrent(previous_); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
    QString previous_;
};

// A named child of a window or page; the test stops when there is none.
template <class T> T* Child(const QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return child;
}

template <class T> T* Find(const QObject& window, const char* name) {
    return Child<T>(&window, name);
}
inline QAction* Action(const QObject& window, const char* name) {
    return Child<QAction>(&window, name);
}

// Copies a file of the shipped data folder into the working directory.
bool CopyDataFile(const QString& name);
// Copies a folder of the shipped data folder, with its files and folders.
bool CopyDataFolder(const QString& name);
// Writes the status file with the given text.
void WriteTextFile(const QString& name, const QByteArray& text);
QByteArray ReadTextFile(const QString& name);

// What a user does: click an item of a radio group (on its indicator:
// a radio button takes clicks on its indicator and its text only); replace
// the text of a field and leave it with Enter, or stay in it; type into a
// grid cell and press Enter (an empty text empties the cell).
inline void ClickItem(TRadioGroup* group, int item) {
    QRadioButton* b = group->Button(item);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}
inline void Type(QLineEdit* field, const QString& text, bool enter = true) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    if (enter) QTest::keyClick(field, Qt::Key_Return);
}
void TypeCell(TStringGrid* grid, int col, int row, const QString& text);

// Switches the window's language as its menu does, with the number format
// that goes with it (the Danish decimal comma).
void SpeakLanguage(TForm1& form, bool english);

// Steps 1 to 6 on page 3 of a shown window: the species (its item), stand
// height at an age as the site source, dominant height, total volume. The
// height and age fields are typed when given, before the volume is chosen.
void WalkPage3(TForm1& form, int species = 0, const QString& height = {}, const QString& age = {});

// The typical run, clicked and typed into a shown window: beech, stand
// height 20 m (Hdom) at 40 years, total volume, light thinning, ages 20 to
// 80, no constraint, the initial state accepted; it ends on the tables page
// with the site estimate's own warnings cleared from the sink.
void WalkTypicalRun(TForm1& form, RecorderSink& sink);

// A fresh working directory holding the parameter file, a message recorder
// and, unless the test first prepares more files and then calls Start(), the
// main window shown in that directory.
struct WindowSession {
    TempWorkDir dir;
    RecorderSink sink;
    std::unique_ptr<TForm1> form;
    explicit WindowSession(bool start = true);
    ~WindowSession();
    TForm1& Start(QSize size = {});
    TForm1& F() const { return *form; }
    // The error messages shown since the last call, which forgets them.
    QStringList TakeErrors();
    // The error messages shown, kept.
    QStringList Errors() const;
};

// The typical run: beech, stand height 20 m (Hdom) at 40 years, total volume,
// light thinning, ages 20 to 80, no constraint, initial state accepted; the
// window in English on the tables page, thinning years only: 20, 22, 24, 27,
// 30, 33, 37, 41, 45, 50, 56, 62, 69, 77 and the last year 80.
struct TypicalRun : WindowSession {
    explicit TypicalRun(QSize size = QSize(1100, 700));
    ~TypicalRun();
    TTablesPage& P() const;
    TThinningPage& P4() const;
    TStringGrid* Grid(const char* name) const;
};

// Fixes the locale and the application name, so tests never touch a user's
// files and numbers read the same everywhere.
void InitTestApplication();

#define ZELVO_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char* argv[]) {                                                             \
        QApplication app(argc, argv);                                                              \
        InitTestApplication();                                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
