#include "engine/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zelvo::test {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string DataDir() {
    const char* dir = std::getenv("ZELVO_DATA_DIR");
    return dir ? dir : "data";
}

} // namespace zelvo::test
