// The list reads of Reader: the list itself is checked first (type, then count), then each entry,
// and an entry's fault names it as "<field>[i]".
#include "data/Reader.h"

#include <nlohmann/json.hpp>

#include "data/ValueChecks.h"

namespace data {

namespace {

// The index counts from zero, so the third entry of "lanes" is reported as "lanes[2]".
std::string EntryName(std::string_view name, std::size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

}  // namespace

// Fail() does not return, so a list that comes back has passed both checks and callers can index
// it at once. The result refers to the parsed JSON and is not a copy.
const nlohmann::json& Reader::NeedList(std::string_view name, std::size_t minCount, std::size_t maxCount,
                                       const std::string& entries) const {
    const nlohmann::json& list = Need(name);
    std::string count = CountText(minCount, maxCount);
    if (!list.is_array()) {
        std::string what =
            count.empty() ? "a list of " + entries : "a list of " + entries + " (" + count + ")";
        Fail(name, "expected " + what + ", got " + Describe(list));
    }
    // CountText() gives an empty text only for 0..NO_LIMIT, and with those bounds neither
    // comparison can hold, so the message always has a count to show. With 1..8 and nine entries
    // it reads "expected 1 to 8 entries, got 9".
    if (list.size() < minCount || list.size() > maxCount) {
        Fail(name, "expected " + count + ", got " + std::to_string(list.size()));
    }
    return list;
}

std::vector<int> Reader::IntList(std::string_view name, int min, int max, std::size_t minCount,
                                 std::size_t maxCount) const {
    std::string expected = IntRangeText(min, max);
    const nlohmann::json& list = NeedList(name, minCount, maxCount, "integers");
    std::vector<int> values;
    values.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::optional<long long> v = AsInteger(list[i]);
        // The range is checked on the long long, before the cast: 3000000000 is rejected here
        // instead of being changed by the narrowing to int.
        if (!v || *v < min || *v > max)
            Fail(EntryName(name, i), "expected " + expected + ", got " + Describe(list[i]));
        values.push_back(static_cast<int>(*v));
    }
    return values;
}

std::vector<float> Reader::FloatList(std::string_view name, float min, float max, std::size_t minCount,
                                     std::size_t maxCount) const {
    std::string expected = FloatRangeText(min, max);
    const nlohmann::json& list = NeedList(name, minCount, maxCount, "numbers");
    std::vector<float> values;
    values.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::optional<float> v = AsFloat(list[i]);
        // The bounds are compared after rounding to float, so 1.00000001 becomes 1 and passes a
        // maximum of 1. AsFloat() has already turned away NaN, which would slip through both
        // comparisons.
        if (!v || *v < min || *v > max)
            Fail(EntryName(name, i), "expected " + expected + ", got " + Describe(list[i]));
        values.push_back(*v);
    }
    return values;
}

std::vector<std::string> Reader::StringList(std::string_view name, std::size_t minCount,
                                            std::size_t maxCount) const {
    const nlohmann::json& list = NeedList(name, minCount, maxCount, "names");
    std::vector<std::string> values;
    values.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        // The type test must come first, because get_ref throws the JSON library's own exception
        // on a value that is not a string, and the message would lose the entry's name.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            Fail(EntryName(name, i), "expected a non-empty string, got " + Describe(entry));
        }
        values.push_back(entry.get<std::string>());
    }
    return values;
}

std::vector<Rgba> Reader::ColorList(std::string_view name, std::size_t minCount, std::size_t maxCount) const {
    const nlohmann::json& list = NeedList(name, minCount, maxCount, "colours");
    std::vector<Rgba> values;
    values.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::optional<Rgba> color = AsColor(list[i]);
        // AsColor() has checked the channel ranges already. A fault names the entry, not the
        // channel.
        if (!color)
            Fail(EntryName(name, i), std::string("expected ") + COLOR_FORMS + ", got " + Describe(list[i]));
        values.push_back(*color);
    }
    return values;
}

}  // namespace data
