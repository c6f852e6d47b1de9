// The clip and screenshot of a run, and the share message.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "services/ScreenshotSharer.h"
#include "store/ScoreManager.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::ScreenshotSharer;
using Ombrel::SharedImageType;

// Plays short runs against fakes of the clip recorder, the screenshot and the share panel, and
// checks what the sharer makes of each run and hands on. A run begins with StartGame and is being
// recorded by the next frame; the death event leads, about half a second later, to the end of the
// clip and to the picture. PlayAndDie takes a test through that whole path, so that Share can
// follow with its files ready. The sharer is the one live instance and its fields are set
// directly, so a setting holds for the later runs of the same test.
class ScreenshotSharerTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Step();
    }
    ScreenshotSharer& Sharer() { return **ScreenshotSharer::Instance; }
    // Leaves the game in the state after a death. A test that plays a second run has to call
    // GameOver and let some time pass first.
    void PlayAndDie() {
        (**Ombrel::GameManager::Instance).StartGame();
        Step();
        Ombrel::PlayerController::PlayerDie->Invoke();
        // 0.6 seconds outlast the half second between the death and the end of the recording, so
        // the run's files are settled on return.
        StepSeconds(0.6f);
    }
};

TEST_F(ScreenshotSharerTest, ARunIsRecordedAndEndsHalfASecondAfterTheDeathWithAScreenshot) {
    (**Ombrel::GameManager::Instance).StartGame();
    Step();
    ASSERT_EQ(fakes.clipRecorder->setUps.size(), 1u);
    EXPECT_EQ(fakes.clipRecorder->setUps[0].width, 320);
    EXPECT_EQ(fakes.clipRecorder->setUps[0].fps, 15);
    EXPECT_EQ(fakes.clipRecorder->setUps[0].lengthSeconds, 3);
    EXPECT_TRUE(fakes.clipRecorder->recording);
    Ombrel::PlayerController::PlayerDie->Invoke();
    // Still recording at 0.45 seconds and stopped at 0.55: the two checks hold the delay between
    // these bounds.
    StepSeconds(0.45f);
    EXPECT_TRUE(fakes.clipRecorder->recording);
    StepSeconds(0.1f);
    EXPECT_FALSE(fakes.clipRecorder->recording);
    EXPECT_EQ(Sharer().RecordedClip(), "clip.gif");
    ASSERT_EQ(fakes.screenshot->captures.size(), 1u);
    EXPECT_EQ(fakes.screenshot->captures[0], "screenshot.png");
    // The capture is asked for by bare file name, while the sharer keeps the path with its folder,
    // which is what a share needs.
    EXPECT_EQ(Sharer().CapturedScreenshot(), "captures/screenshot.png");
}

TEST_F(ScreenshotSharerTest, TheFormatAndTheSwitchesDecideWhatIsMade) {
    struct Case {
        SharedImageType format;
        bool disable, premium;
        // What the run is expected to leave; the fields above are what is set before it.
        bool clip, png;
    };
    // With premium features on, PNG gives the picture alone and GIF the clip alone. The last two
    // rows ask for both, so that only the switch can be the reason why nothing is made.
    for (Case c : {Case{SharedImageType::PNG, false, true, false, true},
                   Case{SharedImageType::GIF, false, true, true, false},
                   Case{SharedImageType::Both, true, true, false, false},
                   Case{SharedImageType::Both, false, false, false, false}}) {
        Sharer().sharedImageFormat = c.format;
        Sharer().disableSharing = c.disable;
        Sharer().premiumFeaturesEnabled = c.premium;
        // The fakes count over the whole test, so each case compares with the counts taken just
        // before its own run.
        int starts = fakes.clipRecorder->starts;
        size_t captures = fakes.screenshot->captures.size();
        PlayAndDie();
        EXPECT_EQ(fakes.clipRecorder->starts > starts, c.clip)
            << static_cast<int>(c.format) << c.disable << c.premium;
        EXPECT_EQ(fakes.screenshot->captures.size() > captures, c.png)
            << static_cast<int>(c.format) << c.disable;
        (**Ombrel::GameManager::Instance).GameOver();
        StepSeconds(0.5f);
    }
}

