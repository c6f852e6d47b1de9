#pragma once
// The app store's rating prompt.

namespace platform {

class StoreReview {
public:
    virtual ~StoreReview() = default;

    // True when the store allows a rating prompt now (stores limit how often one may appear).
    virtual bool CanRequestReview() const = 0;
    // Asks the store to show its rating prompt; the store may still decide not to.
    virtual void RequestReview() = 0;
};

}  // namespace platform
