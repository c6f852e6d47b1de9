/*
 * Keeps open dialogs in a vector whose last element is the top one, the only one that Step and
 * Choose touch, so a covered dialog's clock stands still.
 */
#include "platform/desktop/DialogStack.h"

#include <algorithm>

namespace platform {

bool Dialog::Available(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
    return countdown <= 0 || index >= lockedButtons;
}

void DialogStack::Push(Dialog dialog) {
    dialogs_.push_back(std::move(dialog));
}

void DialogStack::Step(float dt) {
    // Written as !(dt > 0) so that a NaN is turned away together with zero and negative times.
    if (dialogs_.empty() || !(dt > 0)) return;
    Dialog& top = dialogs_.back();
    top.countdown = std::max(0.0f, top.countdown - dt);
}

bool DialogStack::Choose(int index) {
    if (dialogs_.empty() || !dialogs_.back().Available(index)) return false;
    Dialog closed = std::move(dialogs_.back());
    dialogs_.pop_back();
    if (closed.onClosed) closed.onClosed(index, closed.countdown);
    return true;
}

int DialogStack::Count(const std::string& kind) const {
    return static_cast<int>(
        std::count_if(dialogs_.begin(), dialogs_.end(), [&](const Dialog& d) { return d.kind == kind; }));
}

}  // namespace platform
