// The clip recorder (GIF encoding, the ring of frames, the worker, faults), the GPU capture that
// feeds it, and the services' overlay taking presses away from the game.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "engine/Time.h"
#include "frontend/GifClipRecorder.h"
#include "frontend/GifEncoder.h"
#include "frontend/ServiceOverlay.h"
#include "platform/desktop/DialogServices.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;
using namespace frontend;

// What a GIF file says once it is read back. All fields stay zero when the file cannot be opened
// or read, so a missing clip shows up as failed expectations on its size and frame count.
struct Decoded {
    int width = 0, height = 0, frames = 0, totalDelay = 0;
    std::array<uint8_t, 3> topLeft{};
};

// Reads the whole file with giflib, independently of the encoder under test, and sums up its
// canvas size, frame count, playing time and first pixel.
Decoded Decode(const fs::path& file) {
    Decoded d;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) return d;
    if (DGifSlurp(gif) == GIF_OK) {
        d.width = gif->SWidth;
        d.height = gif->SHeight;
        d.frames = gif->ImageCount;
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock gcb;
            // GIF delays are in hundredths of a second, so the sum for one second of clip is 100.
            // A frame without a graphics control block adds nothing.
            if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) d.totalDelay += gcb.DelayTime;
        }
        const SavedImage& first = gif->SavedImages[0];
        // A frame's own colour table takes precedence over the one shared by the file; the raster
        // holds indexes into whichever applies.
        const ColorMapObject* map = first.ImageDesc.ColorMap ? first.ImageDesc.ColorMap : gif->SColorMap;
        GifColorType c = map->Colors[first.RasterBits[0]];
        d.topLeft = {c.Red, c.Green, c.Blue};
    }
    DGifCloseFile(gif, &error);
    return d;
}

// A frame whose bottom half is red and top half blue, as GL gives it (bottom row first).
std::vector<uint8_t> TwoBands(int w, int h) {
    // The buffer starts zeroed, so green is left at 0 in both bands.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Row 0 is the bottom one: with h = 30, rows 0 to 14 are red and rows 15 to 29 are
            // blue.
            bool top = y >= h / 2;
            p[0] = top ? 20 : 230;
            p[2] = top ? 230 : 20;
            p[3] = 255;
        }
    return px;
}

// The process id in the folder name keeps test programs that run at the same time out of each
// other's files.
fs::path Temp(const std::string& name) {
    fs::path dir = fs::path(::testing::TempDir()) / ("ombrel-clip-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir / name;
}

TEST(GifEncoderTest, FramesKeepTheirTimeTheirSizeAndTheTopAtTheTop) {
    GifFrames frames;
    frames.width = 20;
    frames.height = 30;
    frames.fps = 15;
    for (int i = 0; i < 15; ++i) frames.rgba.push_back(TwoBands(20, 30));
    fs::path file = Temp("bands.gif");
    std::string error;
    ASSERT_TRUE(EncodeGif(file.string(), frames, &error)) << error;
    Decoded d = Decode(file);
    EXPECT_EQ(d.frames, 15);
    EXPECT_EQ(d.width, 20);
    EXPECT_EQ(d.height, 30);
    EXPECT_EQ(d.totalDelay, 100) << "one second at 15 frames a second";
    // The source blue is 230; the margin down to 180 leaves room for the reduction to a GIF
    // palette. A picture stored upside down would give about 20 here.
    EXPECT_GT(d.topLeft[2], 180) << "the top band is blue";
    // A frame at 15 a second lasts 6.67 hundredths, which GIF cannot store. Rounding the end times
    // 6.67, 13.33 and 20 to 7, 13 and 20 gives delays of 7, 6 and 7, whereas a fixed 7 would
    // stretch the second to 105.
    EXPECT_EQ((std::vector<int>{GifFrameDelay(0, 15), GifFrameDelay(1, 15), GifFrameDelay(2, 15)}),
              (std::vector<int>{7, 6, 7}));
}

TEST(GifEncoderTest, AFullDiskOrNoFramesFailWithAReason) {
    GifFrames frames;
    frames.width = 64;
    frames.height = 64;
    for (int i = 0; i < 10; ++i) frames.rgba.push_back(TwoBands(64, 64));
    std::string error;
    // On Linux this device can be opened but refuses every write for lack of space, so the failure
    // comes while writing and not while opening.
    EXPECT_FALSE(EncodeGif("/dev/full", frames, &error));
    EXPECT_FALSE(error.empty());
    frames.rgba.clear();
    EXPECT_FALSE(EncodeGif(Temp("none.gif").string(), frames, &error));
    // The string still held the reason of the previous failure, so an exact match shows that it
    // was replaced.
    EXPECT_EQ(error, "no frames to write");
}

// The folder and the runtime are declared before the recorder because members are initialised in
// that order and the recorder is built from both.
class RecorderTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::DesktopRuntime> runtime =
        std::make_shared<platform::DesktopRuntime>(platform::DesktopOptions{});
    fs::path folder = Temp("captures");
    GifClipRecorder recorder{folder, runtime};
    void SetUpSmall() {
        platform::ClipSettings s;
        s.width = 32;
        s.height = 48;
        s.fps = 15;
        s.lengthSeconds = 3;
        s.fileName = "clip";
        recorder.SetUp(s);
    }
    // Feeds frames as the capture would, at 60 frames a second of game time.
    void Feed(double from, double seconds) {
        // Offers 60 moments a second and fills a slot just for those the recorder wants. Five
        // seconds offer 300 moments, about 75 of them wanted at 15 fps, which is more than the 45
        // that three seconds hold.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            if (recorder.WantsFrame(from + i / 60.0)) {
                int w = 0, h = 0;
                recorder.FrameSize(540, 960, w, h);
                recorder.NextSlot(w, h) = TwoBands(w, h);
            }
    }
};

