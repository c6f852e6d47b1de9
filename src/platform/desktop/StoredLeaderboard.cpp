/*
 * Keeps each board as one text value in a settings store, under a prefix and the board's id. A
 * report reads the whole value, adds its entry, ranks, cuts the list to KEPT_SCORES and writes it
 * back; Best parses and ranks the value anew, as no entries are held between calls. Login and
 * score callbacks go through the runtime's deferred queue.
 */
#include "platform/desktop/StoredLeaderboard.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

const std::string KEY_PREFIX = "leaderboard.";

// Best first; a tie goes to the earlier report, and then to the one kept first.
void Rank(std::vector<LeaderboardEntry>& entries) {
    // The stable sort leaves entries equal in score and time in their stored order, so a new
    // report, added at the end, ranks after them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
                         if (a.score != b.score) return a.score > b.score;
                         return a.reportedAt < b.reportedAt;
                     });
}

// Moves at past the number only on success. Leading spaces, a plus sign and values too large for
// int64_t are refused.
bool ParseInt(const char*& at, const char* end, int64_t& out) {
    auto [ptr, ec] = std::from_chars(at, end, out);
    if (ec != std::errc{}) return false;
    at = ptr;
    return true;
}

}  // namespace

// Scores 900 at 100 and 700 at 50 give "900@100,700@50"; no entries give an empty text.
std::string LeaderboardText(const std::vector<LeaderboardEntry>& entries) {
    std::string text;
    for (const LeaderboardEntry& e : entries) {
        if (!text.empty()) text += ',';
        text += std::to_string(e.score) + '@' + std::to_string(e.reportedAt);
    }
    return text;
}

std::optional<std::vector<LeaderboardEntry>> ParseLeaderboardText(const std::string& text) {
    std::vector<LeaderboardEntry> out;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // An empty text is a valid empty list, so a board without a stored value does not count as
    // unreadable.
    while (at != end) {
        LeaderboardEntry e;
        // The test for the end must come before *at++, which would otherwise read past the text.
        if (!ParseInt(at, end, e.score) || at == end || *at++ != '@' || !ParseInt(at, end, e.reportedAt))
            return std::nullopt;
        out.push_back(e);
        // A comma must be followed by another entry: "900@100," is refused as a whole, as is
        // "900@100;700@50".
        if (at != end && (*at++ != ',' || at == end)) return std::nullopt;
    }
    return out;
}

StoredLeaderboard::StoredLeaderboard(std::unique_ptr<SettingsStore> store,
                                     std::shared_ptr<DesktopRuntime> runtime)
    : store_(std::move(store)), runtime_(std::move(runtime)) {}

void StoredLeaderboard::Initialize() {
    // Captures the shared flag and handler, not this, so a late call does not touch a destroyed
    // leaderboard.
    runtime_->deferred.Add([loggedIn = loggedIn_, handler = loginHandler_] {
        *loggedIn = true;
        if (*handler) (*handler)();
    });
}

void StoredLeaderboard::SetLoginHandler(std::function<void()> onLogin) {
    *loginHandler_ = std::move(onLogin);
}

std::vector<LeaderboardEntry> StoredLeaderboard::Entries(const std::string& leaderboardId) const {
    std::optional<std::vector<LeaderboardEntry>> entries =
        ParseLeaderboardText(store_->GetString(KEY_PREFIX + leaderboardId, ""));
    if (entries) return *entries;
    // The first warning stays. The unreadable text also stays in the store until the next report
    // to this board replaces it.
    if (!warning_)
        warning_ = "The leaderboard '" + leaderboardId + "' could not be read; a fresh one starts.";
    return {};
}

void StoredLeaderboard::ReportScore(const std::string& leaderboardId, int64_t score) {
    lastBoard_ = leaderboardId;
    std::vector<LeaderboardEntry> entries = Entries(leaderboardId);
    entries.push_back({score, LeaderboardNow()});
    // Ranking comes before the cut, so the lowest entry is the one dropped. On a full board that
    // can be the new score itself, also when it ties with the last at a later time.
    Rank(entries);
    if (entries.size() > static_cast<size_t>(KEPT_SCORES)) entries.resize(KEPT_SCORES);
    store_->SetString(KEY_PREFIX + leaderboardId, LeaderboardText(entries));
    if (!store_->SaveProblem().empty() && !warning_) {
        warning_ = "The leaderboard cannot save scores: " + std::string(store_->SaveProblem());
        runtime_->Notice("Leaderboard", *warning_);
    }
}

std::vector<LeaderboardEntry> StoredLeaderboard::Best(const std::string& leaderboardId, int count) const {
    std::vector<LeaderboardEntry> entries = Entries(leaderboardId);
    // Parsing accepts entries in any order, so the stored order is not relied on.
    Rank(entries);
    // A negative count is raised to 0 first; cast directly, -1 would become a huge size and cut
    // nothing.
    if (entries.size() > static_cast<size_t>(std::max(count, 0))) entries.resize(std::max(count, 0));
    return entries;
}

void StoredLeaderboard::LoadScore(const std::string& leaderboardId, ScoreCallback onLoaded) {
    std::vector<LeaderboardEntry> best = Best(leaderboardId, 1);
    // Stays empty for a board without scores, which the callback can tell from a score of 0.
    std::optional<int64_t> score;
    if (!best.empty()) score = best.front().score;
    runtime_->deferred.Add([score, cb = std::move(onLoaded)] {
        if (cb) cb(score);
    });
}

void StoredLeaderboard::ShowLeaderboard() {
    ShowLeaderboardDialog(*runtime_, LeaderboardRows(Best(lastBoard_, LEADERBOARD_TABLE_ROWS)));
}

}  // namespace platform
