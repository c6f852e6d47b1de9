#pragma once
// Counters that roll: when the number in a counter's text changes, the picture runs the drawn
// number up (or down) to the new one over the text's countUpSeconds instead of jumping. Only what
// is drawn rolls: the text, and the stored value behind it, hold the true number all along. The
// number is the text's last run of digits; what stands around it is drawn as it is, and leading
// zeros keep their width ("006").
#include <array>
#include <string>

#include "engine/Handle.h"
#include "engine/Ui.h"

namespace frontend {

class CountUp {
public:
    static constexpr size_t MOST = 16;  // counters followed at once; the longest unseen goes first

    // What to draw for `text` at time now (seconds): its own text, or the number on its way.
    const std::string& Drawn(const engine::Text& text, double now);

private:
    struct Counter {
        engine::Ref<engine::Text> text;
        std::string last;  // the text as last seen
        long long from = 0, to = 0;
        double start = -1e9;
        double seenAt = -1e9;
    };
    Counter& Find(const engine::Text& text, double now, bool& fresh);

    std::array<Counter, MOST> counters_{};
    std::string drawn_;
};

}  // namespace frontend
