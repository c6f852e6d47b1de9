// Loading data/levels.json: the authored records load, and a record that breaks an invariant stops
// start-up with a message naming the file, the level and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataDir.h"
#include "data/DataError.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace {

// Parses the file anew on every call, so a test can spoil its copy without touching another's.
nlohmann::json AuthoredLevels() {
    std::ifstream in(data::Path("levels.json"));
    return nlohmann::json::parse(in);
}

// Turns the edited JSON back into text and sends it through the real parser and checks. The name
// given to Parse is the file name that errors report.
scene::LevelTuning Read(const nlohmann::json& levels) {
    return scene::ReadLevelTuning(data::Document::Parse(levels.dump(), "levels.json"),
                                  scene::LoadBranchTuning());
}

TEST(LevelTuning, AuthoredRecordsLoadWithTheirTemplateNames) {
    scene::LevelTuning t = scene::LoadLevelTuning(scene::LoadBranchTuning());
    ASSERT_EQ(t.levelConfigurations.size(), 50u);
    const Ombrel::LevelConfiguration& first = t.levelConfigurations.front();
    EXPECT_EQ(first.levelBranchsNames, (std::vector<std::string>{"BlueBranch", "GreenBranch"}));
    // The references are the scene's to fill, one per name.
    EXPECT_EQ(first.levelBranchs.size(), first.levelBranchsNames.size());
    // The list already has its full length, but its entries are still empty.
    EXPECT_FALSE(first.levelBranchs[0]);
    // The sides run forward, back, up, down, so the up side takes entry 1, GreenBranch, and the
    // other three take entry 0, BlueBranch.
    EXPECT_EQ(first.differentCreationBranch, (Ombrel::Vector4{0, 0, 1, 0}));
}

// One way to break a record. The field is the exact text the error must report, with the index
// when a list element is at fault.
struct BadRecord {
    const char* what;
    size_t level;  // zero-based place in the file
    std::function<void(nlohmann::json&)> spoil;
    const char* field;
};

TEST(LevelTuning, BrokenInvariantNamesFileLevelAndField) {
    // The first case writes the list's own size, the smallest index outside it: 4 for the four
    // entries of levels[5]. The colour index cases use levels[0] because its colour is steady; the
    // index is not checked on a colour-changing level.
    const BadRecord cases[] = {
        {"index past the list", 5,
         [](auto& r) { r["differentCreationBranch"][3] = r["levelBranchs"].size(); },
         "differentCreationBranch[3]"},
        {"negative index", 5, [](auto& r) { r["differentCreationBranch"][0] = -1; },
         "differentCreationBranch[0]"},
        {"colour index past the list", 0, [](auto& r) { r["playerColorIndex"] = 4; }, "playerColorIndex"},
        {"negative colour index", 0, [](auto& r) { r["playerColorIndex"] = -1; }, "playerColorIndex"},
        {"chance above 1", 12, [](auto& r) { r["oneBranchFrequency"] = 1.5; }, "oneBranchFrequency"},
        {"chance below 0", 12, [](auto& r) { r["coinFrequency"] = -0.01; }, "coinFrequency"},
        {"unknown template", 7, [](auto& r) { r["levelBranchs"][1] = "PurpleBranch"; }, "levelBranchs[1]"},
        {"record out of place", 9, [](auto& r) { r["name"] = "Level 9"; }, "name"},
        {"misspelt field", 3, [](auto& r) { r["isMixLevelBranch"] = true; }, "isMixLevelBranch"},
        {"missing field", 4, [](auto& r) { r.erase("giftFrequency"); }, "giftFrequency"},
    };
    for (const BadRecord& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json levels = AuthoredLevels();
        nlohmann::json& record = levels["levels"][c.level];
        // Must run before the path is built, since one case renames the record: place 9 is then
        // reported as "levels[9] (Level 9)".
        c.spoil(record);
        // The record is named as the file names it.
        std::string recordPath =
            "levels[" + std::to_string(c.level) + "] (" + record["name"].get<std::string>() + ")";
        try {
            Read(levels);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const data::DataError& e) {
            EXPECT_EQ(e.File(), "levels.json");
            EXPECT_EQ(e.Record(), recordPath);
            EXPECT_EQ(e.Field(), c.field);
        }
    }
}

TEST(LevelTuning, MessageSaysWhatIsWrong) {
    nlohmann::json levels = AuthoredLevels();
    // Entry 1 is the back side. The message counts places from 0 but quotes the record's own name,
    // so levels[5] appears with Level 6.
    levels["levels"][5]["differentCreationBranch"][1] = 7;
    try {
        Read(levels);
        FAIL() << "loaded";
    } catch (const data::DataError& e) {
        EXPECT_STREQ(
            e.what(),
            "levels.json: levels[5] (Level 6): field \"differentCreationBranch[1]\": the back side's index 7 "
            "is outside levelBranchs (4 entries)");
    }
}

TEST(LevelTuning, FewerThanFiftyRecordsStopStartUp) {
    nlohmann::json levels = AuthoredLevels();
    // Taking the last record leaves the other 49 in their places, so the error is about the number
    // of records and not about a name out of order.
    levels["levels"].erase(levels["levels"].size() - 1);
    try {
        Read(levels);
        FAIL() << "loaded";
    } catch (const data::DataError& e) {
        EXPECT_EQ(e.Field(), "levels");
    }
}

TEST(LevelTuning, IndicesCountTruncatedAndColourIndexOnlyForSteadyColour) {
    nlohmann::json levels = AuthoredLevels();
    nlohmann::json& steady = levels["levels"][4];  // four templates, steady colour
    // Guards the premise: if the authored level changed its colour mode, the test would stop here
    // and not pass for the wrong reason.
    ASSERT_FALSE(steady["isPlayerColorChange"].get<bool>());
    // Truncated toward zero these are 0, 3, 0 and 2, all within four templates. Flooring would
    // make -0.5 an invalid -1, and rounding would make 3.9 an invalid 4.
    steady["differentCreationBranch"] = {-0.5, 3.9, 0.99, 2};
    nlohmann::json& changing = levels["levels"][6];
    ASSERT_TRUE(changing["isPlayerColorChange"].get<bool>());
    changing["playerColorIndex"] = 9;  // not used while the colour changes
    scene::LevelTuning t = Read(levels);
    // Truncation serves the check alone; the loaded record keeps the fractions as written.
    EXPECT_EQ(t.levelConfigurations[4].differentCreationBranch, (Ombrel::Vector4{-0.5f, 3.9f, 0.99f, 2}));
    EXPECT_EQ(t.levelConfigurations[6].playerColorIndex, 9);
}

}  // namespace
