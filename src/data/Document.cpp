#include "data/Document.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataError.h"
#include "data/ValueChecks.h"

namespace data {

namespace {

using Json = nlohmann::json;

// The parser's message without its "[json.exception.parse_error.101] " prefix.
std::string ParserMessage(const Json::exception& e) {
    std::string text = e.what();
    std::size_t end = text.find("] ");
    return text.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? text.substr(end + 2) : text;
}

// What the parser says is wrong, without its "[json.exception...] " prefix and its own place.
std::string Detail(const nlohmann::detail::exception& e) {
    std::string what = ParserMessage(e);
    std::size_t detail = what.find(": ");
    return what.rfind("parse error", 0) == 0 && detail != std::string::npos ? what.substr(detail + 2) : what;
}

// Builds the document from the parser's events, checking what the parser would let through: a field
// written twice in one record (the parser keeps the last without a word; a field pasted twice with
// different values is a designer's mistake) and nesting deeper than any data file needs (a hostile
// file nested thousands deep would otherwise cost memory and stack with every level). A fault is kept
// with its place and raised once the parser has stopped.
class DocumentBuilder {
public:
    // Deeper than any record of ours nests: a level record inside the levels list, a colour inside it.
    static constexpr std::size_t MAX_DEPTH = 32;

    DocumentBuilder(std::string file, std::string_view text) : file_(std::move(file)), text_(text) {}

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool v) { return Value(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Value(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(Json(v)); }
    bool string(Json::string_t& v) { return Value(Json(std::move(v))); }
    bool binary(Json::binary_t&) {
        return Fail(DataError(file_, "not valid JSON: binary values are not allowed"));
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& key) {
        Frame& frame = frames_.back();
        if (!frame.keys.insert(key).second) {
            return Fail(DataError(file_, RecordPath(frames_.size()), key,
                                  "appears twice in the same record; keep one"));
        }
        frame.lastKey = key;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) {
        return Fail(
            DataError(file_, "not valid JSON at " + SyntaxPlace(position, lastToken, e) + ": " + Detail(e)));
    }

    // The parsed document, or the first fault found.
    Json Take() {
        if (fault_) throw *fault_;
        return std::move(root_);
    }

private:
    struct Frame {
        Json* node = nullptr;        // the object or list being filled
        std::set<std::string> keys;  // the keys seen so far, for an object
        std::string lastKey;         // the key whose value is being parsed, for an object
    };

    bool Fail(DataError error) {
        if (!fault_) fault_ = std::move(error);
        return false;  // stops the parser
    }

    // Puts a finished value where it belongs; gives where it went.
    Json* Place(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& parent = frames_.back();
        if (parent.node->is_array()) {
            parent.node->push_back(std::move(value));
            return &parent.node->back();
        }
        Json& slot = (*parent.node)[parent.lastKey];
        slot = std::move(value);
        return &slot;
    }

    bool Value(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (frames_.size() >= MAX_DEPTH) {
            std::size_t record = frames_.size();
            while (record > 0 && !frames_[record - 1].node->is_object()) --record;
            return Fail(DataError(file_, RecordPath(record), FieldPath(record),
                                  "nested deeper than " + std::to_string(MAX_DEPTH) + " levels"));
        }
        Json* node = Place(std::move(container));
        frames_.push_back(Frame{node, {}, {}});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        return true;
    }

    // Appends the step into frame i's current entry: "[3]" in a list, ".key" (or "key" first) in a record.
    // A list's current entry is its last one while a frame above it fills that entry, else the one to come.
    // (Appended in place: g++ 12 at -O3 sees a false overlap in "[" + text + "]".)
    void AppendStep(std::string& path, std::size_t i, bool first) const {
        const Frame& frame = frames_[i];
        if (frame.node->is_array()) {
            const std::size_t entry = frame.node->size() - (i + 1 < frames_.size() ? 1 : 0);
            path.push_back('[');
            path.append(std::to_string(entry));
            path.push_back(']');
            return;
        }
        if (!first) path.push_back('.');
        path.append(frame.lastKey);
    }

    // The record path of the object that frames_[depth - 1] is, as the reader names records; only
    // built for a message, so its cost does not grow with every level parsed.
    std::string RecordPath(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < depth; ++i) AppendStep(path, i, path.empty());
        return path;
    }

    // The field of record frames_[record - 1] that holds the current entry, with the list indexes below it.
    std::string FieldPath(std::size_t record) const {
        std::string field;
        for (std::size_t i = record == 0 ? 0 : record - 1; i < frames_.size(); ++i)
            AppendStep(field, i, true);
        return field;
    }

    std::string SyntaxPlace(std::size_t position, const std::string& lastToken,
                            const nlohmann::detail::exception& e) const;

    std::string file_;
    std::string_view text_;
    Json root_;
    std::vector<Frame> frames_;
    std::optional<DataError> fault_;
};

// "line L, column C". The parser counts the character it stopped on, which is often the line break after
// the fault ("tru\n" is reported on the next line, column 0), so the place given is the last character
// before any trailing whitespace. A number too large to hold is placed at its first digit.
std::string DocumentBuilder::SyntaxPlace(std::size_t position, const std::string& lastToken,
                                         const nlohmann::detail::exception& e) const {
    std::size_t stop = std::min<std::size_t>(position, text_.size());
    if (e.id == 406 && stop >= lastToken.size()) {
        stop = stop - lastToken.size() + 1;  // number overflow: the token read in full
    } else {
        while (stop > 1 && std::isspace(static_cast<unsigned char>(text_[stop - 1]))) --stop;
    }
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i + 1 < stop; ++i) {
        if (text_[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::size_t column = std::max<std::size_t>(1, stop - lineStart);
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Document Document::Parse(std::string_view text, std::string displayName) {
    DocumentBuilder builder(displayName, text);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        throw DataError(displayName, "not valid JSON: " + ParserMessage(e));
    }
    auto document = std::make_shared<Json>(builder.Take());
    if (!document->is_object()) {
        throw DataError(displayName, "expected a record (an object with fields) at the top level, got " +
                                         Describe(*document));
    }
    return Document(Reader::Root(std::move(document), std::move(displayName)));
}

Document Document::Load(const std::filesystem::path& file) {
    std::string name = file.string();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) throw DataError(name, "file not found");
    if (!std::filesystem::is_regular_file(file, error)) throw DataError(name, "not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(name, "cannot be opened for reading");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DataError(name, "cannot be read");
    return Parse(text, std::move(name));
}

}  // namespace data
