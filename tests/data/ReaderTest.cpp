#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataError.h"
#include "data/Document.h"
#include "data/Reader.h"

namespace data {
namespace {

// The message of the DataError the action throws, or "(no error)".
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

// The first record of a one-record "levels" list, so every message shows a record path.
Reader LevelRecord(const std::string& record) {
    Document document = Document::Parse("{\"levels\": [" + record + "]}", "data/levels.json");
    return document.Root().Records("levels").at(0);
}

struct BadField {
    const char* label;
    const char* record;
    std::function<void(const Reader&)> read;
    std::string message;  // after "data/levels.json: levels[0]: "; empty for a bad colour of "fog"
};

const std::string COLOR_FORMS =
    "a colour: [r, g, b] or [r, g, b, a] with each in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\"";

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadField& c, std::ostream* out) {
    *out << c.label;
}

class BadFieldTest : public testing::TestWithParam<BadField> {};

TEST_P(BadFieldTest, NamesFileRecordAndField) {
    const BadField& c = GetParam();
    Reader record = LevelRecord(c.record);
    std::string message = MessageOf([&] { c.read(record); });
    if (c.message.empty()) {
        // Every bad colour gets the same words: the forms a colour may take, then what was found.
        std::string start = "data/levels.json: levels[0]: field \"fog\": expected " + COLOR_FORMS + ", got ";
        EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    } else {
        EXPECT_EQ(message, "data/levels.json: levels[0]: " + c.message);
    }
}

const BadField BAD_FIELDS[] = {
    {"FloatBelowRange", R"({"levelPlayerSpeed": -3})",
     [](const Reader& r) { r.Float("levelPlayerSpeed", 0, 100); },
     R"(field "levelPlayerSpeed": expected a number in 0..100, got -3)"},
    {"FloatAboveRange", R"({"levelPlayerSpeed": 100.5})",
     [](const Reader& r) { r.Float("levelPlayerSpeed", 0, 100); },
     R"(field "levelPlayerSpeed": expected a number in 0..100, got 100.5)"},
    {"FloatGivenAString", R"({"levelPlayerSpeed": "fast"})",
     [](const Reader& r) { r.Float("levelPlayerSpeed", 0, 100); },
     R"(field "levelPlayerSpeed": expected a number in 0..100, got "fast")"},
    {"FloatGivenNull", R"({"levelPlayerSpeed": null})",
     [](const Reader& r) { r.Float("levelPlayerSpeed", 0.5f, 100); },
     R"(field "levelPlayerSpeed": expected a number in 0.5..100, got null)"},
    {"FloatWithOnlyALowerBound", R"({"speed": -1})",
     [](const Reader& r) { r.Float("speed", 0, std::numeric_limits<float>::max()); },
     R"(field "speed": expected a number of at least 0, got -1)"},
    {"IntGivenAFraction", R"({"prizeAmount": 2.5})", [](const Reader& r) { r.Int("prizeAmount", 0, 1000); },
     R"(field "prizeAmount": expected an integer in 0..1000, got 2.5)"},
    {"IntGivenAString", R"({"prizeAmount": "ten"})", [](const Reader& r) { r.Int("prizeAmount", 0, 1000); },
     R"(field "prizeAmount": expected an integer in 0..1000, got "ten")"},
    {"IntAboveRange", R"({"prizeAmount": 1001})", [](const Reader& r) { r.Int("prizeAmount", 0, 1000); },
     R"(field "prizeAmount": expected an integer in 0..1000, got 1001)"},
    {"IntBeyondThirtyTwoBits", R"({"prizeAmount": 4294967296})",
     [](const Reader& r) {
         r.Int("prizeAmount", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
     },
     R"(field "prizeAmount": expected an integer, got 4294967296)"},
    {"IntBeyondSixtyFourBits", R"({"prizeAmount": 18446744073709551615})",
     [](const Reader& r) { r.Int("prizeAmount", 0, std::numeric_limits<int>::max()); },
     R"(field "prizeAmount": expected an integer of at least 0, got 18446744073709551615)"},
    {"ProbabilityAboveOne", R"({"coinFrequency": 1.5})",
     [](const Reader& r) { r.Probability("coinFrequency"); },
     R"(field "coinFrequency": expected a number in 0..1, got 1.5)"},
    {"ProbabilityBelowZero", R"({"coinFrequency": -0.1})",
     [](const Reader& r) { r.Probability("coinFrequency"); },
     R"(field "coinFrequency": expected a number in 0..1, got -0.1)"},
    {"BoolGivenOne", R"({"isCoinActive": 1})", [](const Reader& r) { r.Bool("isCoinActive"); },
     R"(field "isCoinActive": expected true or false, got 1)"},
    {"MissingRequiredField", R"({})", [](const Reader& r) { r.Int("levelForCompleteBranch", 1, 1000); },
     R"(field "levelForCompleteBranch": missing; this field is required)"},
    {"StringGivenANumber", R"({"title": 5})", [](const Reader& r) { r.String("title"); },
     R"(field "title": expected a string, got 5)"},
    {"EmptyStringWhereNeeded", R"({"title": ""})", [](const Reader& r) { r.NonEmptyString("title"); },
     R"(field "title": expected a non-empty string, got "")"},
    {"StringNotAllowed", R"({"prize": "medals"})",
     [](const Reader& r) {
         r.OneOf("prize", {"coins", "diamonds", "keys"});
     },
     R"(field "prize": expected one of "coins", "diamonds", "keys", got "medals")"},
    {"LongStringIsShortened", R"({"prize": "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"})",
     [](const Reader& r) { r.OneOf("prize", {"keys"}); },
     R"(field "prize": expected one of "keys", got "abcdefghijklmnopqrstuvwxyzabcdefghijklm...")"},
    {"ColorComponentAboveOne", R"({"fog": [1, 1.5, 0]})", [](const Reader& r) { r.Color("fog"); },
     R"(field "fog": expected )" + COLOR_FORMS + ", got [1,1.5,0]"},
    {"ColorWithTwoComponents", R"({"fog": [1, 0]})", [](const Reader& r) { r.Color("fog"); }, ""},
    {"ColorWithFiveComponents", R"({"fog": [1, 0, 0, 1, 1]})", [](const Reader& r) { r.Color("fog"); }, ""},
    {"ColorWithAStringComponent", R"({"fog": [1, "0", 0]})", [](const Reader& r) { r.Color("fog"); }, ""},
    {"ColorHexWithBadDigit", R"({"fog": "#12345G"})", [](const Reader& r) { r.Color("fog"); }, ""},
    {"ColorHexTooShort", R"({"fog": "#1234"})", [](const Reader& r) { r.Color("fog"); }, ""},
    {"ColorHexWithoutHash", R"({"fog": "ff0000"})", [](const Reader& r) { r.Color("fog"); }, ""},
    {"ColorGivenANumber", R"({"fog": 1})", [](const Reader& r) { r.Color("fog"); }, ""},
    {"Vec3WithTwoNumbers", R"({"offset": [1, 2]})", [](const Reader& r) { r.Vec3("offset"); },
     R"(field "offset": expected [x, y, z], three numbers, got [1,2])"},
    {"Vec3WithAString", R"({"offset": [1, 2, "3"]})", [](const Reader& r) { r.Vec3("offset"); },
     R"(field "offset": expected [x, y, z], three numbers, got [1,2,"3"])"},
    {"Vec3BeyondFloat", R"({"offset": [1, 2, 1e300]})", [](const Reader& r) { r.Vec3("offset"); },
     R"(field "offset": expected [x, y, z], three numbers, got [1,2,1e+300])"},
    {"IntListTooShort", R"({"differentCreationBranch": [0, 1, 2]})",
     [](const Reader& r) { r.IntList("differentCreationBranch", 0, 3, 4, 4); },
     R"(field "differentCreationBranch": expected 4 entries, got 3)"},
    {"IntListTooLong", R"({"sides": [0, 1, 2]})", [](const Reader& r) { r.IntList("sides", 0, 3, 1, 2); },
     R"(field "sides": expected 1 to 2 entries, got 3)"},
    {"IntListEntryOutOfRange", R"({"sides": [0, 1, 7]})", [](const Reader& r) { r.IntList("sides", 0, 3); },
     R"(field "sides[2]": expected an integer in 0..3, got 7)"},
    {"IntListGivenANumber", R"({"sides": 3})", [](const Reader& r) { r.IntList("sides", 0, 3, 4, 4); },
     R"(field "sides": expected a list of integers (4 entries), got 3)"},
    {"FloatListEntryWrongType", R"({"angles": [0, 90, true]})",
     [](const Reader& r) { r.FloatList("angles", 0, 360); },
     R"(field "angles[2]": expected a number in 0..360, got true)"},
    {"StringListWithEmptyName", R"({"levelBranchs": ["Set4", ""]})",
     [](const Reader& r) { r.StringList("levelBranchs", 1); },
     R"(field "levelBranchs[1]": expected a non-empty string, got "")"},
    {"StringListEmpty", R"({"levelBranchs": []})", [](const Reader& r) { r.StringList("levelBranchs", 1); },
     R"(field "levelBranchs": expected at least 1 entry, got 0)"},
    {"ColorListWithBadEntry", R"({"playerColor": [[1, 0, 0, 1], [0, 2, 0, 1]]})",
     [](const Reader& r) { r.ColorList("playerColor", 1); },
     R"(field "playerColor[1]": expected )" + COLOR_FORMS + ", got [0,2,0,1]"},
    {"ObjectGivenAList", R"({"carrier": [1]})", [](const Reader& r) { r.Object("carrier"); },
     R"(field "carrier": expected a record (an object with fields), got [1])"},
    {"RecordsGivenAnObject", R"({"skins": {}})", [](const Reader& r) { r.Records("skins"); },
     R"(field "skins": expected a list of records, got a record)"},
    {"RecordEntryNotARecord", R"({"skins": [{}, 5]})", [](const Reader& r) { r.Records("skins"); },
     R"(field "skins[1]": expected a record (an object with fields), got 5)"},
    {"TooFewRecords", R"({"skins": [{}]})", [](const Reader& r) { r.Records("skins", 2); },
     R"(field "skins": expected at least 2 entries, got 1)"},
    {"OptionalFieldPresentButWrong", R"({"levelPlayerSpeed": "fast"})",
     [](const Reader& r) { r.Float("levelPlayerSpeed", 0, 100, 8); },
     R"(field "levelPlayerSpeed": expected a number in 0..100, got "fast")"},
    {"CrossFieldCheck", R"({})",
     [](const Reader& r) { r.Fail("playerColorIndex", "index 7 is outside playerColor (4 entries)"); },
     R"(field "playerColorIndex": index 7 is outside playerColor (4 entries))"},
    {"MisspeltOptionalField", R"({"levelPlayerSped": 5})",
     [](const Reader& r) {
         r.Float("levelPlayerSpeed", 0, 100, 8);
         r.Finish();
     },
     R"(field "levelPlayerSped": unknown field (nothing reads it here); did you mean "levelPlayerSpeed"?)"},
    {"UnknownFieldUnlikeAnyOther", R"({"prizeAmount": 5, "zzz": 1})",
     [](const Reader& r) {
         r.Int("prizeAmount", 0, 10);
         r.Finish();
     },
     R"(field "zzz": unknown field (nothing reads it here))"},
};

INSTANTIATE_TEST_SUITE_P(Reader, BadFieldTest, testing::ValuesIn(BAD_FIELDS),
                         [](const testing::TestParamInfo<BadField>& info) {
                             return std::string(info.param.label);
                         });

TEST(ReaderPath, NestedRecordsNameTheirPathAndOwnName) {
    Document document = Document::Parse(
        R"({"characters": [{"name": "Fox", "skins": [{"name": "Red", "color": [2, 0, 0]}]},
                           {"shop": {"price": -5}}]})",
        "data/characters.json");
    std::vector<Reader> characters = document.Root().Records("characters", 2);
    Reader skin = characters[0].Records("skins").at(0);
    EXPECT_EQ(skin.Path(), "characters[0] (Fox).skins[0] (Red)");
    EXPECT_EQ(MessageOf([&] { skin.Color("color"); }),
              "data/characters.json: characters[0] (Fox).skins[0] (Red): field \"color\": expected " +
                  COLOR_FORMS + ", got [2,0,0]");
    EXPECT_EQ(
        MessageOf([&] { characters[1].Object("shop").Int("price", 0, 100); }),
        "data/characters.json: characters[1].shop: field \"price\": expected an integer in 0..100, got -5");
}

TEST(ReaderPath, TopLevelFieldsSaySo) {
    Document document = Document::Parse(R"({"volume": 2})", "data/sound.json");
    try {
        document.Root().Float("volume", 0, 1);
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "data/sound.json: top level: field \"volume\": expected a number in 0..1, got 2");
        EXPECT_EQ(e.File(), "data/sound.json");
        EXPECT_EQ(e.Record(), "");
        EXPECT_EQ(e.Field(), "volume");
    }
}

