#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when dropped.
#include <filesystem>
#include <string_view>

namespace data {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder itself.
    const std::filesystem::path& Dir() const { return dir_; }
    // Writes a file (creating its folders) below the folder and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;
    // Creates a folder (and its parents) below the folder and returns its path.
    std::filesystem::path MakeDir(const std::filesystem::path& relative) const;

private:
    std::filesystem::path dir_;
};

}  // namespace data