TEST_F(RecorderTest, OnlyTheLastSecondsAreKeptAndEncodedOnTheWorker) {
    SetUpSmall();
    recorder.Start();
    Feed(0, 5);
    EXPECT_EQ(recorder.FrameCount(), 45u) << "3 s at 15 fps";
    recorder.Stop();
    EXPECT_TRUE(recorder.Encoding());
    // The encode runs on another thread, so the result can be checked only after this wait.
    recorder.WaitForClip();
    ASSERT_TRUE(recorder.HasClip());
    Decoded d = Decode(recorder.ClipPath());
    EXPECT_EQ(d.frames, 45);
    EXPECT_EQ(d.width, 32);
    // 32 x 960 / 540 is 56.9: rounded to 57, then lowered to the even 56. The 48 in the settings
    // does not decide the height.
    EXPECT_EQ(d.height, 56) << "auto height keeps the screen's shape, even";
    // The path is copied before the release so that the file's removal can be checked afterwards.
    fs::path clip = recorder.ClipPath();
    recorder.ReleaseClip();
    EXPECT_FALSE(recorder.HasClip());
    EXPECT_FALSE(fs::exists(clip));
}

TEST_F(RecorderTest, AStopBeforeAStartOrAReleaseDuringTheEncodeLeavesNothing) {
    recorder.Stop();
    SetUpSmall();
    recorder.Stop();
    EXPECT_FALSE(recorder.HasClip());
    EXPECT_FALSE(recorder.Encoding());
    recorder.Start();
    Feed(0, 1);
    recorder.Stop();
    recorder.Stop();
    // The release may come while the worker is still encoding. Waiting after it shows that a late
    // finish does not bring the clip back, and the empty dialog list that dropping it is not
    // reported as a failure.
    recorder.ReleaseClip();
    recorder.WaitForClip();
    EXPECT_FALSE(recorder.HasClip());
    EXPECT_TRUE(runtime->dialogs.Empty());
}

TEST_F(RecorderTest, AClipThatCannotBeWrittenIsToldAndThereIsNoClip) {
    // The temporary stream closes at the end of the statement and leaves a plain file, under which
    // no folder can be created.
    std::ofstream(Temp("blocked")) << "a file where the folder should be";
    GifClipRecorder blocked(Temp("blocked") / "captures", runtime);
    platform::ClipSettings s;
    s.width = 32;
    blocked.SetUp(s);
    blocked.Start();
    for (int i = 0; i < 10; ++i)
        if (blocked.WantsFrame(i / 15.0)) blocked.NextSlot(32, 48) = TwoBands(32, 48);
    blocked.Stop();
    blocked.WaitForClip();
    EXPECT_FALSE(blocked.HasClip());
    // The failure reaches the player as a dialog on the runtime shared with the recorder. The
    // assertion guards the dereference below.
    ASSERT_TRUE(runtime->dialogs.Top());
    EXPECT_EQ(runtime->dialogs.Top()->title, "CLIP NOT SAVED");
}

class CaptureTest : public OffscreenTest {};

