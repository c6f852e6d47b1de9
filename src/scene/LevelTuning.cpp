/*
 * Reads levels.json into a list of level configurations, one for each record, in file order.
 * ReadLevelTuning hands every record to ReadLevel, which checks the record's name against its
 * place and then lets one helper per topic fill the same LevelConfiguration. Beyond the limits on
 * single values, some values are checked against others: branch names against the loaded branch
 * templates, side indices against the branch list, and the player's colour index against the
 * colour list. Each such check needs its list read first.
 */
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

// The full int range stands for "no limit" where a field must be a whole number but any value is
// accepted.
constexpr int ANY_INT_MIN = std::numeric_limits<int>::min();
constexpr int ANY_INT_MAX = std::numeric_limits<int>::max();
constexpr int MAX_AMOUNT = 1'000'000;
constexpr float MIN_SPEED = 0.1f;
constexpr float MAX_SPEED = 100;
constexpr float MAX_BLOCK_ANGLE = 3600;

// The sides in the order of differentCreationBranch's x, y, z, w.
constexpr std::array<const char*, 4> SIDE_NAMES = {"forward", "back", "up", "down"};

// Names one element of a list in an error message: Entry("levelBranchs", 2) gives
// "levelBranchs[2]".
std::string Entry(std::string_view field, size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

// Levels are numbered by their place in the file; the name says which level a record is meant to
// be, so a record moved out of place is caught.
void CheckName(const data::Reader& r, size_t index) {
    // The index counts from 0 and the names from 1, so record 0 must be called "Level 1".
    std::string expected = "Level " + std::to_string(index + 1);
    std::string name = r.String("name");
    if (name != expected)
        r.Fail("name", "expected \"" + expected + "\" (records are levels 1, 2, 3, ... in order), got \"" +
                           name + "\"");
}

// Reads the names first, since both later steps depend on them: each name must be found among the
// branch templates, and each side's index must point into the list of names.
void ReadBranches(const data::Reader& r, const BranchTuning& branches, Ombrel::LevelConfiguration& c) {
    c.levelBranchsNames = r.StringList("levelBranchs", 1);
    for (size_t i = 0; i < c.levelBranchsNames.size(); ++i)
        if (!branches.Find(c.levelBranchsNames[i]))
            r.Fail(Entry("levelBranchs", i),
                   "no branch template is called \"" + c.levelBranchsNames[i] + "\" in branches.json");
    // Gives the list as many entries as there are names; they keep their default value here, and
    // only the names are filled in.
    c.levelBranchs.resize(c.levelBranchsNames.size());

    // Exactly four numbers, one per side, which also keeps SIDE_NAMES[i] in range below. The limit
    // of 1e9 leaves every truncated index small enough for the long long in the message.
    std::vector<float> sides = r.FloatList("differentCreationBranch", -1e9f, 1e9f, 4, 4);
    size_t count = c.levelBranchsNames.size();
    for (size_t i = 0; i < sides.size(); ++i) {
        // The index is used truncated toward zero.
        double index = std::trunc(sides[i]);
        // With three names, 2.7 becomes 2 and passes, while 3.0 fails. A value such as -0.4
        // becomes zero and passes; -1 fails.
        if (index < 0 || index >= static_cast<double>(count))
            r.Fail(Entry("differentCreationBranch", i),
                   std::string("the ") + SIDE_NAMES[i] + " side's index " +
                       std::to_string(static_cast<long long>(index)) + " is outside levelBranchs (" +
                       std::to_string(count) + " entries)");
    }
    // The numbers are stored as read, fractions included, so code that uses them as indices has to
    // truncate them the same way as the check above.
    c.differentCreationBranch = {sides[0], sides[1], sides[2], sides[3]};
}

void ReadPlayer(const data::Reader& r, Ombrel::LevelConfiguration& c) {
    for (data::Rgba colour : r.ColorList("playerColor")) c.playerColor.push_back(ToColor(colour));
    // Any int is taken here, because whether the index matters is known only after the next line.
    // With two colours and no colour change, 1 passes and 2 or -1 fails; with colour change on,
    // all three are accepted. An empty colour list fails for every index when the colour does not
    // change.
    c.playerColorIndex = r.Int("playerColorIndex", ANY_INT_MIN, ANY_INT_MAX);
    c.isPlayerColorChange = r.Bool("isPlayerColorChange");
    // The index is only used when the colour does not change.
    if (!c.isPlayerColorChange &&
        (c.playerColorIndex < 0 || static_cast<size_t>(c.playerColorIndex) >= c.playerColor.size()))
        r.Fail("playerColorIndex", "index " + std::to_string(c.playerColorIndex) +
                                       " is outside playerColor (" + std::to_string(c.playerColor.size()) +
                                       " entries)");
    c.levelPlayerSpeed = r.Float("levelPlayerSpeed", MIN_SPEED, MAX_SPEED);
    c.levelPlayerMaxSpeed = r.Float("levelPlayerMaxSpeed", MIN_SPEED, MAX_SPEED);
}

void ReadItems(const data::Reader& r, Ombrel::LevelConfiguration& c) {
    c.isCoinActive = r.Bool("isCoinActive");
    c.isDiamondActive = r.Bool("isDiamondActive");
    c.isSpeedUpActive = r.Bool("isSpeedUpActive");
    c.isMagnetActive = r.Bool("isMagnetActive");
    c.isShieldActive = r.Bool("isShieldActive");
    c.isGiftActive = r.Bool("isGiftActive");
    c.isBlackCubeActive = r.Bool("isBlackCubeActive");
    c.isColorCubeActive = r.Bool("isColorCubeActive");
    c.isLazerCubeActive = r.Bool("isLazerCubeActive");
    c.openPowerUpName = r.String("openPowerUp");
    c.powerUpGamePlayMinSpeed = r.Float("powerUpGamePlayMinSpeed", MIN_SPEED, MAX_SPEED);
}

void ReadBranchKinds(const data::Reader& r, Ombrel::LevelConfiguration& c) {
    c.isOneBranchActive = r.Bool("isOneBranchActive");
    c.isTwoBranchActive = r.Bool("isTwoBranchActive");
    c.isThreeBranchActive = r.Bool("isThreeBranchActive");
    c.isFourBranchActive = r.Bool("isFourBranchActive");
    // The limits are the same in both directions, so a block angle may be negative.
    c.firstBranchBlock = r.Float("firstBranchBlock", -MAX_BLOCK_ANGLE, MAX_BLOCK_ANGLE);
    c.secondBranchBlock = r.Float("secondBranchBlock", -MAX_BLOCK_ANGLE, MAX_BLOCK_ANGLE);
    c.thirdBranchBlock = r.Float("thirdBranchBlock", -MAX_BLOCK_ANGLE, MAX_BLOCK_ANGLE);
    c.fourthBranchBlock = r.Float("fourthBranchBlock", -MAX_BLOCK_ANGLE, MAX_BLOCK_ANGLE);
    c.isRotatePlayer = r.Bool("isRotatePlayer");
    c.isSwipeColor = r.Bool("isSwipeColor");
}

void ReadPrizes(const data::Reader& r, Ombrel::LevelConfiguration& c) {
    c.isPrizeKey = r.Bool("isPrizeKey");
    c.isPrizeCoin = r.Bool("isPrizeCoin");
    c.isPrizeDiamond = r.Bool("isPrizeDiamond");
    c.prizeAmount = r.Int("prizeAmount", 0, MAX_AMOUNT);
    c.goodJobPrizeValue = r.Int("goodJobPrizeValue", 0, MAX_AMOUNT);
    // The prize values are held between 0 and MAX_AMOUNT, but the class numbers beside them may be
    // any int.
    c.goodJobPrizeClass = r.Int("goodJobPrizeClass", ANY_INT_MIN, ANY_INT_MAX);
    c.thatNicePrizeValue = r.Int("thatNicePrizeValue", 0, MAX_AMOUNT);
    c.thatNicePrizeClass = r.Int("thatNicePrizeClass", ANY_INT_MIN, ANY_INT_MAX);
    c.perfectPrizeValue = r.Int("perfectPrizeValue", 0, MAX_AMOUNT);
    c.perfectPrizeClass = r.Int("perfectPrizeClass", ANY_INT_MIN, ANY_INT_MAX);
}

// Each frequency is checked on its own; nothing here compares them or requires them to add up to a
// total.
void ReadFrequencies(const data::Reader& r, Ombrel::LevelConfiguration& c) {
    c.coinFrequency = r.Probability("coinFrequency");
    c.diamondFrequency = r.Probability("diamondFrequency");
    c.giftFrequency = r.Probability("giftFrequency");
    c.fourBranchFrequency = r.Probability("fourBranchFrequency");
    c.threeBranchFrequency = r.Probability("threeBranchFrequency");
    c.twoBranchFrequency = r.Probability("twoBranchFrequency");
    c.oneBranchFrequency = r.Probability("oneBranchFrequency");
}

Ombrel::LevelConfiguration ReadLevel(const data::Reader& r, size_t index, const BranchTuning& branches) {
    // The name comes first, so a record in the wrong place is reported as such before its other
    // values are looked at.
    CheckName(r, index);
    Ombrel::LevelConfiguration c;
    ReadBranches(r, branches, c);
    c.levelForCompleteBranch = r.Int("levelForCompleteBranch", 1, MAX_AMOUNT);
    c.isMixLevelBranchs = r.Bool("isMixLevelBranchs");
    ReadPlayer(r, c);
    c.feedBackForSetOne = r.Int("feedBackForSetOne", ANY_INT_MIN, ANY_INT_MAX);
    c.feedBackForSetTwo = r.Int("feedBackForSetTwo", ANY_INT_MIN, ANY_INT_MAX);
    c.feedBackForOneSetPrize = r.Int("feedBackForOneSetPrize", ANY_INT_MIN, ANY_INT_MAX);
    c.feedBackForTwoSetPrize = r.Int("feedBackForTwoSetPrize", ANY_INT_MIN, ANY_INT_MAX);
    ReadItems(r, c);
    ReadBranchKinds(r, c);
    ReadPrizes(r, c);
    ReadFrequencies(r, c);
    return c;
}

}  // namespace

LevelTuning ReadLevelTuning(const data::Document& doc, const BranchTuning& branches) {
    data::Reader root = doc.Root();
    LevelTuning t;
    // Only a lower limit is given, so a file may hold more levels than the minimum.
    std::vector<data::Reader> records = root.Records("levels", Ombrel::MIN_LEVEL_CONFIGURATIONS);
    for (size_t i = 0; i < records.size(); ++i)
        t.levelConfigurations.push_back(ReadLevel(records[i], i, branches));
    root.Finish();
    return t;
}

// The branch templates must be loaded before the levels, since every branch name is looked up in
// them.
LevelTuning LoadLevelTuning(const BranchTuning& branches) {
    return ReadLevelTuning(data::Document::Load(data::Path("levels.json")), branches);
}

}  // namespace scene
