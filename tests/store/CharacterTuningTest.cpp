// Loading data/characters.json and data/dailyreward.json: the authored files load; a character list
// the game could not work with stops start-up naming the character and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "data/DataDir.h"
#include "data/DataError.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace {

// Loads the authored character and daily reward files, then spoils single values in a parsed copy
// and expects the reader to refuse them. Authored reads the file afresh on each call, so a change
// reaches neither the file nor another case. The changed tree is written back to text and parsed
// as a Document, and the DataError thrown must point to the spoiled place.
nlohmann::json Authored(const char* file) {
    std::ifstream in(data::Path(file));
    return nlohmann::json::parse(in);
}

TEST(CharacterTuning, AuthoredFilesLoad) {
    scene::CharacterTuning c = scene::LoadCharacterTuning();
    EXPECT_EQ(c.characters.size(), 15u);
    scene::DailyRewardTuning d = scene::LoadDailyRewardTuning();
    EXPECT_EQ(d.rewardIntervalHours, 6);
    EXPECT_EQ(d.minRewardValue, 20);
    EXPECT_EQ(d.maxRewardValue, 50);
}

TEST(CharacterTuning, UnworkableCharacterNamesItAndTheField) {
    struct Case {
        const char* what;
        size_t index;
        std::function<void(nlohmann::json&)> spoil;
        const char* field;
    };
    // The index picks the entry to spoil. Entry 3 renamed to ACORN clashes with entry 1 once case
    // is ignored.
    const Case cases[] = {
        {"sequence number off its place", 4, [](auto& c) { c["characterSequenceNumber"] = 5; },
         "characterSequenceNumber"},
        {"same name in other case", 3, [](auto& c) { c["characterName"] = "ACORN"; }, "characterName"},
        {"name that is no key", 2, [](auto& c) { c["characterName"] = "OMBREL_COINS"; }, "characterName"},
        {"first character not free", 0, [](auto& c) { c["isFree"] = false; }, "isFree"},
        {"unknown mesh", 6, [](auto& c) { c["mesh"] = "Teapot"; }, "mesh"},
        {"negative price", 7, [](auto& c) { c["price"] = -1; }, "price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json file = Authored("characters.json");
        c.spoil(file["characters"][c.index]);
        try {
            scene::ReadCharacterTuning(data::Document::Parse(file.dump(), "characters.json"));
            // Reached only if the reader accepted the entry. ADD_FAILURE does not return, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const data::DataError& e) {
            // rfind from position 0 can match only at the very start: the record must begin with,
            // say, characters[4], and more text may follow.
            EXPECT_EQ(e.Record().rfind("characters[" + std::to_string(c.index) + "]", 0), 0u) << e.Record();
            EXPECT_EQ(e.Field(), c.field);
        }
    }
}

TEST(CharacterTuning, FewerThanFifteenCharactersStopStartUp) {
    nlohmann::json file = Authored("characters.json");
    // The last entry goes, so the sequence numbers of the others still fit their places and only
    // the count is wrong.
    file["characters"].erase(14);
    EXPECT_THROW(scene::ReadCharacterTuning(data::Document::Parse(file.dump(), "characters.json")),
                 data::DataError);
}

TEST(CharacterTuning, DailyRewardRangeMustNotBeEmpty) {
    nlohmann::json file = Authored("dailyreward.json");
    // One above the authored maximum of 50. The error is expected on the maximum, although the
    // minimum was changed.
    file["minRewardValue"] = 51;
    try {
        scene::ReadDailyRewardTuning(data::Document::Parse(file.dump(), "dailyreward.json"));
        FAIL() << "loaded";
    } catch (const data::DataError& e) {
        EXPECT_EQ(e.Field(), "maxRewardValue");
    }
}

}  // namespace
