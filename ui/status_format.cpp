// Zelvo: the status file's format, between its bytes and its settings.
#include "ui/status_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

std::optional<StatusSettings> ReadStatusFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return ParseStatusFile(file.readAll());
}

// Only the first line decides whether the file is usable. It is simplified and split on spaces,
// and its first five fields must all be integers; any further fields are ignored. A field of 2
// reads as false, while a field such as x rejects the whole file.
std::optional<StatusSettings> ParseStatusFile(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    const QStringList numbers =
        QString::fromUtf8(lines.value(0)).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (numbers.size() < 5) return std::nullopt;
    bool flags[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        flags[i] = numbers[i].toInt(&ok) == 1;
        if (!ok) return std::nullopt;
    }
    StatusSettings s;
    s.english = flags[0];
    s.autoUpdate = flags[1];
    s.verticalShifts = flags[2];
    s.showGrowthParameter = flags[3];
    s.tabDelimiter = flags[4];
    // For " 1 0 1 0 1\r\n" the split gives a second, empty element, so lastFile stays empty. When
    // a second line is present, its carriage return is stripped.
    if (lines.size() > 1) s.lastFile = QString::fromUtf8(lines[1]).remove(QLatin1Char('\r'));
    return s;
}

// With only english and autoUpdate true, the text is " 1 1 0 0 0\r\n": each flag takes two
// characters. No second line is written when lastFile is empty.
QByteArray FormatStatusFile(const StatusSettings& s) {
    QByteArray text;
    for (bool flag :
         {s.english, s.autoUpdate, s.verticalShifts, s.showGrowthParameter, s.tabDelimiter})
        text += flag ? " 1" : " 0";
    text += "\r\n";
    if (!s.lastFile.isEmpty()) text += s.lastFile.toUtf8() + "\r\n";
    return text;
}

bool WriteStatusFile(const QString& path, const StatusSettings& settings) {
    // Unbuffered, so that a full disk fails the write and not the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray text = FormatStatusFile(settings);
    // A short write cancels the temporary file, so the existing status file stays in place.
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
