#pragma once
// Records rating prompts. The store allows none until the test says so.
#include "platform/StoreReview.h"

namespace platform {

class FakeStoreReview : public StoreReview {
public:
    // Set by the test.
    bool canRequest = false;
    // What the game did.
    int reviewRequests = 0;

    bool CanRequestReview() const override { return canRequest; }
    void RequestReview() override { ++reviewRequests; }
};

}  // namespace platform
