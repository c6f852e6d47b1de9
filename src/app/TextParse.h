#pragma once
// The small text parsing the command line, scripts and replays share; each reports failures
// in its own words, so these only say whether the text was good.
#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace app {

// The longest frame a headless run may step, alike for the command line and replays.
inline constexpr float MAX_FRAME_TIME = 0.25f;

// The whole text as a number, or nothing when any of it is not part of one.
template <typename T>
std::optional<T> ParseNumber(const std::string& text, int base = 10) {
    T v{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(text.data(), text.data() + text.size(), v);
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