TEST_F(CaptureTest, TheWindowFeedsTheRecorderFromTheGpuWithoutWaiting) {
    engine::World world{1};
    BuildRenderTestScene(world);
    platform::Services services;
    services.desktop = std::make_shared<platform::DesktopRuntime>(platform::DesktopOptions{});
    host().InstallServices(services);
    GifClipRecorder& recorder = *host().clipRecorder();
    platform::ClipSettings s;
    s.width = 64;
    recorder.SetUp(s);
    recorder.Start();
    engine::Time::Reset();
    // Thirty steps of 1/60 make half a second of game time.
    for (int i = 0; i < 30; ++i) {
        engine::Time::Advance(1.0f / 60);
        Draw(world);
    }
    // Read-backs arrive a frame or more later: most of the 7 or 8 asked for are in.
    EXPECT_GE(recorder.FrameCount(), 5u);
    recorder.Stop();
    recorder.WaitForClip();
    ASSERT_TRUE(recorder.HasClip());
    Decoded d = Decode(recorder.ClipPath());
    EXPECT_EQ(d.width, 64);
    // For a 9:16 picture 64 wide the height is 113.8, rounded to 114, which is already even.
    EXPECT_EQ(d.height, 114);
    recorder.ReleaseClip();
}

TEST_F(CaptureTest, TheScreenshotIsDrawnOffTheScreenAndLeavesTheFrameAlone) {
    engine::World world{1};
    BuildRenderTestScene(world);
    platform::Services services;
    host().InstallServices(services);
    Picture before = Draw(world);  // the scene and the UI
    std::string png = services.screenshot->Capture("offscreen_" + std::to_string(getpid()) + ".png");
    EXPECT_FALSE(services.screenshot->Failed());  // the file is written off the frame thread
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0;
    // Reads the frame again after the capture and compares every byte with the picture taken
    // before it.
    EXPECT_EQ(host().window().ReadPixels(w, h), before.rgba) << "the frame being made is untouched";
    EXPECT_GT(fs::file_size(png), 1000u);
    fs::remove(png);
}

TEST_F(CaptureTest, APressOnADialogIsNeverAGameTapAndItsButtonAnswers) {
    platform::DesktopRuntime runtime{platform::DesktopOptions{}};
    std::vector<int> chosen;
    // The runtime lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // runtime is declared first and therefore outlives the alert.
    platform::DialogAlert alert(std::shared_ptr<platform::DesktopRuntime>(&runtime, [](auto*) {}));
    alert.ShowAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No",
                    [&](int b) { chosen.push_back(b); });
    ServiceOverlay overlay(nullptr, nullptr);
    overlay.Build(runtime, 540, 960);
    // Find the second button by scanning the screen.
    engine::Vector2 no{-1, -1};
    // The inner break leaves one row, and the test on no.x then ends the outer loop. The scan
    // covers the right half of the 540 wide screen; buttons count from 0, so 1 is the second.
    for (float y = 0; y < 960 && no.x < 0; y += 4)
        for (float x = 270; x < 540; x += 4)
            if (overlay.ButtonAt({x, y}) == 1) {
                no = {x, y};
                break;
            }
    ASSERT_GE(no.x, 0);
    auto mouse = [](Uint32 type, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        // SDL counts y down from the top while the overlay counts it up from the bottom: y = 10
        // becomes 950.
        e.button.y = static_cast<int>(960 - at.y);
        return e;
    };
    EXPECT_TRUE(overlay.Handle(mouse(SDL_MOUSEBUTTONDOWN, {10, 10}), runtime, 540, 960, 1))
        << "outside the buttons too";
    EXPECT_TRUE(overlay.Handle(mouse(SDL_MOUSEBUTTONUP, {10, 10}), runtime, 540, 960, 1));
    // A press and release beside the buttons are swallowed, yet neither answers nor closes the
    // dialog.
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(overlay.Handle(mouse(SDL_MOUSEBUTTONDOWN, no), runtime, 540, 960, 1));
    EXPECT_TRUE(overlay.Handle(mouse(SDL_MOUSEBUTTONUP, no), runtime, 540, 960, 1));
    // One press and release on the button call back exactly once, with its index.
    EXPECT_EQ(chosen, std::vector<int>{1});
    // The layout is built again from the runtime's dialogs now that this one is answered, so the
    // next press is left to the game.
    overlay.Build(runtime, 540, 960);
    EXPECT_FALSE(overlay.Handle(mouse(SDL_MOUSEBUTTONDOWN, {10, 500}), runtime, 540, 960, 1))
        << "no dialog: the game's";
}

}  // namespace
}  // namespace frontend_test
