#pragma once
// Where the data files are. Looked for, in order: the folder named by the environment variable
// OMBREL_DATA_DIR; a "data" folder beside the executable's folder or a few levels above it (so a
// build in <repo>/build/debug/src/app finds <repo>/data); the installed data folder.
#include <filesystem>
#include <string_view>

namespace data {

// The data folder, found as above. Throws DataError when OMBREL_DATA_DIR names no folder or nothing is found.
std::filesystem::path DataDir();
// The path of a file of the data folder. fileName must stay inside it (relative, no ".."); throws DataError.
std::filesystem::path Path(std::string_view fileName);

// The search DataDir() runs, with its inputs given: envDir (empty when the variable is unset), the
// executable's folder (empty when unknown) and the installed folder (empty for none).
std::filesystem::path FindDataDir(const std::filesystem::path& envDir, const std::filesystem::path& exeDir,
                                  const std::filesystem::path& installedDir);

}  // namespace data
