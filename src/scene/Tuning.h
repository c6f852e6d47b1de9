#pragma once
// Every value a designer sets, read once at start-up from the files of data/ through the checked
// loader. Each part of the game has its own block, loaded in its own file.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "flow/GameNames.h"

#include "data/Values.h"
#include "engine/Math.h"
#include "level/LevelConfiguration.h"
#include "scene/OutsideServicesTuning.h"

namespace data {
class Document;
class Reader;
}  // namespace data

namespace scene {

inline engine::Color ToColor(data::Rgba c) {
    return {c.r, c.g, c.b, c.a};
}
inline engine::Vector3 ToVector(data::Vec3f v) {
    return {v.x, v.y, v.z};
}

// The camera and the light of the game scene (data/scene.json).
struct SceneTuning {
    engine::Vector3 cameraPosition{};
    engine::Vector3 cameraEuler{};
    float cameraFieldOfView = 60;
    engine::Color cameraBackground{};
    engine::Vector3 lightEuler{};
    engine::Color lightColor{};
};

// The branch-set templates (data/branches.json). A template is one branch: a row of 24 cubes standing
// out from a side point, modelled for the forward side (+z), in one of the four branch colours.
struct BranchTemplateTuning {
    std::string name;              // what levelBranchs in data/levels.json names it by
    int color = 0;                 // index into BranchTuning::colors
    std::vector<int> swipeColors;  // candidates for its second colour in swipe mode, indices as above
};

struct BranchTuning {
    // The four branch colours, in this order wherever the game lists them.
    static constexpr std::array<const char*, 4> COLOR_NAMES = {"blue", "green", "orange", "yellow"};
    std::array<engine::Color, 4> colors{};
    // The 24 cubes of a branch: cubes of cubeSize stacked cubeCounts along x, y and z (their product
    // is 24), centred on the side point across x and y, from cubeNearZ out along +z.
    float cubeSize = 0;
    std::array<int, 3> cubeCounts{};
    float cubeNearZ = 0;
    // The mesh kind of each cube, in the cubes' order (from the trunk out, layer by layer; within
    // a layer along y, then along x): together they draw one branch.
    std::vector<std::string> cubeLooks;
    std::vector<BranchTemplateTuning> templates;
    // Seconds of the figure's travel within which a swipe branch no longer changes its colours.
    float swipeReactionTime = 0.35f;

