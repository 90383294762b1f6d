// Zelvo: the status file that carries the language, four preferences and
// the last table file from one run to the next.
#pragma once

#include <QString>
#include <optional>

inline constexpr const char* StatusFileName = "$ZelStat.tmp";

struct StatusSettings {
    bool english = false;
    bool autoUpdate = true;
    bool verticalShifts = true;
    bool showGrowthParameter = false;
    bool tabDelimiter = true;
    QString lastFile; // empty: no line 2
};

// The settings of an existing, readable status file; nothing when the file
// is absent, cannot be opened or its first line does not hold five integers.
// Each integer counts as true only when it equals 1.
std::optional<StatusSettings> ReadStatusFile(const QString& path);
std::optional<StatusSettings> ParseStatusFile(const QByteArray& bytes);
// Line 1: five integers right-aligned in fields of width 2; line 2 the file.
QByteArray FormatStatusFile(const StatusSettings& settings);
// Writes through a temporary file, so a failed write keeps the old file.
bool WriteStatusFile(const QString& path, const StatusSettings& settings);
