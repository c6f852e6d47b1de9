#include "frontend/CountUp.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr size_t MOST_DIGITS = 15;  // longer numbers jump: they would not fit a long long

struct Number {
    size_t begin = 0, end = 0;  // the digits' place in the text
    long long value = 0;
    bool found = false;
};

Number LastNumber(const std::string& s) {
    Number n;
    size_t end = s.find_last_of("0123456789");
    if (end == std::string::npos) return n;
    size_t begin = end;
    while (begin > 0 && s[begin - 1] >= '0' && s[begin - 1] <= '9') --begin;
    if (end + 1 - begin > MOST_DIGITS) return n;
    n.begin = begin;
    n.end = end + 1;
    for (size_t i = begin; i < n.end; ++i) n.value = n.value * 10 + (s[i] - '0');
    n.found = true;
    return n;
}

// The same text but for its number: only then is the change a count.
bool SameFrame(const std::string& a, const Number& na, const std::string& b, const Number& nb) {
    return a.compare(0, na.begin, b, 0, nb.begin) == 0 &&
           a.compare(na.end, std::string::npos, b, nb.end) == 0;
}

}  // namespace

CountUp::Counter& CountUp::Find(const engine::Text& text, double now, bool& fresh) {
    Counter* free = nullptr;
    for (Counter& c : counters_) {
        engine::Text* t = c.text.Get();
        if (t == &text) {
            fresh = false;
            return c;
        }
        if (!t && !free) free = &c;
    }
    if (!free)
        free = &*std::min_element(counters_.begin(), counters_.end(),
                                  [](const Counter& a, const Counter& b) { return a.seenAt < b.seenAt; });
    *free = Counter{};
    free->text = const_cast<engine::Text*>(&text);
    free->last = text.text;
    free->seenAt = now;
    fresh = true;
    return *free;
}

const std::string& CountUp::Drawn(const engine::Text& text, double now) {
    drawn_ = text.text;
    if (!(text.countUpSeconds > 0)) return drawn_;
    bool fresh = false;
    Counter& c = Find(text, now, fresh);
    c.seenAt = now;
    const double length = text.countUpSeconds;
    // A clock that went back (a fresh run's) ends any roll.
    double t = now < c.start ? length : now - c.start;
    Number nowNumber = LastNumber(text.text);
    if (!fresh && text.text != c.last) {
        Number before = LastNumber(c.last);
        if (nowNumber.found && before.found && SameFrame(c.last, before, text.text, nowNumber)) {
            // From where the picture is now, so a change in mid-roll carries on smoothly.
            long long shown = c.to;
            if (t < length) {
                float k = static_cast<float>(t / length);
                shown = c.from + std::llround(static_cast<double>(c.to - c.from) * (1 - (1 - k) * (1 - k)));
            } else {
                shown = before.value;
            }
            c.from = shown;
            c.to = nowNumber.value;
            c.start = now;
            t = 0;
        } else {
            c.start = -1e9;
            t = length;
        }
        c.last = text.text;
    }
    if (t >= length || !nowNumber.found) return drawn_;
    // Fast at first, settling onto the new value (ease out).
    float k = static_cast<float>(t / length);
    long long v = c.from + std::llround(static_cast<double>(c.to - c.from) * (1 - (1 - k) * (1 - k)));
    std::string digits = std::to_string(v < 0 ? -v : v);
    size_t width = nowNumber.end - nowNumber.begin;
    if (width > 1 && text.text[nowNumber.begin] == '0' && digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    drawn_.replace(nowNumber.begin, width, digits);
    return drawn_;
}

}  // namespace frontend
