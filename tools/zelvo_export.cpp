// zelvo-export: the table of a settings file as the window's Export writes
// it, without a display. Run in a folder holding ZelvoPar.drc:
//   zelvo-export FILE.zelvo [--lang en|da] [--decimal .|,] [--delim tab|semicolon] [-o OUT]
// The file is opened by the window itself, as after a fresh start, so the
// table is the one the window shows.
#include "controls/messages.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLocale>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct Options {
    QString file;
    bool english = true;
    QChar decimal = QLatin1Char('.');
    QChar delimiter = QLatin1Char('\t');
    QString output; // empty: standard output
};

int Fail(const std::string& line) {
    std::fprintf(stderr, "zelvo-export: %s\n", line.c_str());
    return 2;
}

// The value of an option from a fixed set, or nothing.
std::optional<int> Choice(const char* value, std::initializer_list<const char*> allowed) {
    int i = 0;
    for (const char* a : allowed) {
        if (std::strcmp(value, a) == 0) return i;
        ++i;
    }
    return std::nullopt;
}

// Parses the arguments; an empty text means they are fine.
std::string ParseArguments(int argc, char* argv[], Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option.size() > 1 && option[0] == '-') {
            if (i + 1 >= argc) return "the option " + option + " needs a value";
            const char* value = argv[++i];
            std::optional<int> c;
            if (option == "--lang" && (c = Choice(value, {"en", "da"})))
                o.english = *c == 0;
            else if (option == "--decimal" && (c = Choice(value, {".", ","})))
                o.decimal = *c == 0 ? QLatin1Char('.') : QLatin1Char(',');
            else if (option == "--delim" && (c = Choice(value, {"tab", "semicolon"})))
                o.delimiter = *c == 0 ? QLatin1Char('\t') : QLatin1Char(';');
            else if (option == "-o" && *value)
                o.output = QString::fromLocal8Bit(value);
            else
                return "bad argument: " + option + " " + value;
        } else if (o.file.isEmpty()) {
            o.file = QString::fromLocal8Bit(argv[i]);
        } else {
            return "bad argument: " + option + " (one settings file only)";
        }
    }
    if (o.file.isEmpty())
        return "usage: zelvo-export FILE.zelvo [--lang en|da] [--decimal .|,] "
               "[--delim tab|semicolon] [-o OUT]";
    return {};
}

// Messages become lines on standard error; the first error is kept.
class StderrSink final : public MessageSink {
  public:
    void Error(const QString& text) override {
        if (firstError.isEmpty())
            firstError = OneLine(text);
        else
            Note(text);
    }
    void Info(const QString& text) override { Note(text); }
    void Question(const QString& text) override { Note(text); }
    bool YesNo(const QString&, const QString&) override { return false; }
    Answer YesNoCancel(const QString&, const QString&) override { return Answer::Cancel; }
    static QString OneLine(const QString& text) { return text.simplified(); }
    QString firstError;

  private:
    static void Note(const QString& text) {
        std::fprintf(stderr, "zelvo-export: note: %s\n", OneLine(text).toLocal8Bit().constData());
    }
};

// Qt's own warnings (no runtime folder, an offscreen window) are no
// business of a script reading standard error.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zelvo-export: %s\n", text.toLocal8Bit().constData());
}

int WriteOut(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
                       std::size_t(bytes.size())
                   ? 0
                   : 1;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(bytes) == bytes.size() && file.commit())
        return 0;
    std::fprintf(stderr, "zelvo-export: %s: %s\n", path.toLocal8Bit().constData(),
                 file.errorString().toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    Options o;
    const std::string problem = ParseArguments(argc, argv, o);
    if (!problem.empty()) return Fail(problem);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo"));
    QLocale::setDefault(o.decimal == QLatin1Char(',')
                            ? QLocale(QLocale::Danish, QLocale::Denmark)
                            : QLocale(QLocale::English, QLocale::UnitedStates));
    StderrSink sink;
    SetMessageSink(&sink);
    TForm1 form;
    if (!form.ParametersLoaded())
        return Fail("the parameter file ZelvoPar.drc was not found in the working directory");
    if (o.english)
        form.miEnglishClick();
    else
        form.miDanishClick();
    if (!form.OpenTableFile(o.file)) return Fail(sink.firstError.toStdString());
    if (!sink.firstError.isEmpty())
        std::fprintf(stderr, "zelvo-export: note: %s\n", sink.firstError.toLocal8Bit().constData());
    const int status = WriteOut(o.output, form.ExportBytes(o.delimiter));
    SetMessageSink(nullptr);
    return status;
}
