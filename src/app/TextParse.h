#pragma once
// The small text parsing the command line, scripts and replays share; each reports failures
// in its own words, so these only say whether the text was good.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace app {

// The longest frame a headless run may step, alike for the command line and replays.
inline constexpr float MAX_FRAME_TIME = 0.25f;

// The browser toolchain's library has no float from_chars: strtof, refusing what from_chars refuses
// (white space or a '+' in front, hexadecimal digits after "0x") and reading in the C locale, as
// a program that never sets a locale does.
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& v) {
#if defined(__EMSCRIPTEN__)
    std::string text(first, last);
    bool refused = text.empty() || text[0] == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos;
    if (refused) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - text.c_str()), std::errc::result_out_of_range};
    v = parsed;
    return {first + (end - text.c_str()), std::errc{}};
#else
    return std::from_chars(first, last, v);
#endif
}

// The whole text as a number, or nothing when any of it is not part of one.
template <typename T>
std::optional<T> ParseNumber(const std::string& text, int base = 10) {
    T v{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        static_assert(std::is_same_v<T, float>, "the game reads its fractional numbers as float");
        r = FloatFromChars(text.data(), text.data() + text.size(), v);
    } else {
        r = std::from_chars(text.data(), text.data() + text.size(), v, base);
    }
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// True for a frame time a run can step with: (0, MAX_FRAME_TIME].
inline bool IsFrameTime(float seconds) {
    return seconds > 0 && seconds <= MAX_FRAME_TIME;
}

// The words of a line, split at white space.
inline std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string s; in >> s;) words.push_back(s);
    return words;
}

}  // namespace app
