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
