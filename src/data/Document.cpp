#include "data/Document.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataError.h"
#include "data/ValueChecks.h"

namespace data {

namespace {

using Json = nlohmann::json;

// The parser keeps the last of two equal keys without a word; a field pasted twice with different
// values is a designer's mistake, so the parse stops on it instead. This follows the parser's
// events to know the record path of each key.
class RepeatedFieldGuard {
public:
    explicit RepeatedFieldGuard(std::string file) : file_(std::move(file)) {}

    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                Open(false);
                break;
            case Json::parse_event_t::array_start:
                Open(true);
                break;
            case Json::parse_event_t::key:
                Key(parsed.get<std::string>());
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                frames_.pop_back();
                EndValue();
                break;
            case Json::parse_event_t::value:
                EndValue();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool isList = false;
        std::string path;            // record path of this object or list
        std::set<std::string> keys;  // the keys seen so far, for an object
        std::string lastKey;         // the key whose value is being parsed, for an object
        std::size_t count = 0;       // entries finished so far, for a list
    };

    void Open(bool isList) {
        Frame frame;
        frame.isList = isList;
        if (!frames_.empty()) {
            const Frame& parent = frames_.back();
            if (parent.isList) {
                frame.path = parent.path + "[" + std::to_string(parent.count) + "]";
            } else {
                frame.path = parent.path.empty() ? parent.lastKey : parent.path + "." + parent.lastKey;
            }
        }
        frames_.push_back(std::move(frame));
    }

    void Key(const std::string& key) {
        Frame& frame = frames_.back();
        if (!frame.keys.insert(key).second) {
            throw DataError(file_, frame.path, key, "appears twice in the same record; keep one");
        }
        frame.lastKey = key;
    }

    void EndValue() {
        if (!frames_.empty() && frames_.back().isList) ++frames_.back().count;
    }

    std::string file_;
    std::vector<Frame> frames_;
};

// The parser's message without its "[json.exception.parse_error.101] " prefix.
std::string ParserMessage(const Json::exception& e) {
    std::string text = e.what();
    std::size_t end = text.find("] ");
    return text.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? text.substr(end + 2) : text;
}

// "line L, column C: <what is wrong>". The parser counts the character it stopped on, which is often the
// line break after the fault ("tru\n" is reported on the next line, column 0), so the place given is the
// last character before any trailing whitespace.
std::string SyntaxMessage(const Json::parse_error& e, std::string_view text) {
    std::string what = ParserMessage(e);
    std::size_t detail = what.find(": ");
    what = detail == std::string::npos ? what : what.substr(detail + 2);
    std::size_t stop = std::min<std::size_t>(e.byte, text.size());
    while (stop > 1 && std::isspace(static_cast<unsigned char>(text[stop - 1]))) --stop;
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i + 1 < stop; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::size_t column = std::max<std::size_t>(1, stop - lineStart);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

}  // namespace

Document Document::Parse(std::string_view text, std::string displayName) {
    auto document = std::make_shared<Json>();
    try {
        RepeatedFieldGuard guard(displayName);
        *document = Json::parse(text.begin(), text.end(), std::ref(guard));
    } catch (const Json::parse_error& e) {
        throw DataError(displayName, "not valid JSON at " + SyntaxMessage(e, text));
    } catch (const Json::exception& e) {
        throw DataError(displayName, "not valid JSON: " + ParserMessage(e));
    }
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
