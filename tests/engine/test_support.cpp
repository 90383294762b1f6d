/*
 * Implements the engine tests' file and process helpers: creating a fresh temporary directory,
 * locating the data directory, and running a tool through the shell with both output streams
 * captured in files inside the run directory.
 */
#include "engine/test_support.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelvo::test {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvo-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern ends up holding the created path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string DataDir() {
    const char* dir = std::getenv("ZELVO_DATA_DIR");
    // Without the environment variable, the relative path resolves against the current working
    // directory.
    return dir ? dir : "data";
}

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

ToolRun RunTool(const std::string& dir, const std::string& tool, const std::string& args) {
    const std::string command =
        "cd '" + dir + "' && '" + tool + "' " + args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(dir + "/out.txt"),
            ReadWholeFile(dir + "/err.txt")};
}

} // namespace zelvo::test
