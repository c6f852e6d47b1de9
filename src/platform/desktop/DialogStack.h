#pragma once
// The desktop's dialogs drawn by the game's own UI over everything else: alerts, advertisements,
// the rating request, the leaderboard table, notices. Only the top one takes input; the host steps
// the stack with the frame time and the frontend draws it and routes presses to it.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Dialog {
    std::string kind;  // what it is, for its look: "alert", "interstitial", "rewarded", "rating",
                       // "leaderboard", "notice"
    std::string title;
    std::string message;
    std::vector<std::string> rows;     // a table's lines (the leaderboard), top first
    std::vector<std::string> buttons;  // left to right
    // Seconds left on the dialog's clock (an advertisement's running time); 0 when it has none.
    float countdown = 0;
    float duration = 0;  // what the clock started from
    // While the clock runs only the buttons from this index on may be chosen (an interstitial's
    // close button appears at the end; a rewarded advertisement's skip works at once).
    int lockedButtons = 0;
    // Told once which button closed it and how much of the clock was left.
    std::function<void(int button, float countdownLeft)> onClosed;

    // Whether button index may be chosen now.
    bool Available(int index) const;
};

class DialogStack {
public:
    // Opens a dialog on top of the others.
    void Push(Dialog dialog);
    // The dialog that takes input, or nullptr.
    const Dialog* Top() const { return dialogs_.empty() ? nullptr : &dialogs_.back(); }
    bool Empty() const { return dialogs_.empty(); }
    size_t Size() const { return dialogs_.size(); }
    // Runs the top dialog's clock on by dt seconds (never below zero).
    void Step(float dt);
    // Closes the top dialog with button index; false when there is no such button or it is not
    // available yet. The dialog is gone before its callback runs, so the callback may open another.
    bool Choose(int index);
    // How many dialogs of a kind are open.
    int Count(const std::string& kind) const;

private:
    std::vector<Dialog> dialogs_;
};

}  // namespace platform
