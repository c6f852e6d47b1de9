#pragma once
// One parsed data file. Loading checks everything about the file as a whole (it exists, it is
// readable, it is JSON, its top level is an object, no record repeats a field); the fields are
// then read through Root().
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/Reader.h"

namespace data {

class Document {
public:
    // Reads and parses the file; messages name it as given. Throws DataError.
    static Document Load(const std::filesystem::path& file);
    // Parses text as if it were a file called displayName (for tests and built-in data). Throws DataError.
    static Document Parse(std::string_view text, std::string displayName);

    // The top-level record. Every call returns the same reader, so Root().Finish() checks all reads.
    Reader Root() const { return root_; }
    // The name messages use for the file.
    const std::string& Name() const { return root_.File(); }

private:
    explicit Document(Reader root) : root_(std::move(root)) {}

    Reader root_;
};

}  // namespace data
