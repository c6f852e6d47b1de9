#pragma once
// The desktop's alert, rating request and application: in-game dialogs on the shared stack, so
// they work full-screen and look the same on every system.
#include <atomic>
#include <memory>

#include "platform/Alert.h"
#include "platform/Application.h"
#include "platform/StoreReview.h"
#include "platform/desktop/DesktopRuntime.h"

namespace platform {

class DialogAlert : public Alert {
public:
    explicit DialogAlert(std::shared_ptr<DesktopRuntime> runtime) : runtime_(std::move(runtime)) {}
    void ShowAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                   const std::string& secondButton, AlertCallback onClosed) override;

private:
    std::shared_ptr<DesktopRuntime> runtime_;
};

// The rating prompt: asks whether the player enjoys the game. There is no store on the desktop, so
// a "rate" answer thanks the player; the game's own rules decide when it is asked. The prompt is
// never stacked on itself.
class RatingDialog : public StoreReview {
public:
    explicit RatingDialog(std::shared_ptr<DesktopRuntime> runtime) : runtime_(std::move(runtime)) {}
    bool CanRequestReview() const override;
    void RequestReview() override;

private:
    std::shared_ptr<DesktopRuntime> runtime_;
};

class DesktopApplication : public Application {
public:
    void Quit() override { quit_ = true; }
    bool IsQuitRequested() const override { return quit_; }
    RuntimePlatform Platform() const override { return RuntimePlatform::Desktop; }

private:
    std::atomic<bool> quit_{false};
};

}  // namespace platform