TEST_F(ScreenshotSharerTest, AFailedCaptureLeavesNoStalePicture) {
    PlayAndDie();
    // The first run has to leave a picture, or the empty path after the second would prove
    // nothing.
    EXPECT_FALSE(Sharer().CapturedScreenshot().empty());
    (**Ombrel::GameManager::Instance).GameOver();
    StepSeconds(0.5f);
    fakes.screenshot->captureSucceeds = false;
    PlayAndDie();
    EXPECT_EQ(Sharer().CapturedScreenshot(), "");
}

TEST_F(ScreenshotSharerTest, TheShareMessageFillsInTheScoreAndTheAppName) {
    Sharer().appName = "My Game";
    // The hashtag is the app name without its space: "My Game" becomes #MyGame, while the sentence
    // keeps the name as it is.
    EXPECT_EQ(Sharer().ShareMessage(57), "Awesome! I've just scored 57 in My Game! #MyGame");
}

TEST_F(ScreenshotSharerTest, SharingHandsTheMessageAndBothFilesToTheSharePanel) {
    PlayAndDie();
    (**Ombrel::ScoreManager::Instance).AddScore(12);
    Sharer().Share();
    ASSERT_EQ(fakes.sharePanel->shares.size(), 1u);
    EXPECT_EQ(fakes.sharePanel->shares[0].text, "Awesome! I've just scored 12 in Ombrel! #Ombrel");
    // The order counts in this comparison: the picture first, then the clip.
    EXPECT_EQ(fakes.sharePanel->shares[0].filePaths,
              (std::vector<std::string>{"captures/screenshot.png", "clip.gif"}));
    Sharer().disableSharing = true;
    Sharer().Share();
    // Still the one share from before: with sharing disabled the panel is not opened, though both
    // files exist.
    EXPECT_EQ(fakes.sharePanel->shares.size(), 1u);
}

TEST_F(ScreenshotSharerTest, ARecorderStoppedBeforeItStartedGivesNoClip) {
    // A death without a recording (sharing switched off at the start) stops nothing it made.
    Sharer().sharedImageFormat = SharedImageType::PNG;
    PlayAndDie();
    // The PNG format starts no recorder, so the death has no clip to give a path for.
    EXPECT_EQ(Sharer().RecordedClip(), "");
}

}  // namespace

namespace {

TEST_F(ScreenshotSharerTest, AShareWhileTheClipIsBeingWrittenWaitsForItOnce) {
    PlayAndDie();
    fakes.clipRecorder->pending = true;
    Sharer().Share();
    // The second request arrives while the first is waiting. It must not queue another share, so
    // one is expected once the clip is written.
    Sharer().Share();
    Step(10);
    EXPECT_TRUE(fakes.sharePanel->shares.empty());
    fakes.clipRecorder->pending = false;
    Step();
    ASSERT_EQ(fakes.sharePanel->shares.size(), 1u);
    EXPECT_EQ(fakes.sharePanel->shares[0].filePaths.size(), 2u) << "with the clip";
}

// The picture's file is written after the capture: a share waits for it, and leaves out a
// picture whose file could not be written.
TEST_F(ScreenshotSharerTest, AShareWaitsForThePictureBeingWrittenAndLeavesOutOneThatFailed) {
    Sharer().sharedImageFormat = SharedImageType::PNG;
    PlayAndDie();
    fakes.screenshot->pending = true;
    Sharer().Share();
    Step(10);
    EXPECT_TRUE(fakes.sharePanel->shares.empty());
    fakes.screenshot->pending = false;
    // The waiting share goes out on a frame, not at the moment the file is ready.
    Step();
    ASSERT_EQ(fakes.sharePanel->shares.size(), 1u);
    EXPECT_EQ(fakes.sharePanel->shares[0].filePaths, (std::vector<std::string>{"captures/screenshot.png"}));
    fakes.screenshot->failed = true;
    Sharer().Share();
    // No frame passes here: a failed picture is nothing to wait for, so the message goes out at
    // once without files.
    ASSERT_EQ(fakes.sharePanel->shares.size(), 2u);
    EXPECT_TRUE(fakes.sharePanel->shares[1].filePaths.empty());
}

}  // namespace
