// Zelvo: program start.
#include "ui/main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvo 1.0"));
    // The desktop entry and the window share the program's icon.
    QApplication::setDesktopFileName(QStringLiteral("zelvo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/zelvo.svg")));
    TForm1 form;
    form.show();
    return app.exec();
}
