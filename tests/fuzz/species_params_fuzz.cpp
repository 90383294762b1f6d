// Fuzz target: the species parameter file loader, and what the program
// derives from a loaded file at start.
#include "engine/species_params.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace {

// One in-memory file for the whole run, refilled with every input.
int MemoryFile() {
    static const int fd = memfd_create("ZelvoPar.drc", 0);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = MemoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) return 0;
    bool ok = false;
    std::string message;
    zelvo::LoadSpeciesParameters(ok, message, size % 2 == 0,
                                 "/proc/self/fd/" + std::to_string(fd));
    if (!ok) return 0;
    zelvo::SelectRefTableCitation();
    zelvo::FindMaxSiteIndices();
    return 0;
}
