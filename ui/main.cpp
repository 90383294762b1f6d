// Zelvo: program start.
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvo 1.0"));
    TForm1 form;
    form.show();
    return app.exec();
}
