/*
 * Turns alert and rating requests into dialogs pushed on the runtime's shared stack. The calls
 * return at once, and the answer arrives later through onClosed, when the stack's Choose closes
 * the dialog.
 */
#include "platform/desktop/DialogServices.h"

namespace platform {

void DialogAlert::ShowAlert(const std::string& title, const std::string& message,
                            const std::string& firstButton, const std::string& secondButton,
                            AlertCallback onClosed) {
    Dialog d;
    d.kind = "alert";
    d.title = title;
    d.message = message;
    d.buttons = {firstButton, secondButton};
    d.onClosed = [cb = std::move(onClosed)](int button, float) {
        if (cb) cb(button);
    };
    runtime_->dialogs.Push(std::move(d));
}

bool RatingDialog::CanRequestReview() const {
    return runtime_->dialogs.Count("rating") == 0;
}

void RatingDialog::RequestReview() {
    if (!CanRequestReview()) return;
    Dialog d;
    d.kind = "rating";
    const RatingDialogOptions& words = runtime_->options.rating;
    d.title = words.title;
    d.message = words.message;
    d.buttons = {words.rateButton, words.laterButton};
    // The dialog is stored inside the runtime, so a shared pointer here would make the runtime
    // keep itself alive for as long as the prompt stays open.
    std::weak_ptr<DesktopRuntime> weak = runtime_;
    d.onClosed = [weak](int button, float) {
        auto runtime = weak.lock();
        if (runtime && button == 0) runtime->Notice("Thank you!", "Your rating keeps the branches growing.");
    };
    runtime_->dialogs.Push(std::move(d));
}

}  // namespace platform
