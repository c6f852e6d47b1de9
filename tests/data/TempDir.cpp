/*
 * Makes a uniquely named folder on construction, fills it through Write and MakeDir, and deletes
 * the whole tree in the destructor.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace data {

TempDir::TempDir() {
    // mkdtemp keeps test processes that ctest runs side by side out of each other's folders.
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrel_data_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    // mkdtemp has filled in the X characters in place, so pattern now holds the real name.
    dir_ = pattern;
}

TempDir::~TempDir() {
    // Passing an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return file;
}

std::filesystem::path TempDir::MakeDir(const std::filesystem::path& relative) const {
    std::filesystem::create_directories(dir_ / relative);
    return dir_ / relative;
}

}  // namespace data
