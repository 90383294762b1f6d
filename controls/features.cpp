// Zelvo: the menu items and buttons whose features are still to come.
#include "controls/features.h"

#include <QAction>
#include <QWidget>

namespace {

// Object names; a trailing "*" stands for any ending.
constexpr const char* Unbuilt[] = {
    // The table file and the export.
    "miOpen",
    "miOpenExisting",
    "miSave",
    "miSaveAs",
    "miExport",
    // Copying tables to the clipboard.
    "miCopyTables",
    "miCopySelection",
    "miCopySelect",
    "miCopyAll",
    // Font sizes of the tables and graphs.
    "miIncFontm",
    "miDecFontm",
    "miIncFont",
    "miDecFont",
    "miIncFontG",
    "miDecFontG",
    "miIncFontLG",
    "miDecFontLG",
    // Help: the contents, the articles, the index, help mode and the help pop-ups.
    "miContents",
    "miIntroArt1",
    "miIntroArt2",
    "miIndex",
    "sbtnHelpP*",
    "miHelp3s*",
    "miHelp4s*",
    "miHelp5s*",
    "miHelp7s*",
    "miTableHelp",
    "miGraphHelp",
};

bool Matches(const QString& name, const char* pattern) {
    const QLatin1String p(pattern);
    if (p.endsWith(QLatin1Char('*'))) return name.startsWith(p.chopped(1));
    return name == p;
}

} // namespace

bool FeatureBuilt(const QObject* itemOrControl) {
    const QString name = itemOrControl->objectName();
    for (const char* pattern : Unbuilt)
        if (Matches(name, pattern)) return false;
    return true;
}

void SetUsable(QAction* item, bool enabled) {
    item->setEnabled(enabled && FeatureBuilt(item));
}

void SetUsable(std::initializer_list<QAction*> items, bool enabled) {
    for (QAction* item : items)
        SetUsable(item, enabled);
}

void SetUsable(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        control->setEnabled(enabled && FeatureBuilt(control));
}

void DisableUnbuiltFeatures(QWidget* window) {
    for (QAction* item : window->findChildren<QAction*>())
        if (!FeatureBuilt(item)) item->setEnabled(false);
    for (QWidget* control : window->findChildren<QWidget*>())
        if (!FeatureBuilt(control)) control->setEnabled(false);
}
