// The window's pacing is decided from measured swap lengths, batch by batch.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/FramePacer.h"

namespace {

constexpr double REFRESH = 1.0 / 60.0;

struct PacingCase {
    const char* name;
    std::vector<double> swaps;  // seconds, in order
    bool blocks;
};

class FramePacerCases : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacerCases, DecidesFromTheMedianOfABatch) {
    frontend::FramePacer pacer(REFRESH);
    for (double s : GetParam().swaps) pacer.SwapTook(s);
    EXPECT_EQ(pacer.swapsBlock(), GetParam().blocks);
    EXPECT_EQ(pacer.mustFinish(), !GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, FramePacerCases,
    ::testing::Values(
        // Offscreen llvmpipe: the interval is accepted, swaps return at once.
        PacingCase{"ReturnAtOnce", std::vector<double>(8, 0.0001), false},
        // Real vsync with quick drawing: most of the period is spent in the swap.
        PacingCase{"WaitForTheDisplay", std::vector<double>(8, 0.015), true},
        // Real vsync with slow drawing still waits a part of the period.
        PacingCase{"WaitAfterSlowDrawing", std::vector<double>(8, 0.005), true},
        // One stall in a batch of quick swaps does not make them blocking.
        PacingCase{"OneStall", {0.0001, 0.0001, 0.2, 0.0001, 0.0001, 0.0001, 0.0001, 0.0001}, false},
        // Undecided until a whole batch is in: frames are finished meanwhile.
        PacingCase{"FirstSwapsOnly", std::vector<double>(7, 0.015), false},
        // A later batch decides again (a compositor that starts to wait).
        PacingCase{"ChangesBatchByBatch",
                   {0, 0, 0, 0, 0, 0, 0, 0, 0.016, 0.016, 0.016, 0.016, 0.016, 0.016, 0.016, 0.016},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacerTest, SleepsTheRestOfTheRefreshOnlyWhenSwapsDoNotWait) {
    frontend::FramePacer pacer(REFRESH);
    EXPECT_NEAR(pacer.SleepAfter(0.004), REFRESH - 0.004, 1e-12);
    EXPECT_EQ(pacer.SleepAfter(0.05), 0);  // a frame longer than the period: go on at once
    for (int i = 0; i < 8; ++i) pacer.SwapTook(0.015);
    EXPECT_EQ(pacer.SleepAfter(0.004), 0);
    EXPECT_NEAR(frontend::FramePacer(0).refreshSeconds(), REFRESH, 1e-12);  // display did not say
}

}  // namespace
