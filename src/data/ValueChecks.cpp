/*
 * Turns single JSON values into integers, floats and colours, and words the messages for values
 * that do not fit. The conversions return an empty optional for a misfit, which leaves the caller
 * to add the field or entry name to the error. Floats go through one finite-number check, and list
 * colours reuse it for their channels, while hex colours are decoded from text. Describe()
 * supplies the "got" half of a message, the range and count texts the "expected" half.
 */
#include "data/ValueChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "data/Reader.h"

namespace data {

namespace {

// Longest rendering of a value quoted in a message; longer lists and strings are summarised.
constexpr std::size_t MAX_QUOTE = 40;

// The stream's default six significant digits keep bounds short: 0.1f, widened to double, still
// prints as "0.1", where std::to_string would give "0.100000".
std::string NumberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The value as a finite number (integers included).
std::optional<double> AsNumber(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Rgba> HexColor(const std::string& text) {
    // The two lengths leave an even number of digits after the '#', so text[i + 1] stays inside
    // the string and at most four channels are filled.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "#FF8000" gives 255, 128 and 0, so about 1, 0.502 and 0; alpha keeps its initial 1.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Rgba> ListColor(const nlohmann::json& value) {
    if (value.size() != 3 && value.size() != 4) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::optional<float> c = AsFloat(value[i]);
        if (!c || *c < 0 || *c > 1) return std::nullopt;
        channels[i] = *c;
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "a record";
        case nlohmann::json::value_t::array: {
            // Only a short list of plain values is quoted: measuring a long or nested one by writing
            // it out would cost as much as the list, and recurse as deep as it nests.
            const bool plain = std::none_of(value.begin(), value.end(),
                                            [](const nlohmann::json& e) { return e.is_structured(); });
            // An array of more than 40 entries could not fit in 40 characters anyway, so this
            // skips only dumps that would be thrown away.
            if (!plain || value.size() > MAX_QUOTE)
                return "a list of " + std::to_string(value.size()) + " entries";
            std::string text = value.dump();
            if (text.size() <= MAX_QUOTE) return text;
            return "a list of " + std::to_string(value.size()) + " entries";
        }
        case nlohmann::json::value_t::string: {
            std::string text = value.dump();
            if (text.size() <= MAX_QUOTE) return text;
            // The dump includes the quotes and escapes, and these count towards the limit. The cut
            // loses the closing quote, so one is put back after the dots.
            return text.substr(0, MAX_QUOTE) + "...\"";
        }
        case nlohmann::json::value_t::number_float:
            // dump() writes a non-finite number as "null", which would mislead the reader of the
            // message.
            if (!std::isfinite(value.get<double>())) return "a number too large to hold";
            return value.dump();
        default:
            return value.dump();
    }
}

std::optional<long long> AsInteger(const nlohmann::json& value) {
    // Unsigned values are tested first because is_number_integer() is true for them too, and one
    // above the long long maximum would change its value in that branch.
    if (value.is_number_unsigned()) {
        auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(v);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        // 3.0 is an integer a designer may well write; 3.5 is not. The bounds keep the cast defined.
        double v = value.get<double>();
        // 9.0e18 lies just below the long long limit of about 9.22e18.
        if (!std::isfinite(v) || std::trunc(v) != v || std::fabs(v) > 9.0e18) return std::nullopt;
        return static_cast<long long>(v);
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const nlohmann::json& value) {
    std::optional<double> v = AsNumber(value);
    // The bound keeps the narrowing defined.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<Rgba> AsColor(const nlohmann::json& value) {
    if (value.is_string()) return HexColor(value.get<std::string>());
    if (value.is_array()) return ListColor(value);
    return std::nullopt;
}

// The extreme int values stand for "no bound", so 1 with the int maximum reads "an integer of at
// least 1".
std::string IntRangeText(int min, int max) {
    bool noMin = min == std::numeric_limits<int>::min();
    bool noMax = max == std::numeric_limits<int>::max();
    if (noMin && noMax) return "an integer";
    if (noMax) return "an integer of at least " + std::to_string(min);
    if (noMin) return "an integer of at most " + std::to_string(max);
    return "an integer in " + std::to_string(min) + ".." + std::to_string(max);
}

std::string FloatRangeText(float min, float max) {
    // Comparing with <= and >= makes infinite bounds count as no bound too.
    bool noMin = min <= std::numeric_limits<float>::lowest();
    bool noMax = max >= std::numeric_limits<float>::max();
    if (noMin && noMax) return "a number";
    if (noMax) return "a number of at least " + NumberText(min);
    if (noMin) return "a number of at most " + NumberText(max);
    return "a number in " + NumberText(min) + ".." + NumberText(max);
}

std::string CountText(std::size_t minCount, std::size_t maxCount) {
    auto entries = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); };
    // Equal bounds come first, so 0..0 reads "0 entries" and not "at most 0 entries".
    if (minCount == maxCount) return entries(minCount);
    if (maxCount == NO_LIMIT) return minCount == 0 ? "" : "at least " + entries(minCount);
    if (minCount == 0) return "at most " + entries(maxCount);
    return std::to_string(minCount) + " to " + entries(maxCount);
}

}  // namespace data
