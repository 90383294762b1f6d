// Zelvo: the settings file of a growth and yield table (.zelvo), between
// its bytes and the settings model. No window code: the window reads a file
// into a model first and shows the model only when the whole file was read.
#pragma once

#include "engine/table_settings.h"

#include <string>
#include <string_view>

namespace zelvo {

// What stopped the reading of a file, at the line it names.
enum class SettingsFileProblem {
    None,
    EndOfFile,   // the file ends before this line
    NotANumber,  // a number was expected
    NotAChoice,  // a choice beyond the items of its group
    OutOfRange,  // a count, an age or an interval that no table can hold
    MissingCells // fewer grid cells than the grid has
};

struct SettingsFileReading {
    TableSettings settings;
    int line = 0; // 1-based line of the problem
    SettingsFileProblem problem = SettingsFileProblem::None;
    bool ok() const { return problem == SettingsFileProblem::None; }
};

// The file's bytes: Windows-1252, lines ended by CR LF, each line of
// settings followed by its heading in the language asked for. The
// intensities, modes and constraint bounds are written as numbers with a
// point, whatever the fields showed.
std::string WriteSettingsFile(const TableSettings& settings, bool english);

// Reads a whole file; lines may end in CR LF, LF or CR, and the headings of
// either language are passed over. A typed stand height, yield class and
// start age count as the user's own. Keyed-in values of an unknown variable
// or outside the table's 250 rows are passed over.
SettingsFileReading ReadSettingsFile(std::string_view bytes);

} // namespace zelvo
