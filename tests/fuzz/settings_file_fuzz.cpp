// Fuzz target: the settings-file reader. Whatever it reads, it writes back
// and reads again to the same bytes.
#include "files/settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zelvo::SettingsFileReading first = zelvo::ReadSettingsFile(bytes);
    if (!first.ok()) return 0;
    const bool english = size % 2 == 0;
    const std::string written = zelvo::WriteSettingsFile(first.settings, english);
    const zelvo::SettingsFileReading second = zelvo::ReadSettingsFile(written);
    if (!second.ok() || zelvo::WriteSettingsFile(second.settings, english) != written) std::abort();
    return 0;
}
