// The leaderboard kept in a settings store (the web build's): ranking, the best score delivered
// after the call, the stored text, a value it cannot read, and the bound on what it keeps.
#include <gtest/gtest.h>

#include "platform/MemorySettingsStore.h"
#include "platform/desktop/StoredLeaderboard.h"

namespace {

using namespace platform;

class StoredLeaderboardTest : public ::testing::Test {
protected:
    // Delivers the board's answers: they arrive during Step(), not inside the call that asked for
    // them.
    std::shared_ptr<DesktopRuntime> runtime = std::make_shared<DesktopRuntime>(DesktopOptions{});
    // Looks into the store that the board owns, so it is valid only while the board from the
    // latest Board() call lives.
    MemorySettingsStore* store = nullptr;
    StoredLeaderboard Board(const std::string& initial = "") {
        auto s = std::make_unique<MemorySettingsStore>();
        // Boards are stored under "leaderboard." and their name, so this text is what the board
        // "Score" will find. With an empty initial the key stays absent.
        if (!initial.empty()) s->SetString("leaderboard.Score", initial);
        // Taken before the move, which leaves s empty.
        store = s.get();
        return StoredLeaderboard(std::move(s), runtime);
    }
};

TEST_F(StoredLeaderboardTest, ScoresAreKeptRankedAndTheBestIsLoadedAfterTheCall) {
    StoredLeaderboard board = Board();
    board.Initialize();
    EXPECT_FALSE(board.IsInitialized());
    runtime->Step(0);
    EXPECT_TRUE(board.IsInitialized());
    // A higher score on another board, which must not turn up as the best of "Score".
    board.ReportScore("Other", 999);
    for (int64_t s : {40, 120, 75}) board.ReportScore("Score", s);
    // none starts at 1, so finding it empty later proves that the callback ran.
    std::optional<int64_t> loaded, none = 1;
    board.LoadScore("Score", [&](std::optional<int64_t> s) { loaded = s; });
    board.LoadScore("Nobody's", [&](std::optional<int64_t> s) { none = s; });
    EXPECT_EQ(loaded, std::nullopt) << "the answer comes after the call";
    runtime->Step(0);
    EXPECT_EQ(loaded, 120);
    EXPECT_EQ(none, std::nullopt);
    board.ShowLeaderboard();  // the board last reported to
    const Dialog* top = runtime->dialogs.Top();
    ASSERT_TRUE(top && top->kind == "leaderboard");
    ASSERT_EQ(top->rows.size(), 3u);
    // Only the start of the row is compared; 13 characters cover the rank, the name and the score.
    EXPECT_EQ(top->rows[0].substr(0, 13), " 1.  You  120");
    EXPECT_EQ(top->rows[2].substr(0, 12), " 3.  You  40");
}

TEST_F(StoredLeaderboardTest, TheStoredTextReadsBackAndOnlyWellFormedTextIsRead) {
    std::vector<LeaderboardEntry> entries{{120, 1700000000}, {-3, 5}};
    EXPECT_EQ(LeaderboardText(entries), "120@1700000000,-3@5");
    auto back = ParseLeaderboardText(LeaderboardText(entries));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at(1).score, -3);
    // Empty text is a valid board without entries, which differs from the empty optional returned
    // for text that cannot be read.
    EXPECT_TRUE(ParseLeaderboardText("") && ParseLeaderboardText("")->empty());
    for (const char* bad : {"12", "12@", "@3", "1@2,", "1@2,,3@4", "1@2;3@4", "x@1", "1@2 "})
        EXPECT_FALSE(ParseLeaderboardText(bad)) << bad;
}

TEST_F(StoredLeaderboardTest, ABoardItCannotReadStartsAfreshWithAWarning) {
    StoredLeaderboard board = Board("not a board");
    EXPECT_TRUE(board.Best("Score", 5).empty());
    ASSERT_TRUE(board.Warning());
    board.ReportScore("Score", 3);
    EXPECT_EQ(board.Best("Score", 5).size(), 1u);
    // The unreadable text is replaced, not added to. The time comes from the board itself because
    // it is not fixed in advance.
    EXPECT_EQ(store->GetString("leaderboard.Score", ""),
              "3@" + std::to_string(board.Best("Score", 1).at(0).reportedAt));
    EXPECT_EQ(board.Best("Score", 1).at(0).score, 3);
}

TEST_F(StoredLeaderboardTest, OnlyTheBestScoresAreKept) {
    StoredLeaderboard board = Board();
    // Scores rise from 1, so each new one is the best so far and the lowest must give way. In the
    // end 1 to 20 are gone and 21 is the last one kept.
    for (int s = 1; s <= StoredLeaderboard::KEPT_SCORES + 20; ++s) board.ReportScore("Score", s);
    std::vector<LeaderboardEntry> all = board.Best("Score", 1000);
    ASSERT_EQ(all.size(), static_cast<size_t>(StoredLeaderboard::KEPT_SCORES));
    EXPECT_EQ(all.front().score, StoredLeaderboard::KEPT_SCORES + 20);
    EXPECT_EQ(all.back().score, 21);
}

}  // namespace
