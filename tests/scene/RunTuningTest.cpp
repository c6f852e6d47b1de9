// The data of a run's look and rewards, and of the screens' placement: the authored files load, and a spoilt
// value stops start-up naming its file and field.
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

// Tests the tuning data from both sides: the authored JSON files go through the Load functions and
// a few of their values are compared, then spoilt copies go through the Read functions and must be
// refused. For each spoilt case the authored file is read again, changed in memory, dumped to text
// and parsed as a document under its real file name. The files on disk are therefore never
// changed, and damage from one case cannot reach the next.
nlohmann::json Authored(const char* file) {
    std::ifstream in(data::Path(file));
    return nlohmann::json::parse(in);
}

TEST(RunTuning, TheAuthoredFilesLoad) {
    scene::AmbianceTuning a = scene::LoadAmbianceTuning();
    EXPECT_GE(a.theamColorsEnd.size(), 1u);
    EXPECT_EQ(a.theamColorsStart.size(), a.theamColorsEnd.size());
    EXPECT_EQ(a.bigCoinGift, 50);
    scene::FeedbackTuning f = scene::LoadFeedbackTuning();
    EXPECT_EQ(f.perfect, "PERFECT!");
    scene::PowerUpTuning p = scene::LoadPowerUpTuning();
    EXPECT_EQ(p.bubbleMesh, "Sphere");
    EXPECT_EQ(scene::LoadCounterTuning().maxPowerUpSecond, 40);
    scene::ScreensTuning s = scene::LoadScreensTuning();
    EXPECT_GE(s.minTouchSize, 40);
}

// One way to damage a file. The file name picks the reader and is also the name the error must
// carry; the field must match the error's text exactly, including an index such as coins[0] where
// one element is wrong.
struct Spoilt {
    const char* file;
    std::function<void(nlohmann::json&)> spoil;
    const char* field;
};

TEST(RunTuning, ASpoiltValueNamesItsFileAndField) {
    const Spoilt cases[] = {
        {"ambiance.json", [](auto& j) { j["themes"][1]["fog"] = "#GG0000"; }, "fog"},
        {"ambiance.json", [](auto& j) { j["themes"] = nlohmann::json::array(); }, "themes"},
        {"ambiance.json",
         [](auto& j) {
             // The negative first amount is the bad one, so the expected field carries index 0.
             j["giftAmounts"]["coins"] = {-5, 50};
         },
         "coins[0]"},
        {"feedback.json", [](auto& j) { j["praise"].erase("perfect"); }, "perfect"},
        {"feedback.json",
         [](auto& j) {
             j["panel"]["size"] = {-1, 10};
         },
         "size[0]"},
        {"powerups.json", [](auto& j) { j["bars"]["warningColors"] = {"#FF0000"}; }, "warningColors"},
        {"powerups.json",
         [](auto& j) {
             // A misspelt key must be refused under its own spelling, not silently ignored.
             j["shieldBubble"]["volum"] = {1, 1, 1};
         },
         "volum"},
        {"screens.json", [](auto& j) { j["canvas"][0]["anchor"] = "upperLeft"; }, "anchor"},
        {"screens.json",
         [](auto& j) {
             // 0.5 is accepted and 1.5 is not, so the error points at index 1.
             j["canvas"][0]["anchorAt"] = {0.5, 1.5};
         },
         "anchorAt[1]"},
        {"screens.json",
         [](auto& j) {
             // A named anchor and an explicit anchorAt are set together; the error names anchorAt
             // as a whole, not one of its elements.
             j["canvas"][0]["anchor"] = "top";
             j["canvas"][0]["anchorAt"] = {0.5, 1};
         },
         "anchorAt"},
        {"screens.json", [](auto& j) { j["canvas"][1]["textStyle"] = "digits"; }, "textStyle"},
        {"screens.json",
         [](auto& j) {
             j["safeArea"] = {0, 88, 0};
         },
         "safeArea"},
    };
    for (const Spoilt& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        nlohmann::json j = Authored(c.file);
        c.spoil(j);
        data::Document doc = data::Document::Parse(j.dump(), c.file);
        try {
            // The std::string makes this a comparison of text; two const char pointers would be
            // compared by address.
            if (std::string(c.file) == "ambiance.json") scene::ReadAmbianceTuning(doc);
            if (std::string(c.file) == "feedback.json") scene::ReadFeedbackTuning(doc);
            if (std::string(c.file) == "powerups.json") scene::ReadPowerUpTuning(doc);
            if (std::string(c.file) == "screens.json") scene::ReadScreensTuning(doc);
            // Reached only when the reader did not throw. Without it a spoilt value that loads
            // would let the case pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const data::DataError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Field(), c.field);
        }
    }
}

}  // namespace