    // The template called name, or nullptr.
    const BranchTemplateTuning* Find(std::string_view name) const;
};

// The index of a branch colour's name in BranchTuning::COLOR_NAMES, or -1.
int BranchColorIndex(std::string_view name);

// The level records (data/levels.json): level 1 first, at least 50, template names checked against
// data/branches.json. The engine references of the records stay empty here.
struct LevelTuning {
    std::vector<Ombrel::LevelConfiguration> levelConfigurations;
};

// The playable characters (data/characters.json), in the order of the customize screen's tiles.
struct CharacterEntryTuning {
    int characterSequenceNumber = 0;  // equal to the entry's index
    std::string characterName;
    int price = 0;
    bool isFree = false;
    std::string mesh;     // the figure's mesh kind when this character is chosen
    engine::Color color;  // the figure's colour material when this character is chosen
};

struct CharacterTuning {
    // Mesh kinds a character may have: the figure's looks, each its own silhouette and accent.
    static constexpr std::array<const char*, 15> MESHES = {
        "FigurePip",   "FigureAcorn", "FigureMoss",   "FigureBolt",   "FigurePebble",
        "FigureEmber", "FigureFrost", "FigureShadow", "FigurePrism",  "FigureSpark",
        "FigureNova",  "FigureTide",  "FigureBlaze",  "FigureAurora", "FigureZephyr"};
    std::vector<CharacterEntryTuning> characters;
};

// The daily reward's interval and amounts (data/dailyreward.json).
struct DailyRewardTuning {
    bool disable = false;
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;
};

// One named sound's clip (data/sound.json): the name the audio output plays it by, its loudness as
// recorded and its length in seconds.
struct ClipTuning {
    std::string clip;
    float volume = 1;
    float length = 0;
};

// The sound manager (data/sound.json): the overlap cap and the clip of every named sound, by the
// sound's name (mainMusic is the music).
struct SoundTuning {
    int maxSimultaneousSounds = 7;
    std::map<std::string, ClipTuning> sounds;
};

// The stored counters' values for keys absent from the store (data/counters.json).
struct CounterTuning {
    int initialCoins = 0;
    int initialDiamonds = 0;
    int initialKeys = 0;
    int initialLevel = 1;
    float initialSpeedUpSecond = 0;
    float initialShieldSecond = 0;
    float initialMagnetSecond = 0;
    float maxPowerUpSecond = 40;
};

// One UI element on the reference canvas: placement, and an image and/or a label when given.
struct UiElementTuning {
    engine::Vector2 position{};
    engine::Vector2 size{100, 100};
    bool hasImage = false;
    engine::Color color = engine::Color::White();
    bool hasLabel = false;
    std::string label;
    int fontSize = 48;
    engine::Color textColor = engine::Color::White();
    bool numberStyle = false;  // "textStyle": "number" (the score and counters' look)
};

// One element of the interface tree (data/screens.json): its look, the operation its button calls
// (with arguments), whether it starts hidden, an animator, and its children in drawing order.
struct UiNodeTuning {
    std::string name;
    UiElementTuning look;
    std::string sprite;   // "" a plain rectangle (when it has a colour)
    bool filled = false;  // a progress bar's fill image
    std::string operation;
    std::vector<std::string> args;
    bool hidden = false;
    // The point of the parent the element keeps its distance to ((0.5, 0.5) the centre, (0.5, 1)
    // the top edge, ...): its position is written as from the parent's centre at the reference size.
    engine::Vector2 anchor{0.5f, 0.5f};
    bool fill = false;          // covers the whole parent (a screen's backdrop), whatever its size
    bool fillWidth = false;     // as wide as its parent (a bar across the top), its children centred
    std::string animatorState;  // "" no animator
    std::map<std::string, std::string> transitions;  // the animator's trigger -> state
    std::vector<UiNodeTuning> children;
};

// A grid of copies of one element: the copy i sits at origin + (i % columns, i / columns) * step,
// with "{i}" in its names and arguments replaced by i.
struct UiGridTuning {
    engine::Vector2 origin{};
    engine::Vector2 step{};
    int columns = 1;
    UiNodeTuning cell;
};

// Every screen of the game (data/screens.json): the canvas's elements, the customize screen's
// character tiles and prices, the prize machine's chests, the links and the switches.
struct ScreensTuning {
    std::vector<UiNodeTuning> canvas;
    UiGridTuning characterTiles;
    std::vector<int> diamondAmount;            // customize: diamonds of the upgrade steps 0->10 .. 30->40 s
    UiGridTuning prizeChests;                  // closed chests
    UiGridTuning prizeOpenChests;              // opened chests, same places
    std::vector<UiNodeTuning> prizeTemplates;  // 0 coin prize, 1 diamond prize
    std::string closeChest, openChest;         // prize machine chest sprites
    bool enablePremiumFeatures = true;
    std::string playStoreLink, appStoreLink, facebookLink, twitterLink;
    std::string exitTitle, exitMessage, exitYes, exitNo;
    // The screen's edges the UI keeps clear of where the system tells none (left, top, right, bottom),
    // in pixels at the 1080-wide reference.
    std::array<float, 4> safeArea{};
    float minTouchSize = 100;  // the least width and height of a button, in reference pixels
};

// The game manager's defaults and the figure's animator states (data/flow.json).
struct FlowTuning {
    float waitTimeMoveAndDestroyTrunk = 0.1f;
    float minWaitTime = 0.02f;
    float trunkExistTime = 0.1f;
    float trunkMovingSpeed = 20;
    float trunkRotatingSpeed = 500;
    int changeRotateDirectionScore = 20;
    float magnetModeRadius = 10;
    std::string playingAnim;        // the figure's running state
    std::string startAnim;          // the state its animator starts in
    int continuePriceDiamonds = 5;  // what a continue costs
};

// The feedback panels (data/feedback.json): one look for the nine panels, each with an icon, an
// amount or time, and a caption; the praise and the power-up names are the panels' captions.
struct FeedbackTuning {
    UiElementTuning panel, icon, amount, caption;
    std::string goodJob, thatsNice, perfect;  // the streak panels' praise
    std::string boost, magnet, shield;        // the power-up panels' captions
};

// The power-up bars and icons, and the shield bubble around the figure (data/powerups.json).
struct PowerUpTuning {
    // Without the HUD, one slot per power-up (speed-up, magnet, shield), the first at `firstSlot`,
    // each next one `slotStep` further: a background, the filled bar and the icon, inside the slot.
    engine::Vector2 firstSlot{}, slotStep{};
    UiElementTuning slot, bar, icon;
    // The bar inside one of the HUD's power-up slots, placed from the slot's centre.
    UiElementTuning hudBar;
    std::array<engine::Color, 3> barColors{};
    std::array<engine::Color, 3> warningColors{};  // the icons' tint in a mode's second half
    std::string bubbleMesh;
    engine::Color bubbleColor{};
    float bubbleSize = 1.5f;                // the look's diameter
    engine::Vector3 bubbleCenter{};         // in the figure's local units
    engine::Vector3 bubbleVolume{1, 1, 1};  // the volume that smashes branches
};

// The run's colour themes and the gift boxes' amounts (data/ambiance.json).
struct AmbianceTuning {
    std::vector<engine::Color> theamColorsStart, theamColorsEnd;  // fog and end colour per theme
    int smallKeyGift = 1, bigKeyGift = 3;
    int smallCoinGift = 5, bigCoinGift = 50;
    int smallDiamondGift = 1, bigDiamondGift = 5;
};

// How an item moves (data/column.json): spins, bobs, is pulled by the magnet.
struct ItemMotionTuning {
    bool bounce = false, rotate = false, magnet = false;
};

// A single item's template (data/column.json): the tag the figure tests, its look and its size.
struct ItemTemplateTuning {
    std::string tag;
    std::string mesh;
    engine::Color color{};
    float size = 0.45f;
    ItemMotionTuning motion;
};

// The column's segment, coin-row and item templates and the segment cap (data/column.json).
struct ColumnTuning {
    // The item tags, in the order the level builder keeps its item templates.
    static constexpr const auto& ITEM_TAGS = Ombrel::Tag::SINGLE_ITEMS;
    int maxNumberOfTrunk = 60;
    std::string trunkMesh;
    engine::Color trunkColor{};
    engine::Vector3 trunkSize{1, 1, 1};
    int coinsPerRow = 3;
    float coinSpacing = 0.33f;
    float coinSize = 0.28f;
    float coinLookScale = 1;  // of the coin's mesh: looks only, the pick-up box keeps coinSize
    engine::Color coinColor{};
    ItemMotionTuning coinMotion;
    std::vector<ItemTemplateTuning> items;  // one per ITEM_TAGS entry, in that order
};

// The figure, its carrier and the camera's follow (data/player.json).
struct PlayerTuning {
    engine::Vector3 carrierPosition{};  // where the carrier starts (on the column's axis)
    engine::Vector3 bodyPosition{};     // the figure's parent under the carrier (on the up side)
    float movingSpeedAddedValue = 0.1f;
    float startSpeed = 0;            // the carrier's speed before its first frame
    std::string dieAnim;             // the figure's death state
    std::string mesh;                // the figure's mesh before a character is applied
    engine::Vector3 volumeCenter{};  // the figure's trigger volume, in its local units
    engine::Vector3 volumeSize{1, 1, 1};
    float burstDuration = 0.5f;          // the pick-up/death burst's particle life
    float confettiDuration = 2;          // the level-end confetti's particle life
    engine::Vector3 colorBoxPosition{};  // the colour-box attachment, in the figure's local units
    float colorBoxSize = 0.6f;
    float camSpeedFactor = 0.8f;
    std::vector<engine::Color> backgroundColors;  // the camera's candidate background colours
    float keyGiftFrequency = 0, coinGiftFrequency = 0, diamondGiftFrequency = 0;
};

// The figure's black hole and laser (data/specialcubes.json), in the figure's local units.
struct SpecialCubeTuning {
    engine::Vector3 blackHolePosition{};  // the hole (and the outer volume's origin)
    engine::Vector3 reachCenter{};        // the outer volume that reaches ahead, from that origin
    engine::Vector3 reachSize{1, 1, 1};
    float holeSize = 0.5f;
    engine::Color holeColor{};
    engine::Vector3 laserPosition{};  // on the column's axis
    float anchorDistance = 1;         // the four shot anchors, from the axis
    engine::Vector3 shotSize{1, 1, 1};
    float shotSpeed = 25;
    float shotRange = 30;
    std::array<int, 4> shotColors{};  // top, bottom, left, right: indices of the branch colours
};

// The notice shown while progress cannot be saved, and how often the store is tried again
// (data/savenotice.json).
struct SaveNoticeTuning {
    UiElementTuning notice;
    float retrySeconds = 5;
};

// What the picture adds (data/juice.json): which panels come and go with a motion and how long
// it takes, which counters roll to a new number and how long, and the first run's tap hint.
struct JuiceTuning {
    float panelTransitionSeconds = 0.2f;
    std::vector<std::string> panels;
    float countUpSeconds = 0.3f;
    std::vector<std::string> counters;
    UiElementTuning hintPanel, hintFinger, hintCaption;
    std::string hintAnimatorState;  // "" no animator
};

struct Tuning {
    SceneTuning scene;
    BranchTuning branches;
    LevelTuning levels;
    CharacterTuning characters;
    DailyRewardTuning dailyReward;
    SoundTuning sound;
    CounterTuning counters;
    FlowTuning flow;
    ScreensTuning screens;
    ColumnTuning column;
    PlayerTuning player;
    FeedbackTuning feedback;
    PowerUpTuning powerUps;
    AmbianceTuning ambiance;
    OutsideServicesTuning services;
    SpecialCubeTuning specialCubes;
    SaveNoticeTuning saveNotice;
    JuiceTuning juice;
};

// Reads and checks every data file. Throws data::DataError naming the file, record and field.
Tuning LoadTuning();
SceneTuning LoadSceneTuning();
BranchTuning LoadBranchTuning();
BranchTuning ReadBranchTuning(const data::Document& doc);
LevelTuning LoadLevelTuning(const BranchTuning& branches);
LevelTuning ReadLevelTuning(const data::Document& doc, const BranchTuning& branches);
CharacterTuning LoadCharacterTuning();
CharacterTuning ReadCharacterTuning(const data::Document& doc);
DailyRewardTuning LoadDailyRewardTuning();
DailyRewardTuning ReadDailyRewardTuning(const data::Document& doc);

SoundTuning LoadSoundTuning();
SoundTuning ReadSoundTuning(const data::Document& doc);
CounterTuning LoadCounterTuning();
CounterTuning ReadCounterTuning(const data::Document& doc);
FlowTuning LoadFlowTuning();
ColumnTuning LoadColumnTuning();
ColumnTuning ReadColumnTuning(const data::Document& doc);
FlowTuning ReadFlowTuning(const data::Document& doc);
ScreensTuning LoadScreensTuning();
ScreensTuning ReadScreensTuning(const data::Document& doc);
// One UI element's placement, image and label (the reader's other keys are left to the caller).
UiElementTuning ReadUiElement(const data::Reader& r);
PlayerTuning LoadPlayerTuning();
FeedbackTuning LoadFeedbackTuning();
FeedbackTuning ReadFeedbackTuning(const data::Document& doc);
PowerUpTuning LoadPowerUpTuning();
PowerUpTuning ReadPowerUpTuning(const data::Document& doc);
AmbianceTuning LoadAmbianceTuning();
AmbianceTuning ReadAmbianceTuning(const data::Document& doc);
SpecialCubeTuning LoadSpecialCubeTuning();
SpecialCubeTuning ReadSpecialCubeTuning(const data::Document& doc);
SaveNoticeTuning LoadSaveNoticeTuning();
JuiceTuning LoadJuiceTuning();
PlayerTuning ReadPlayerTuning(const data::Document& doc);

}  // namespace scene