TEST(ReaderFinish, RootFinishFindsUnknownFieldsOfNestedRecords) {
    Document document =
        Document::Parse(R"({"levels": [{"speed": 1}, {"speed": 2, "sped": 3}]})", "data/levels.json");
    for (const Reader& level : document.Root().Records("levels")) level.Float("speed", 0, 10);
    EXPECT_EQ(
        MessageOf([&] { document.Root().Finish(); }),
        "data/levels.json: levels[1]: field \"sped\": unknown field (nothing reads it here); did you mean "
        "\"speed\"?");
}

TEST(ReaderFinish, FieldsAskedAboutAreKnownEvenWhenAbsentOrOnlyTested) {
    Document document =
        Document::Parse(R"({"speed": 1, "isBoss": null, "carrier": {"height": 2}})", "data/x.json");
    Reader root = document.Root();
    EXPECT_FLOAT_EQ(root.Float("speed", 0, 10), 1);
    EXPECT_EQ(root.Int("lives", 0, 9, 3), 3);
    EXPECT_TRUE(root.Has("isBoss"));
    EXPECT_FALSE(root.Has("isHidden"));
    EXPECT_FLOAT_EQ(root.Object("carrier").Float("height", 0, 10), 2);
    EXPECT_EQ(MessageOf([&] { root.Finish(); }), "(no error)");
}

