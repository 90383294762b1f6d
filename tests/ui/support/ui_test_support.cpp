// Zelvo window tests: message recorder, temporary working directory, fixtures.
#include "ui_test_support.h"

#include <QFile>

bool CopyDataFile(const QString& name) {
    return QFile::copy(QStringLiteral(ZELVO_DATA_DIR "/") + name, name);
}

void WriteTextFile(const QString& name, const QByteArray& text) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray ReadTextFile(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void InitTestApplication() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setApplicationName(QStringLiteral("ZelvoTest"));
    QApplication::setOrganizationName(QStringLiteral("ZelvoTest"));
}
