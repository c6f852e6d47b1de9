// Loading data/branches.json: the four branch colours and the templates in them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "data/DataDir.h"
#include "data/DataError.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace {

// Parses the data file anew on each call, so a caller may spoil its copy without touching the file
// or another case's input.
nlohmann::json Authored() {
    std::ifstream in(data::Path("branches.json"));
    return nlohmann::json::parse(in);
}

TEST(BranchTuning, TemplatesComeInTheFourBranchColours) {
    scene::BranchTuning t = scene::LoadBranchTuning();
    std::set<int> colours;
    for (const scene::BranchTemplateTuning& b : t.templates) {
        colours.insert(b.color);
        EXPECT_FALSE(b.swipeColors.empty()) << b.name;
    }
    // Set equality checks both ways: each of 0 to 3 is worn by at least one template, and no
    // template has a number outside them. Templates may share a colour.
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
    ASSERT_NE(t.Find("OrangeBranch"), nullptr);
    EXPECT_EQ(t.Find("OrangeBranch")->color, 2);
    EXPECT_EQ(t.Find("PurpleBranch"), nullptr);
}

TEST(BranchTuning, BadTemplateNamesTheField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        // Compared exactly with the error's record. For a template it holds index and name, the
        // name as it stands after spoiling: renaming templates[2] to BlueBranch gives
        // "templates[2] (BlueBranch)". Reordering or renaming templates in the data file therefore
        // breaks these cases.
        const char* record;
        const char* field;
    };
    const Case cases[] = {
        {"two colours alike", [](auto& j) { j["colors"]["orange"] = j["colors"]["blue"]; }, "colors",
         "orange"},
        {"second template of a name", [](auto& j) { j["templates"][2]["name"] = "BlueBranch"; },
         "templates[2] (BlueBranch)", "name"},
        {"unknown colour", [](auto& j) { j["templates"][1]["color"] = "purple"; },
         "templates[1] (GreenBranch)", "color"},
        {"unknown swipe colour", [](auto& j) { j["templates"][0]["swipeColors"][1] = "red"; },
         "templates[0] (BlueBranch)", "swipeColors[1]"},
        {"not 24 cubes",
         [](auto& j) {
             // 2 x 3 x 3 makes 18, not 24.
             j["cubes"]["counts"] = {2, 3, 3};
         },
         "cubes", "counts"},
        {"not one look per cube", [](auto& j) { j["cubes"]["looks"].erase(0); }, "cubes", "looks"},
        {"no swipe colour", [](auto& j) { j["templates"][0]["swipeColors"] = nlohmann::json::array(); },
         "templates[0] (BlueBranch)", "swipeColors"},
    };
    for (const Case& c : cases) {
        // All cases share the expectations below, so the label tells which one failed.
        SCOPED_TRACE(c.what);
        nlohmann::json j = Authored();
        c.spoil(j);
        try {
            scene::ReadBranchTuning(data::Document::Parse(j.dump(), "branches.json"));
            // Reached only when the spoiled document loads without throwing. The failure is not
            // fatal, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const data::DataError& e) {
            EXPECT_EQ(e.Record(), c.record);
            EXPECT_EQ(e.Field(), c.field);
        }
    }
}

}  // namespace
