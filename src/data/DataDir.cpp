#include "data/DataDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "data/DataError.h"

namespace data {

namespace {

namespace fs = std::filesystem;

// Enough for <repo>/build/<preset>/src/app and for tests one level deeper.
constexpr int MAX_LEVELS_UP = 6;

bool IsDirectory(const fs::path& dir) {
    std::error_code error;
    return fs::is_directory(dir, error);
}

// A candidate counts only if it holds data files and is not a build folder: the build tree has its own
// "data" folders (the binary folders of src/data and tests/data), which must not be mistaken for ours.
bool IsDataFolder(const fs::path& dir) {
    if (!IsDirectory(dir) || IsDirectory(dir / "CMakeFiles")) return false;
    std::error_code error;
    if (fs::exists(dir / "cmake_install.cmake", error)) return false;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) return true;
    }
    return false;
}

fs::path ExecutableDir() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

}  // namespace

fs::path FindDataDir(const fs::path& envDir, const fs::path& exeDir, const fs::path& installedDir) {
    if (!envDir.empty()) {
        if (!IsDirectory(envDir)) {
            throw DataError("OMBREL_DATA_DIR",
                            "is set to \"" + envDir.string() + "\", which is not a folder");
        }
        return envDir;
    }
    std::string looked;
    fs::path dir = exeDir;
    for (int level = 0; !dir.empty() && level <= MAX_LEVELS_UP; ++level) {
        fs::path candidate = dir / "data";
        if (IsDataFolder(candidate)) return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    if (!installedDir.empty()) {
        if (IsDataFolder(installedDir)) return installedDir;
        looked += (looked.empty() ? "" : ", ") + installedDir.string();
    }
    throw DataError("data folder",
                    "not found; set OMBREL_DATA_DIR to the folder that holds the game's .json "
                    "files (looked in: " +
                        looked + ")");
}

fs::path DataDir() {
    const char* env = std::getenv("OMBREL_DATA_DIR");
    const fs::path exeDir = ExecutableDir();
    // An installed game finds its data beside its own bin/ folder, wherever the prefix was moved to;
    // else where the build was configured to install it.
    fs::path installed = exeDir.empty() ? fs::path() : exeDir.parent_path() / OMBREL_INSTALLED_DATA_SUBDIR;
    if (installed.empty() || !IsDataFolder(installed)) installed = fs::path(OMBREL_INSTALLED_DATA_DIR);
    return FindDataDir(env ? fs::path(env) : fs::path(), exeDir, installed);
}

fs::path Path(std::string_view fileName) {
    fs::path relative(fileName);
    bool inside = !relative.empty() && relative.is_relative() && !relative.has_root_name();
    for (const fs::path& part : relative) {
        if (part == "..") inside = false;
    }
    if (!inside) {
        throw DataError(fileName.empty() ? "(no name)" : std::string(fileName),
                        "must be a file name inside the data folder");
    }
    return DataDir() / relative;
}

}  // namespace data