TEST(ReaderFinish, RecordNameIsNotKnownUnlessRead) {
    // The name shown in the path is a courtesy; a record whose schema has no name still rejects one.
    Document document = Document::Parse(R"({"sets": [{"name": "A", "count": 1}]})", "data/sets.json");
    Reader set = document.Root().Records("sets").at(0);
    set.Int("count", 0, 5);
    EXPECT_EQ(MessageOf([&] { set.Finish(); }),
              "data/sets.json: sets[0] (A): field \"name\": unknown field (nothing reads it here)");
    set.NonEmptyString("name");
    EXPECT_EQ(MessageOf([&] { set.Finish(); }), "(no error)");
}

TEST(ReaderGood, ReadsEveryKindOfValue) {
    Document document = Document::Parse(R"({
        "levelForCompleteBranch": 25, "prizeAmount": 3.0, "lowest": -5, "highest": 5,
        "levelPlayerSpeed": 12, "levelPlayerMaxSpeed": 18.5, "tenth": 0.1, "coinFrequency": 1, "giftFrequency": 0,
        "isCoinActive": true, "isGiftActive": false, "title": "", "prize": "keys",
        "rgb": [1, 0.5, 0], "rgba": [0, 0, 1, 0.25], "hex": "#FF8000", "hexAlpha": "#00ff0080",
        "offset": [-1.5, 0, 2],
        "differentCreationBranch": [0, 1, 2, 3], "angles": [0, 90.5, 180],
        "levelBranchs": ["Set1", "Set2"], "playerColor": [[1, 0, 0, 1], "#0000FF"],
        "levels": [{"n": 1}, {"n": 2}, {"n": 3}]
    })",
                                        "data/levels.json");
    Reader r = document.Root();
    EXPECT_EQ(r.Int("levelForCompleteBranch", 1, 1000), 25);
    EXPECT_EQ(r.Int("prizeAmount", 0, 10), 3);
    EXPECT_EQ(r.Int("lowest", -5, 5), -5);  // both ends of a range are inside it
    EXPECT_EQ(r.Int("highest", -5, 5), 5);
    EXPECT_FLOAT_EQ(r.Float("levelPlayerSpeed", 0, 100), 12);
    EXPECT_FLOAT_EQ(r.Float("levelPlayerMaxSpeed", 0, 18.5f), 18.5f);
    EXPECT_FLOAT_EQ(r.Float("tenth", 0.1f, 0.1f), 0.1f);  // 0.1 written meets a bound of 0.1f
    EXPECT_FLOAT_EQ(r.Probability("coinFrequency"), 1);
    EXPECT_FLOAT_EQ(r.Probability("giftFrequency"), 0);
    EXPECT_TRUE(r.Bool("isCoinActive"));
    EXPECT_FALSE(r.Bool("isGiftActive"));
    EXPECT_EQ(r.String("title"), "");
    EXPECT_EQ(r.OneOf("prize", {"coins", "diamonds", "keys"}), "keys");
    EXPECT_EQ(r.Color("rgb"), (Rgba{1, 0.5f, 0, 1}));
    EXPECT_EQ(r.Color("rgba"), (Rgba{0, 0, 1, 0.25f}));
    EXPECT_EQ(r.Color("hex"), (Rgba{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(r.Color("hexAlpha"), (Rgba{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(r.Vec3("offset"), (Vec3f{-1.5f, 0, 2}));
    EXPECT_EQ(r.IntList("differentCreationBranch", 0, 3, 4, 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.FloatList("angles", 0, 360), (std::vector<float>{0, 90.5f, 180}));
    EXPECT_EQ(r.StringList("levelBranchs", 1), (std::vector<std::string>{"Set1", "Set2"}));
    EXPECT_EQ(r.ColorList("playerColor", 1), (std::vector<Rgba>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    std::vector<Reader> levels = r.Records("levels", 3, 3);
    ASSERT_EQ(levels.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levels[i].Int("n", 1, 3), i + 1);
    EXPECT_EQ(levels[2].Path(), "levels[2]");
    EXPECT_EQ(MessageOf([&] { r.Finish(); }), "(no error)");
}

TEST(ReaderGood, OptionalFieldsTakeTheirDefaultOnlyWhenAbsent) {
    Document document = Document::Parse(R"({"set": {"lives": 2, "speed": 4, "chance": 0.5, "loud": false,
        "title": "x", "mode": "b", "tint": "#000000", "offset": [1, 1, 1]}, "unset": {}})",
                                        "data/o.json");
    Reader set = document.Root().Object("set");
    Reader unset = document.Root().Object("unset");
    const Rgba red{1, 0, 0, 1};
    const Vec3f up{0, 1, 0};
    EXPECT_EQ(set.Int("lives", 0, 9, 7), 2);
    EXPECT_EQ(unset.Int("lives", 0, 9, 7), 7);
    EXPECT_FLOAT_EQ(set.Float("speed", 0, 9, 7), 4);
    EXPECT_FLOAT_EQ(unset.Float("speed", 0, 9, 7), 7);
    EXPECT_FLOAT_EQ(set.Probability("chance", 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(unset.Probability("chance", 0.25f), 0.25f);
    EXPECT_FALSE(set.Bool("loud", true));
    EXPECT_TRUE(unset.Bool("loud", true));
    EXPECT_EQ(set.String("title", "none"), "x");
    EXPECT_EQ(unset.String("title", "none"), "none");
    EXPECT_EQ(set.OneOf("mode", {"a", "b"}, "a"), "b");
    EXPECT_EQ(unset.OneOf("mode", {"a", "b"}, "a"), "a");
    EXPECT_EQ(set.Color("tint", red), (Rgba{0, 0, 0, 1}));
    EXPECT_EQ(unset.Color("tint", red), red);
    EXPECT_EQ(set.Vec3("offset", up), (Vec3f{1, 1, 1}));
    EXPECT_EQ(unset.Vec3("offset", up), up);
    EXPECT_EQ(MessageOf([&] { document.Root().Finish(); }), "(no error)");
}

}  // namespace
}  // namespace data
