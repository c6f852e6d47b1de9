#pragma once
// A checked cursor over one record (a JSON object) of a data file. Every read names a field, checks
// its type and range and returns a plain value; a bad value throws a DataError naming the file, the
// record path and the field. The reader remembers every field it was asked about, so Finish() can
// reject the fields nobody reads: a misspelt optional field must not quietly fall back to its default.
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Values.h"

namespace data {

// No upper bound on the number of entries of a list.
inline constexpr std::size_t NO_LIMIT = std::numeric_limits<std::size_t>::max();

class Reader {
public:
    // An integer (a JSON integer, or a number with no fraction) in min..max; required.
    int Int(std::string_view name, int min, int max) const;
    // The same, or fallback when the field is absent.
    int Int(std::string_view name, int min, int max, int fallback) const;
    // A finite number (integers accepted) in min..max; required.
    float Float(std::string_view name, float min, float max) const;
    // The same, or fallback when the field is absent.
    float Float(std::string_view name, float min, float max, float fallback) const;
    // A chance in 0..1; required.
    float Probability(std::string_view name) const;
    // The same, or fallback when the field is absent.
    float Probability(std::string_view name, float fallback) const;
    // true or false (not 0 or 1); required.
    bool Bool(std::string_view name) const;
    // The same, or fallback when the field is absent.
    bool Bool(std::string_view name, bool fallback) const;
    // Any string, empty included; required.
    std::string String(std::string_view name) const;
    // The same, or fallback when the field is absent.
    std::string String(std::string_view name, std::string_view fallback) const;
    // A string with at least one character; required.
    std::string NonEmptyString(std::string_view name) const;
    // A string equal to one of allowed; required.
    std::string OneOf(std::string_view name, std::initializer_list<std::string_view> allowed) const;
    // The same, or fallback when the field is absent.
    std::string OneOf(std::string_view name, std::initializer_list<std::string_view> allowed,
                      std::string_view fallback) const;
    // [r, g, b] or [r, g, b, a] with each in 0..1, or "#RRGGBB" / "#RRGGBBAA"; required.
    Rgba Color(std::string_view name) const;
    // The same, or fallback when the field is absent.
    Rgba Color(std::string_view name, Rgba fallback) const;
    // [x, y, z], three finite numbers; required.
    Vec3f Vec3(std::string_view name) const;
    // The same, or fallback when the field is absent.
    Vec3f Vec3(std::string_view name, Vec3f fallback) const;

    // A list of minCount..maxCount integers, each in min..max; required.
    std::vector<int> IntList(std::string_view name, int min, int max, std::size_t minCount = 0,
                             std::size_t maxCount = NO_LIMIT) const;
    // A list of minCount..maxCount finite numbers, each in min..max; required.
    std::vector<float> FloatList(std::string_view name, float min, float max, std::size_t minCount = 0,
                                 std::size_t maxCount = NO_LIMIT) const;
    // A list of minCount..maxCount names; a name is never empty. Required.
    std::vector<std::string> StringList(std::string_view name, std::size_t minCount = 0,
                                        std::size_t maxCount = NO_LIMIT) const;
    // A list of minCount..maxCount colours, each written as Color() accepts; required.
    std::vector<Rgba> ColorList(std::string_view name, std::size_t minCount = 0,
                                std::size_t maxCount = NO_LIMIT) const;

    // The nested record under name; required. Its path is "<this path>.<name>".
    Reader Object(std::string_view name) const;
    // The list of records under name, minCount..maxCount of them; required. Entry i has the path
    // "<name>[i]", followed by "(<its name>)" when the record has a string field "name".
    std::vector<Reader> Records(std::string_view name, std::size_t minCount = 0,
                                std::size_t maxCount = NO_LIMIT) const;

    // Whether the field is present (null counts as present). Asking makes the field a known one.
    bool Has(std::string_view name) const;
    // Throws the DataError for a check across fields, worded like every other: Fail("playerColorIndex",
    // "index 7 is outside playerColor (4 entries)").
    [[noreturn]] void Fail(std::string_view field, std::string_view detail) const;
    // Throws naming the first field of this record, or of any record read from it, that no read asked about.
    void Finish() const;

    // The display name of the file the record comes from.
    const std::string& File() const;
    // The record path inside the file, empty for the top level.
    const std::string& Path() const;

private:
    friend class Document;
    struct State;

    explicit Reader(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // The top level of a parsed document, which must be an object.
    static Reader Root(std::shared_ptr<const nlohmann::json> document, std::string file);
    // The field if present, after noting it as known; null when absent.
    const nlohmann::json* Find(std::string_view name) const;
    // The field, or a DataError saying it is missing.
    const nlohmann::json& Need(std::string_view name) const;
    // The list under name, checked to be a list of minCount..maxCount entries ("entries" says of what).
    const nlohmann::json& NeedList(std::string_view name, std::size_t minCount, std::size_t maxCount,
                                   const std::string& entries) const;
    // The reader of the object value under the given child path, registered for Finish().
    Reader Child(const nlohmann::json& node, std::string path) const;

    std::shared_ptr<State> state_;  // shared by copies, so every copy sees the same known fields
};

}  // namespace data
