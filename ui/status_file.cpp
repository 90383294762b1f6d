// Zelvo: the status file that carries the language, four preferences and
// the last table file from one run to the next.
#include "ui/status_file.h"

#include "ui/main_window.h"

#include "controls/features.h"
#include "controls/texts.h"
#include "thinning/page_tables.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

std::optional<StatusSettings> ReadStatusFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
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
    if (lines.size() > 1) s.lastFile = QString::fromUtf8(lines[1]).remove(QLatin1Char('\r'));
    return s;
}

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
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void TForm1::CheckStatus() {
    const std::optional<StatusSettings> s = ReadStatusFile(QString::fromLatin1(StatusFileName));
    if (!s) return;
    SetEnglishActive(s->english);
    SetLanguage();
    miAutoUpdate->setChecked(s->autoUpdate);
    miUpdatem->setEnabled(false);
    TabSheet5->SetUpdateEnabled(false);
    miVertShiftGraph->setChecked(s->verticalShifts);
    miShowA0param->setChecked(s->showGrowthParameter);
    miTabDelim->setChecked(s->tabDelimiter);
    UpdateDelimiterItems();
    statusRestored_ = true;
    if (!s->lastFile.isEmpty()) {
        rememberedFileName_ = s->lastFile;
        DefineOpenExistingCaption(rememberedFileName_);
        SetUsable(miOpenExisting, true);
        miOpenExisting->setVisible(true);
    }
}

void TForm1::WriteStatus() {
    StatusSettings s;
    s.english = EnglishActive();
    s.autoUpdate = miAutoUpdate->isChecked();
    s.verticalShifts = miVertShiftGraph->isChecked();
    s.showGrowthParameter = miShowA0param->isChecked();
    s.tabDelimiter = miTabDelim->isChecked();
    s.lastFile = currentFileName_.isEmpty() ? rememberedFileName_ : currentFileName_;
    // A status file that cannot be written only costs the preferences.
    WriteStatusFile(QString::fromLatin1(StatusFileName), s);
}
