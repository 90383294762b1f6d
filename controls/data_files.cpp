// Zelvo: where the program finds its data files and keeps its status file.
#include "controls/data_files.h"

#include "engine/species_params.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Warnings are the default threshold, so info and debug messages stay off until logging rules
// enable them.
Q_LOGGING_CATEGORY(lcFiles, "zelvo.files", QtWarningMsg)

namespace {

// True only when the parameter file is absent from the working directory yet present in the
// installed data folder.
bool RunsOnInstalledData() {
    const QString parameters = QString::fromLatin1(zelvo::ParameterFileName);
    return !QFileInfo::exists(parameters) &&
           QFileInfo::exists(InstalledDataFolder() + QLatin1Char('/') + parameters);
}

} // namespace

QString InstalledDataFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/zelvo"));
}

QString DataFilePath(const QString& name) {
    if (QFileInfo::exists(name)) return name;
    const QString installed = InstalledDataFolder() + QLatin1Char('/') + name;
    return QFileInfo::exists(installed) ? installed : name;
}

QString StatusFilePath(const QString& name) {
    if (!RunsOnInstalledData()) return name;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Without a configuration location, or when it cannot be created, the status file falls back
    // to the working directory.
    if (folder.isEmpty() || !QDir().mkpath(folder)) return name;
    return folder + QLatin1Char('/') + name;
}
