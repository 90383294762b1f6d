// Zelvo: the message and file-dialog seams of the window.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Every message box of the program goes through one sink, so that tests can
// replace the boxes with a recorder that logs the texts and answers questions.
// Texts carry "\r\n" as their line break; the sink decides how to show it.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void Error(const QString& text) = 0;
    virtual void Info(const QString& text) = 0;
    virtual void Question(const QString& text) = 0;
    // Yes/No box with "No" as default; true on Yes.
    virtual bool YesNo(const QString& text, const QString& title) = 0;
    // Yes/No/Cancel box with "Yes" as default and Escape as Cancel. A sink
    // without its own box asks Yes/No, its No standing for Cancel.
    enum class Answer { Yes, No, Cancel };
    virtual Answer YesNoCancel(const QString& text, const QString& title) {
        return YesNo(text, title) ? Answer::Yes : Answer::Cancel;
    }
};

// The sink in use (never null). Passing nullptr restores the program's own
// sink, which beeps and shows a QMessageBox.
MessageSink& CurrentMessageSink();
void SetMessageSink(MessageSink* sink);

// Error, exclamation and question beep respectively, then an OK box.
void ErrorMessage(const QString& text);
void InfoMessage(const QString& text);
void QuestionMessage(const QString& text);
// Exclamation beep, then a Yes/No box with a question icon and "No" as default.
bool YesNoQuestion(const QString& text, const QString& title);

// Exclamation beep, then a Yes/No/Cancel box with a question icon.
MessageSink::Answer YesNoCancelQuestion(const QString& text, const QString& title);

// File, print and printer dialogs go through this seam.
class FileDialogSeam {
  public:
    virtual ~FileDialogSeam() = default;
    // An empty result means the user cancelled. `filter` uses Qt's ";;" form.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& selectedFilter) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& selectedFilter, const QString& defaultSuffix) = 0;
    // True when the user confirms printing; the dialog sets up `printer`
    // (printing to a file allowed).
    virtual bool ConfirmPrint(QWidget* parent, QPrinter& printer) = 0;
    // The printer set-up (page and printer); true when confirmed.
    virtual bool PrinterSetup(QWidget* parent, QPrinter& printer) = 0;
};

FileDialogSeam& CurrentFileDialogs();
void SetFileDialogs(FileDialogSeam* seam);
