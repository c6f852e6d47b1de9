// The notice that progress cannot be saved: shown while the store cannot write, the store tried again
// every few seconds and when the game goes to the background, gone once a try succeeds.
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace {

class SaveNoticeTest : public support::GameFixture {
protected:
    bool NoticeShown() const {
        engine::GameObject* notice = Find("StoreNotice");
        return notice != nullptr;  // Find sees active objects only
    }
};

TEST_F(SaveNoticeTest, ShownWhileTheStoreCannotWriteAndRetriedUntilItCan) {
    Step(2);
    EXPECT_FALSE(NoticeShown());
    fakes.settings->saveProblem =
        "settings file 'settings.db': cannot store 'OMBREL_COINS': database or disk is full";
    Step(1);
    EXPECT_TRUE(NoticeShown());
    const int saves = fakes.settings->SaveCount();
    StepSeconds(tuning.saveNotice.retrySeconds + 0.1f);
    EXPECT_EQ(fakes.settings->SaveCount(), saves + 1);
    world().SendApplicationPause(true);
    EXPECT_EQ(fakes.settings->SaveCount(), saves + 2);
    world().SendApplicationPause(false);
    fakes.settings->saveProblem.clear();  // the next try went in
    Step(1);
    EXPECT_FALSE(NoticeShown());
    StepSeconds(tuning.saveNotice.retrySeconds * 2);
    EXPECT_EQ(fakes.settings->SaveCount(), saves + 2) << "no tries while saving works";
}

}  // namespace
