// The screens on the "Canvas": every element of data/screens.json, the screen controller wired to
// them (start screen, HUD, game over, level up, menus), the reward panel, the back key's exit alert,
// the premium switch, and the UIManager operations their buttons call. Built after the level, so
// the screen controller and the customize screen reach the level builder.
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "level/LevelCreationManager.h"
#include "platform/Registry.h"
#include "scene/BuildScreens.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "screens/AdCalls.h"
#include "screens/AndroidBackButtonHandler.h"
#include "screens/Customize.h"
#include "screens/PremiumFeaturesManager.h"
#include "screens/PrizeMachine.h"
#include "screens/RewardUIController.h"
#include "screens/UIManager.h"
#include "store/CharacterManager.h"

namespace scene {

namespace {

using Args = std::vector<std::string>;

// Reads argument i as a whole number. std::stoi stops at the first character that does not fit, so
// the count it leaves in used is compared with the text's length: "12x" parses as 12 with used at
// 2 of 3 characters and is rejected, while "-3" passes. Text without a leading number makes stoi
// itself throw std::invalid_argument, and a number too large for int throws std::out_of_range, so
// callers can meet either type.
int IntArg(const Args& args, size_t i) {
    if (args.size() <= i) throw std::invalid_argument("expected a number");
    size_t used = 0;
    int v = std::stoi(args[i], &used);
    if (used != args[i].size()) throw std::invalid_argument("expected a number, got \"" + args[i] + "\"");
    return v;
}

// The element a Hide operation's binding names (hidden or not), or nullptr without one.
engine::GameObject* ObjectArg(const Args& args) {
    if (args.empty()) return nullptr;
    // The lookup happens when the button is pressed, in the world current at that moment, so no
    // object pointer is kept from build time.
    return engine::World::Current().Find(args[0]);
}

// Fills the controller's references by element name: Ref hands over the whole object, to be shown
// or hidden, and Part a single component on it, such as the text that is rewritten. The names must
// match those in the screens data, and the tree must already be built, because nothing is created
// here.
void WireStartScreen(Ombrel::UIManager& m, const UiTree& ui) {
    m.header = ui.Ref("Header");
    m.title = ui.Ref("Title");
    m.playButton = ui.Ref("PlayButton");
    m.homeButtons = ui.Ref("HomeButtons");
    m.dailyRewardBtn = ui.Ref("DailyRewardButton");
    m.dailyRewardBtnText = ui.Part<engine::Text>("DailyRewardText");
    m.watchForCoinsBtn = ui.Ref("WatchForCoinsButton");
    m.bonusGiftBoxButton = ui.Ref("BonusGiftBoxButton");
    m.leaderboardBtn = ui.Ref("LeaderboardButton");
    m.startLevelBar = ui.Ref("StartLevelBar");
    m.bestScore = ui.Part<engine::Text>("BestScore");
    m.coinText = ui.Part<engine::Text>("CoinText");
    m.diamondText = ui.Part<engine::Text>("DiamondText");
    m.keys = ui.Part<engine::Text>("KeysText");
    m.prizeMachineCount = ui.Part<engine::Text>("PrizeMachineCount");
    m.currentLevel = ui.Part<engine::Text>("CurrentLevel");
    m.score = ui.Part<engine::Text>("Score");
    m.prizeUIDangerMark = ui.Ref("PrizeUIDangerMark");
    m.customizeDangerMark = ui.Ref("CustomizeDangerMark");
    m.itemProgressPanelDangerMark = ui.Ref("ItemProgressPanelDangerMark");
    m.settingsUI = ui.Ref("SettingsUI");
    m.customizeUI = ui.Ref("CustomizeUI");
    m.prizeUI = ui.Ref("PrizeUI");
    m.rewardUI = ui.Ref("RewardUI");
    m.shareUI = ui.Ref("ShareUI");
    m.soundOnBtn = ui.Ref("SoundOnButton");
    m.soundOffBtn = ui.Ref("SoundOffButton");
    m.musicOnBtn = ui.Ref("MusicOnButton");
    m.musicOffBtn = ui.Ref("MusicOffButton");
    m.vibrationOnBtn = ui.Ref("VibrationOnButton");
    m.colorPatternsOnBtn = ui.Ref("ColorPatternsOnButton");
    m.colorPatternsOffBtn = ui.Ref("ColorPatternsOffButton");
    m.vibrationOffBtn = ui.Ref("VibrationOffButton");
}

// The second half of the wiring, for the elements used during and after a run. It works like
// WireStartScreen and shares no fields with it, so the two can run in either order.
void WireRunScreens(Ombrel::UIManager& m, const UiTree& ui) {
    m.gameProgressBar = ui.Ref("GameProgressBar");
    m.gameUiLevelBar = ui.Ref("GameUiLevelBar");
    m.gameUiLevelProgressBar = ui.Part<engine::Image>("GameUiLevelProgressBar");
    m.gameUiCurrentLevel = ui.Part<engine::Text>("GameUiCurrentLevel");
    m.levelCompletCount = ui.Part<engine::Text>("LevelCompletCount");
    m.boost = ui.Ref("Boost");
    m.magnet = ui.Ref("Magnet");
    m.Shield = ui.Ref("Shield");
    m.boostLock = ui.Ref("BoostLock");
    m.magnetLock = ui.Ref("MagnetLock");
    m.ShieldLock = ui.Ref("ShieldLock");
    m.itemProgressPanel = ui.Ref("ItemProgressPanel");
    // Tiers count from 0, so the screens data needs one element per tier, from "ItemProgressBar0"
    // up to ITEM_TIERS - 1. Raising ITEM_TIERS calls for another element there.
    for (int i = 0; i < Ombrel::UIManager::ITEM_TIERS; ++i)
        m.itemProgressBar[static_cast<size_t>(i)] = ui.Ref("ItemProgressBar" + std::to_string(i));
    m.gameOverPanel = ui.Ref("GameOverPanel");
    m.continueCounterPanel = ui.Ref("ContinueCounterPanel");
    m.continueCounterText = ui.Part<engine::Text>("ContinueCounterText");
    m.notEnoughDiamondsPopup = ui.Ref("NotEnoughDiamondsPopup");
    m.newBestScorePanel = ui.Ref("NewBestScorePanel");
    m.gameOverSkerlNumber = ui.Part<engine::Text>("GameOverSkerlNumber");
    m.gameOverTempBestScore = ui.Part<engine::Text>("GameOverTempBestScore");
    m.newBestScoreText = ui.Part<engine::Text>("NewBestScoreText");
    m.skerlAndGameScorePanel = ui.Part<engine::RectTransform>("SkerlAndGameScorePanel");
    m.shareContent = ui.Part<engine::RectTransform>("ShareContent");
    m.levelUpPanel = ui.Ref("LevelUpPanel");
    m.prizeChestClose = ui.Ref("PrizeChestClose");
    m.prizeChestOpen = ui.Ref("PrizeChestOpen");
    m.prizeSunBrust = ui.Ref("PrizeSunBrust");
    m.newBestScoreLevelUpPanel = ui.Ref("NewBestScoreLevelUpPanel");
    m.skerlMatchLevelUp = ui.Part<engine::Text>("SkerlMatchLevelUp");
    m.bestScoreLevelUp = ui.Part<engine::Text>("BestScoreLevelUp");
    m.newBestScoreLevelUp = ui.Part<engine::Text>("NewBestScoreLevelUp");
    m.skerlAndGameScoreLevelUpPanel = ui.Part<engine::RectTransform>("SkerlAndGameScoreLevelUpPanel");
}

// Puts the controller on the existing "RewardUI" element, the same object WireStartScreen gives to
// the screen controller. The caller stores the returned reference in the screen controller.
Ombrel::RewardUIController& BuildRewardPanel(const UiTree& ui) {
    auto& reward = ui.Object("RewardUI").AddComponent<Ombrel::RewardUIController>();
    reward.animatedGiftBox = ui.Ref("AnimatedGiftBox");
    reward.congratsText = ui.Ref("CongratsText");
    reward.sunburst = ui.Ref("Sunburst");
    reward.reward = ui.Ref("Reward");
    // The order matters: a reward class is the index here, 0 for coins and 1 for diamonds,
    // matching the numbers the reward operations accept.
    reward.rewardsClass = {ui.Ref("RewardCoinIcon"), ui.Ref("RewardDiamondIcon")};
    reward.rewardText = ui.Part<engine::Text>("RewardText");
    return reward;
}

// The offer's label shows the price the game manager charges, so the two never disagree.
void LabelContinuePrice(const UiTree& ui, int price) {
    engine::Text* label = ui.Part<engine::Text>("ContinueDiamondButton").Get();
    // Only the first mark is replaced, and a label without one stays as written. With a price of
    // 5, "Continue {price}" has the mark at position 9, and its 7 characters give way to "5",
    // leaving "Continue 5".
    const std::string mark = "{price}";
    if (size_t at = label->text.find(mark); at != std::string::npos)
        label->text.replace(at, mark.size(), std::to_string(price));
}

// Links that are not configured, and the rating on a platform without a store, offer nothing:
// their buttons are not shown.
void HideUnconfiguredLinks(const UiTree& ui, const ScreensTuning& t) {
    platform::RuntimePlatform p = platform::Registry().application->Platform();
    // The link must belong to the running platform: on Android a filled App Store link does not
    // help, and the rate button stays hidden while the Play Store link is empty. On platforms
    // other than these two, store is false whatever the links say.
    bool store = (p == platform::RuntimePlatform::Android && !t.playStoreLink.empty()) ||
                 (p == platform::RuntimePlatform::IOS && !t.appStoreLink.empty());
    if (!store) ui.Object("RateButton").SetActive(false);
    if (t.facebookLink.empty()) ui.Object("FacebookButton").SetActive(false);
    if (t.twitterLink.empty()) ui.Object("TwitterButton").SetActive(false);
}

// Registers an operation that takes arguments under the "UIManager." prefix. The reference is
// captured by value and looked up at each call, so once the controller is gone the call does
// nothing and its arguments are not even parsed.
template <typename Fn>
void On(engine::Operations& ops, engine::Ref<Ombrel::UIManager> screens, const char* name, Fn fn) {
    ops.Register(std::string("UIManager.") + name, [screens, fn](const Args& args) {
        if (Ombrel::UIManager* m = screens.Get()) fn(*m, args);
    });
}

void RegisterScreenOperations(engine::World& world, Ombrel::UIManager& ui) {
    engine::Ref<Ombrel::UIManager> s(&ui);
    auto& ops = world.operations();
    using M = Ombrel::UIManager;
    // Operations without arguments, by name.
    const std::pair<const char*, void (M::*)()> plain[] = {
        {"StartGame", &M::StartGame},
        {"EndGame", &M::EndGame},
        {"RestartGame", &M::RestartGame},
        {"NextLevelButton", &M::NextLevelButton},
        {"ShowSettingsUI", &M::ShowSettingsUI},
        {"HideSettingsUI", &M::HideSettingsUI},
        {"ShowCustomızeUI", &M::ShowCustomızeUI},
        {"ShowPrizeUI", &M::ShowPrizeUI},
        {"HideRewardUI", &M::HideRewardUI},
        {"WatchAdForDiamonds", &M::WatchAdForDiamonds},
        {"WatchAdForLostGame", &M::WatchAdForLostGame},
        {"WatchAdForPrizeKeys", &M::WatchAdForPrizeKeys},
        {"HideNotEnoughDiamondsPopup", &M::HideNotEnoughDiamondsPopup},
        {"ShowShareUI", &M::ShowShareUI},
        {"HideShareUI", &M::HideShareUI},
        {"ShowLeaderboardUI", &M::ShowLeaderboardUI},
        {"ToggleSound", &M::ToggleSound},
        {"ToggleMusic", &M::ToggleMusic},
        {"ToggleVibration", &M::ToggleVibration},
        {"ToggleColorPatterns", &M::ToggleColorPatterns},
        {"RateApp", &M::RateApp},
        {"OpenFacebookPage", &M::OpenFacebookPage},
        {"OpenTwitterPage", &M::OpenTwitterPage},
        {"ButtonClickSound", &M::ButtonClickSound},
        {"OpenItemProgressPanel", &M::OpenItemProgressPanel},
        {"CloseItemProgressPanel", &M::CloseItemProgressPanel},
    };
    // The table holds member function pointers, so a new operation without arguments needs just
    // one more row. Those that read arguments go through On below instead.
    RegisterPlainOperations(ops, s, plain, "UIManager.");
    // "HideCustomızeUI POPUP": the popup named is hidden with the panel.
    On(ops, s, "HideCustomızeUI", [](M& m, const Args& a) { m.HideCustomızeUI(ObjectArg(a)); });
    // The popup is optional here too: without an argument the method receives nullptr.
    On(ops, s, "HidePrizeUI", [](M& m, const Args& a) { m.HidePrizeUI(ObjectArg(a)); });
    // "ShowRewardUI REWARD CLASS" and "GrabDailyReward CLASS": classes 0 coins, 1 diamonds.
    On(ops, s, "ShowRewardUI", [](M& m, const Args& a) {
        // The class is the second argument and is read first, so a call with just an amount fails
        // before anything is shown. "50 1" gives class 1 and amount 50, a reward of 50 diamonds.
        // Other classes are refused because rewardsClass holds just two icons.
        int rewardClass = IntArg(a, 1);
        if (rewardClass != 0 && rewardClass != 1) throw std::invalid_argument("reward class is 0 or 1");
        m.ShowRewardUI(IntArg(a, 0), rewardClass);
    });
    On(ops, s, "GrabDailyReward", [](M& m, const Args& a) {
        // Here the class is the first and only argument read; no amount is passed, unlike
        // ShowRewardUI.
        int rewardClass = IntArg(a, 0);
        if (rewardClass != 0 && rewardClass != 1) throw std::invalid_argument("reward class is 0 or 1");
        m.GrabDailyReward(rewardClass);
    });
    // The share panel's button hands the panel's message to the system's share sheet.
    ops.Register("ShareUIController.Share", [s] {
        Ombrel::UIManager* m = s.Get();
        if (!m) return;  // the screens of an earlier scene load are gone
        engine::GameObject* panel = m->shareUI.Get();
        // The message is taken from a text found on the share panel or below it, so the screens
        // data decides what is shared. Without a panel or a text, an empty message is handed over.
        auto* message = panel ? panel->GetComponentInChildren<engine::Text>() : nullptr;
        platform::Registry().sharePanel->Share(message ? message->text : std::string(), {});
        m->HideShareUI();
    });
}

void BuildPremiumSwitch(engine::World& world, const ScreensTuning& t) {
    // Components wake once the scene is built, so the switch is set before it acts; a copy made by a
    // later scene load removes itself as it wakes.
    engine::GameObject& go = world.CreateObject("PremiumFeaturesManager");
    go.AddComponent<Ombrel::PremiumFeaturesManager>().enablePremiumFeatures = t.enablePremiumFeatures;
}

}  // namespace

// The order matters: the elements come first, then the controller wired to them by name, then the
// links to the game manager and the level builder, and the operations last, once what they call is
// in place.
void BuildScreens(engine::World& world, const Tuning& tuning) {
    const ScreensTuning& t = tuning.screens;
    BuildPremiumSwitch(world, t);

    engine::GameObject& canvas = CreateCanvas(world, "Canvas");
    UiTree ui;
    // One tree collects the elements of every top-level node, so the steps below can find an
    // element by name wherever it sits on the canvas.
    for (const UiNodeTuning& node : t.canvas) ui.Build(world, canvas, node);
    LabelContinuePrice(ui, tuning.flow.continuePriceDiamonds);
    HideUnconfiguredLinks(ui, t);

    auto& m = canvas.AddComponent<Ombrel::UIManager>();
    WireStartScreen(m, ui);
    WireRunScreens(m, ui);
    // Filled by position: Play Store, App Store, Facebook, Twitter. All four are plain links, so
    // swapping two would still compile and open the wrong page.
    m.appInfo = {t.playStoreLink, t.appStoreLink, t.facebookLink, t.twitterLink};
    m.rewardUIController = &BuildRewardPanel(ui);

    engine::GameObject* managerObject = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* gm = managerObject ? managerObject->GetComponent<Ombrel::GameManager>() : nullptr;
    // Without a game manager the build stops here with an exception instead of leaving screens
    // whose buttons lead nowhere. BuildGameFlow must have run before.
    if (!gm) throw std::logic_error("the screens need the game manager's object");
    // The two managers refer to each other, so both directions are set together.
    gm->uiManager = &m;
    m.gameManager = gm;
    // Taken over from the game manager, where BuildLevel puts it. If that had not run yet, this
    // reference would stay empty and the customize link below would be skipped, both without an
    // error.
    m.levelCreationManager = gm->levelCreationManager;

    Ombrel::Customize& customize = BuildCustomize(world, tuning, ui);
    if (Ombrel::LevelCreationManager* lcm = gm->levelCreationManager.Get()) lcm->customize = &customize;
    m.prizeMachine = &BuildPrizeMachine(world, t, ui);

    auto& back = canvas.AddComponent<Ombrel::AndroidBackButtonHandler>();
    back.title = t.exitTitle;
    back.message = t.exitMessage;
    back.yesButton = t.exitYes;
    back.noButton = t.exitNo;

    RegisterScreenOperations(world, m);
}

}  // namespace scene
