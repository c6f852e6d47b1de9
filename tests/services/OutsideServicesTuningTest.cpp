// Loading data/services.json: the authored values, and bad values that name their field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "data/DataDir.h"
#include "data/DataError.h"
#include "data/Document.h"
#include "scene/OutsideServicesTuning.h"

namespace {

// Reads the shipped settings afresh as plain JSON, which lets the tests spoil one field at a time
// and pass the result to the real reader. One test pins the shipped values; the other checks that
// each kind of mistake is rejected with an error that names the field.
nlohmann::json Authored() {
    std::ifstream in(data::Path("services.json"));
    return nlohmann::json::parse(in);
}

TEST(OutsideServicesTuning, TheAuthoredValuesAreThePolicy) {
    scene::OutsideServicesTuning t = scene::LoadOutsideServicesTuning();
    EXPECT_EQ(t.gamesPerInterstitial, 3);
    // Settings written as words in the file are held as numbers once loaded, here 1 for the bottom
    // position and below 2 for both formats.
    EXPECT_EQ(t.bannerAdPosition, 1) << "Bottom";
    EXPECT_EQ(t.leaderboardName, "Score");
    EXPECT_EQ(t.sharedImageFormat, 2) << "Both";
    // The bracketed placeholders must come through loading unchanged.
    EXPECT_EQ(t.shareMessage, "Awesome! I've just scored [score] in [AppName]! [#AppName]");
    EXPECT_EQ(t.desktop.appName, "Ombrel");
    EXPECT_EQ(t.desktop.analyticsMaxFileBytes, 256 * 1024);
}

TEST(OutsideServicesTuning, BadValuesNameTheirField) {
    // Each case spoils one field and gives the name the error must contain. They cover an unknown
    // word, a number out of range, a missing field and a field the reader does not know.
    const std::pair<std::function<void(nlohmann::json&)>, const char*> cases[] = {
        {[](nlohmann::json& j) { j["adDisplayer"]["bannerAdPosition"] = "Middle"; }, "bannerAdPosition"},
        {[](nlohmann::json& j) { j["ratingRequester"]["requestMode"] = "Sometimes"; }, "requestMode"},
        {[](nlohmann::json& j) { j["screenshotSharer"]["gifFps"] = 0; }, "gifFps"},
        {[](nlohmann::json& j) { j["houseAds"]["rewardedLengthSeconds"] = -1; }, "rewardedLengthSeconds"},
        {[](nlohmann::json& j) { j["scoreReporter"].erase("leaderboardName"); }, "leaderboardName"},
        {[](nlohmann::json& j) { j["analytics"]["spy"] = true; }, "spy"},
    };
    for (const auto& [spoil, field] : cases) {
        nlohmann::json j = Authored();
        spoil(j);
        try {
            scene::ReadOutsideServicesTuning(data::Document::Parse(j.dump(), "services.json"));
            // Reached only if the bad value was accepted. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << field;
        } catch (const data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
