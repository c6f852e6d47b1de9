#pragma once
// The checks on one JSON value that the reader's typed reads share, and the words its messages use.
// Internal to the loader.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Values.h"

namespace data {

// A short, readable rendering of a value for "got ..." ("-3", "\"fast\"", "a list of 12 entries").
std::string Describe(const nlohmann::json& value);
// The value as an integer when it is one (a JSON integer, or a finite number with no fraction).
std::optional<long long> AsInteger(const nlohmann::json& value);
// The value as a float: a finite number (integers included) that a float can hold.
std::optional<float> AsFloat(const nlohmann::json& value);
// The value as a colour: [r, g, b], [r, g, b, a] with each in 0..1, or "#RRGGBB" / "#RRGGBBAA".
std::optional<Rgba> AsColor(const nlohmann::json& value);
// "an integer in 0..100", "an integer of at least 1", "an integer" for the given bounds.
std::string IntRangeText(int min, int max);
// "a number in 0..100", "a number of at least 0.5", "a number" for the given bounds.
std::string FloatRangeText(float min, float max);
// "4 entries", "1 to 8 entries", "at least 50 entries", "at most 3 entries", "" when any count will do.
std::string CountText(std::size_t minCount, std::size_t maxCount);
// How a colour may be written, for messages.
inline constexpr const char* COLOR_FORMS =
    "a colour: [r, g, b] or [r, g, b, a] with each in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\"";

}  // namespace data
