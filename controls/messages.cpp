// Zelvo: the message and file-dialog seams of the window.
#include "controls/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QString ForDisplay(const QString& text) {
    QString shown = text;
    // Each "\r\n" becomes one "\n", so the box shows a single line break where the text has one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QWidget* DialogParent() {
    // This is null when no window of the application is active; the box then opens without a
    // parent.
    return QApplication::activeWindow();
}

class BoxSink final : public MessageSink {
  public:
    void Error(const QString& text) override { Show(QMessageBox::Critical, text); }
    void Info(const QString& text) override { Show(QMessageBox::Information, text); }
    void Question(const QString& text) override { Show(QMessageBox::Question, text); }
    bool YesNo(const QString& text, const QString& title) override {
        QApplication::beep();
        QMessageBox box(QMessageBox::Question, title, ForDisplay(text),
                        QMessageBox::Yes | QMessageBox::No, DialogParent());
        // "No" as both default and escape button means Enter, Escape and closing the box all
        // answer false.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    Answer YesNoCancel(const QString& text, const QString& title) override {
        QApplication::beep();
        QMessageBox box(QMessageBox::Question, title, ForDisplay(text),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, DialogParent());
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        // Any result other than Yes or No, such as Escape or closing the box, counts as Cancel.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }

  private:
    static void Show(QMessageBox::Icon icon, const QString& text) {
        // The platform offers one beep; the three kinds sound alike here.
        QApplication::beep();
        QMessageBox box(icon, QApplication::applicationDisplayName(), ForDisplay(text),
                        QMessageBox::Ok, DialogParent());
        box.setIcon(QMessageBox::NoIcon);
        box.exec();
    }
};

class QtFileDialogs final : public FileDialogSeam {
  public:
    QString OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& selectedFilter) override {
        // getOpenFileName may write the user's chosen filter through its pointer, so a copy is
        // passed and the choice is dropped.
        QString chosen = selectedFilter;
        return QFileDialog::getOpenFileName(parent, title, QString(), filter, &chosen);
    }
    QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& selectedFilter, const QString& defaultSuffix) override {
        QFileDialog dialog(parent, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user name a file that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        // The suffix is added when the typed name has none.
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.selectNameFilter(selectedFilter);
        // Cancel, or a dialog with no selected file, gives an empty string, which callers read as
        // cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }
    bool ConfirmPrint(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        // Setting this option enables the print-to-file choice in the dialog.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        return dialog.exec() == QDialog::Accepted;
    }
    bool PrinterSetup(QWidget* parent, QPrinter& printer) override {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

// The default sink and dialogs live at namespace scope. The two pointers start at them and fall
// back to them, so neither is ever null.
BoxSink boxSink;
MessageSink* sink = &boxSink;
QtFileDialogs qtDialogs;
FileDialogSeam* dialogs = &qtDialogs;

} // namespace

MessageSink& CurrentMessageSink() {
    return *sink;
}
void SetMessageSink(MessageSink* s) {
    // Passing nullptr restores the box sink; any other pointer is used as given and must outlive
    // its use.
    sink = s ? s : &boxSink;
}

void ErrorMessage(const QString& text) {
    // Each helper forwards to the sink set at the moment of the call, so replacing the sink takes
    // effect at the next message.
    sink->Error(text);
}
void InfoMessage(const QString& text) {
    sink->Info(text);
}
void QuestionMessage(const QString& text) {
    sink->Question(text);
}
bool YesNoQuestion(const QString& text, const QString& title) {
    return sink->YesNo(text, title);
}

MessageSink::Answer YesNoCancelQuestion(const QString& text, const QString& title) {
    return sink->YesNoCancel(text, title);
}

FileDialogSeam& CurrentFileDialogs() {
    return *dialogs;
}
void SetFileDialogs(FileDialogSeam* seam) {
    // Like SetMessageSink, nullptr puts the Qt dialogs back.
    dialogs = seam ? seam : &qtDialogs;
}
