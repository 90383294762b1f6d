// Fuzz target: the status file reader. What it reads, it writes and reads
// back unchanged.
#include "ui/status_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read =
        ParseStatusFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read) return 0;
    const auto again = ParseStatusFile(FormatStatusFile(*read));
    if (!again || FormatStatusFile(*again) != FormatStatusFile(*read)) std::abort();
    return 0;
}
