// Zelvo: the status file that carries the language, four preferences and
// the last table file from one run to the next.
#include "ui/status_file.h"

#include "ui/main_window.h"

#include "controls/data_files.h"
#include "controls/enabling.h"
#include "controls/texts.h"
#include "thinning/page_tables.h"

void TForm1::CheckStatus() {
    const QString path = StatusFilePath(QString::fromLatin1(StatusFileName));
    qCInfo(lcFiles).noquote() << "status file" << path;
    const std::optional<StatusSettings> s = ReadStatusFile(path);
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
    WriteStatusFile(StatusFilePath(QString::fromLatin1(StatusFileName)), s);
}
