#pragma once
// Small helpers about a database file and the files SQLite keeps beside it ("-wal", "-shm", "-journal").
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// True when something (a file, a folder, a dangling link) is at path.
inline bool PathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// path with suffix appended to its last part: "settings.db" + "-wal".
inline std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

}  // namespace platform
