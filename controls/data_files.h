// Zelvo: where the program finds its data files and keeps its status file.
#pragma once

#include <QLoggingCategory>
#include <QString>

// Messages about the files the program reads; quiet unless asked for
// (QT_LOGGING_RULES="zelvo.files.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcFiles)

// The data folder of an installed program: share/zelvo beside its bin folder.
QString InstalledDataFolder();
// A data file (or folder) by its plain name: the one in the working
// directory, else the installed one; the plain name when neither exists, so
// that a message names the file the user should provide.
QString DataFilePath(const QString& name);
// The status file stays in the working directory when the program runs
// there with its own data files (or finds none at all); a program that runs
// on its installed data, as one started from the desktop menu in the home
// folder, keeps it in the user's configuration folder instead.
QString StatusFilePath(const QString& name);
