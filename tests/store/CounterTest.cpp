// The stored counters: initial values, changes written at once with their events, no clamping,
// one live copy per program run, values loaded once per run.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/World.h"
#include "scene/GameScene.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "store/LevelManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ScoreManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SpeedUpSecondManager.h"
#include "support/GameFixture.h"

namespace {

using namespace Ombrel;

// One of the seven alike counters, reached through its own names; values widened to double.
struct Counter {
    const char* name;
    const char* key;
    // Decides which typed getter reads the key back, and whether a fraction survives in add and
    // remove.
    bool isFloat;
    // Looks the counter up through Instance on each call, so a Counter made before RestartProgram
    // reads the new run's object afterwards.
    std::function<double()> value;
    // The amount is cast to the counter's own type: 3.5 reaches an integer counter as 3.
    std::function<void(double)> add, remove;
    // The handler keeps a reference to the vector, so the vector must outlive the subscription.
    std::function<engine::Subscription(std::vector<double>&)> subscribe;
    // Changes the tuning only; a counter that has already loaded does not notice until the next
    // program run.
    std::function<void(scene::CounterTuning&, double)> setInitial;
};

// T and V are deduced from the member pointers, the event and the tuning field together, so a row
// that mixes two counters of different value types does not compile. Two of the same type can
// still be mixed up, which is left to the tests to catch.
template <typename T, typename V>
Counter Make(const char* name, const char* key, V (T::*get)() const, void (T::*add)(V), void (T::*remove)(V),
             engine::ProgramStatic<engine::Event<V>>* event, V scene::CounterTuning::*initial) {
    return {name,
            key,
            std::is_same_v<V, float>,
            [get] { return static_cast<double>((T::Instance->Get()->*get)()); },
            [add](double a) { (T::Instance->Get()->*add)(static_cast<V>(a)); },
            [remove](double a) { (T::Instance->Get()->*remove)(static_cast<V>(a)); },
            [event](std::vector<double>& seen) {
                return (*event)->Subscribe([&seen](V v) { seen.push_back(static_cast<double>(v)); });
            },
            [initial](scene::CounterTuning& t, double v) { t.*initial = static_cast<V>(v); }};
}

// The names are not uniform: the level goes down through RemoveBoostSecond. A new counter of this
// kind needs a row here to be covered by the tests that loop over the list.
std::vector<Counter> Counters() {
    return {
        Make("coins", CoinManager::PPK_COINS, &CoinManager::Coins, &CoinManager::AddCoins,
             &CoinManager::RemoveCoins, &CoinManager::CoinsUpdated, &scene::CounterTuning::initialCoins),
        Make("diamonds", DiamondManager::PPK_DIAMONDS, &DiamondManager::Diamonds, &DiamondManager::AddDimonds,
             &DiamondManager::RemoveDimonds, &DiamondManager::DiamondsUpdated,
             &scene::CounterTuning::initialDiamonds),
        Make("keys", KeyManager::PPK_KEYS, &KeyManager::Keys, &KeyManager::AddKeys, &KeyManager::RemoveKeys,
             &KeyManager::KeysUpdated, &scene::CounterTuning::initialKeys),
        Make("level", LevelManager::PPK_LEVEL, &LevelManager::Level, &LevelManager::AddLevel,
             &LevelManager::RemoveBoostSecond, &LevelManager::LevelUpdated,
             &scene::CounterTuning::initialLevel),
        Make("speed-up", SpeedUpSecondManager::PPK_SPEEDUPSECOND, &SpeedUpSecondManager::SpeedUpSecond,
             &SpeedUpSecondManager::AddSpeedUpSecond, &SpeedUpSecondManager::RemoveSpeedUpSecond,
             &SpeedUpSecondManager::SpeedUpSecondUpdated, &scene::CounterTuning::initialSpeedUpSecond),
        Make("shield", ShieldSecondManager::PPK_SHIELDSECOND, &ShieldSecondManager::ShieldSecond,
             &ShieldSecondManager::AddShieldSecond, &ShieldSecondManager::RemoveShieldSecond,
             &ShieldSecondManager::ShieldSecondUpdated, &scene::CounterTuning::initialShieldSecond),
        Make("magnet", MagnetSecondManager::PPK_MAGNETSECOND, &MagnetSecondManager::MagnetSecond,
             &MagnetSecondManager::AddMagnetSecond, &MagnetSecondManager::RemoveMagnetSecond,
             &MagnetSecondManager::MagnetSecondUpdated, &scene::CounterTuning::initialMagnetSecond),
    };
}

class CounterTest : public support::GameFixture {
protected:
    // The stored value under the counter's key, read with the counter's own type; -999 when the key is
    // absent or holds the other type.
    double Stored(const Counter& c) const {
        if (c.isFloat) return fakes.settings->GetFloat(c.key, -999);
        return fakes.settings->GetInt(c.key, -999);
    }
};

TEST_F(CounterTest, EmptyStoreGivesTheInitialValuesAndWritesNothing) {
    std::vector<Counter> counters = Counters();
    // Seven different values, 11 to 17, so a counter that takes its initial value from another's
    // field is found out.
    for (size_t i = 0; i < counters.size(); ++i)
        counters[i].setInitial(tuning.counters, 11.0 + static_cast<double>(i));
    // Initial values are taken when the counters load, so the changed tuning needs a new run and
    // then its first frame.
    RestartProgram();
    Step();
    for (size_t i = 0; i < counters.size(); ++i) {
        SCOPED_TRACE(counters[i].name);
        EXPECT_EQ(counters[i].value(), 11.0 + static_cast<double>(i));
        // An initial value lives in memory alone; the key appears with the first change.
        EXPECT_FALSE(fakes.settings->HasKey(counters[i].key));
    }
    EXPECT_EQ((*ScoreManager::Instance)->HighScore(), 0);
    EXPECT_EQ((*ScoreManager::Instance)->Score(), 0);
}

TEST_F(CounterTest, AFirstStartIsAtLevelOne) {
    Step();
    EXPECT_EQ((*LevelManager::Instance)->Level(), 1);
}

TEST_F(CounterTest, AddThenRemoveIsStoredAtOnceWithItsTypeAndRaisesBoth) {
    Step();
    for (const Counter& c : Counters()) {
        SCOPED_TRACE(c.name);
        // Counters need not start at zero, as the level starts at 1, so the checks are relative to
        // the balance found here.
        double before = c.value();
        std::vector<double> seen;
        // Declared after the vector and therefore destroyed before it, at the end of each pass.
        engine::Subscription sub = c.subscribe(seen);
        c.add(5);
        // Written before any further frame, under the counter's key, with the counter's type.
        EXPECT_EQ(Stored(c), before + 5);
        if (c.isFloat) {
            // Reading with the other type falls back to the default, which shows the key holds the
            // counter's own type.
            EXPECT_EQ(fakes.settings->GetInt(c.key, -1), -1);
        } else {
            EXPECT_EQ(fakes.settings->GetFloat(c.key, -1), -1);
        }
        c.remove(5);
        EXPECT_EQ(Stored(c), before);
        EXPECT_EQ(c.value(), before);
        // One event for each change, carrying the new balance and not the amount: a level of 1
        // reports 6, then 1.
        EXPECT_EQ(seen, (std::vector<double>{before + 5, before}));
    }
}

TEST_F(CounterTest, RemovingMoreThanTheBalanceStoresANegativeValueThatARestartReadsBack) {
    Step();
    std::vector<Counter> counters = Counters();
    // For a level of 1 the amount is 4.5, cut to 4, which leaves -3. A float counter goes down to
    // -3.5.
    for (const Counter& c : counters) c.remove(c.value() + 3.5);
    RestartProgram();
    Step();
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.name);
        // Integer counters take the amount truncated to 3: the balance plus 3 below zero. A negative
        // power-up length is stored as it is but read as no length at all.
        EXPECT_EQ(Stored(c), c.isFloat ? -3.5 : -3.0);
        EXPECT_EQ(c.value(), c.isFloat ? 0.0 : -3.0);
    }
}

TEST_F(CounterTest, SceneReloadKeepsTheLiveValuesAndRestartRereadsThem) {
    Step();
    // Kept to compare identity after the scene load. After the restart the counter is looked up
    // again, because this pointer belongs to the earlier run.
    CoinManager* coins = CoinManager::Instance->Get();
    coins->AddCoins(2);
    // A value changed behind the counter's back is not read again until the program restarts.
    fakes.settings->SetInt(CoinManager::PPK_COINS, 99);
    world().LoadScene(scene::GAME_SCENE);
    Step(2);
    // Makes sure the scene really was loaded a second time; without that, the unchanged values
    // below would prove nothing.
    ASSERT_EQ(SceneLoads(), 2);
    EXPECT_EQ(CoinManager::Instance->Get(), coins);
    EXPECT_EQ(coins->Coins(), tuning.counters.initialCoins + 2);
    RestartProgram();
    Step();
    EXPECT_EQ((*CoinManager::Instance)->Coins(), 99);
}

// Each long-lived service: a second copy removes its own object as it wakes, and the first stays.
template <typename T>
void ExpectSecondCopyRemovesItself(engine::World& world) {
    T* first = T::Instance->Get();
    // Needs a live first copy, so the caller has to run a frame on the scene before.
    ASSERT_NE(first, nullptr);
    engine::GameObject& other = world.CreateObject("copy");
    // A Ref turns false once its object is gone, which a plain reference could not tell.
    engine::Ref<engine::GameObject> copy(&other);
    // The component wakes inside this call and takes its object with it, so the reference to the
    // object must not be used from here on.
    other.AddComponent<T>();
    EXPECT_FALSE(copy);
    EXPECT_EQ(T::Instance->Get(), first);
    EXPECT_TRUE(first->gameObject().alive());
}

TEST_F(CounterTest, ASecondCopyOfACounterRemovesItsOwnObject) {
    Step();
    ExpectSecondCopyRemovesItself<CoinManager>(world());
    ExpectSecondCopyRemovesItself<DiamondManager>(world());
    ExpectSecondCopyRemovesItself<KeyManager>(world());
    ExpectSecondCopyRemovesItself<LevelManager>(world());
    ExpectSecondCopyRemovesItself<SpeedUpSecondManager>(world());
    ExpectSecondCopyRemovesItself<ShieldSecondManager>(world());
    ExpectSecondCopyRemovesItself<MagnetSecondManager>(world());
    // Not among the seven alike counters, but bound by the same rule of one live copy.
    ExpectSecondCopyRemovesItself<ScoreManager>(world());
}

TEST_F(CounterTest, ScoreRaisesTheBestScoreOnlyWhenItPassesIt) {
    // Has to come before the first frame, when the best score is read from the store.
    fakes.settings->SetInt(ScoreManager::HIGHSCORE, 3);
    Step();
    ScoreManager& score = **ScoreManager::Instance;
    std::vector<int> scores, bests;
    engine::Subscription s1 = ScoreManager::ScoreUpdated->Subscribe([&](int v) { scores.push_back(v); });
    engine::Subscription s2 = ScoreManager::HighscoreUpdated->Subscribe([&](int v) { bests.push_back(v); });
    ASSERT_EQ(score.HighScore(), 3);

    score.AddScore(3);  // equal to the best: not a new best
    EXPECT_FALSE(score.HasNewHighScore());
    score.AddScore(1);  // 4 passes 3
    EXPECT_TRUE(score.HasNewHighScore());
    score.AddScore(1);  // each further point extends it
    EXPECT_TRUE(score.HasNewHighScore());
    EXPECT_EQ(fakes.settings->GetInt(ScoreManager::HIGHSCORE, -1), 5);
    score.AddScore(0);  // stays at the best: the flag describes this last addition
    EXPECT_FALSE(score.HasNewHighScore());
    score.UpdateHighScore(5);  // equal: nothing
    // Four additions give four events, the last repeating 5 because adding 0 is reported too.
    // UpdateHighScore adds none.
    EXPECT_EQ(scores, (std::vector<int>{3, 4, 5, 5}));
    // Only 4 and 5 passed the best of their moment; the 3 that equalled it and the repeated 5
    // raise nothing.
    EXPECT_EQ(bests, (std::vector<int>{4, 5}));

    fakes.settings->SetInt(ScoreManager::HIGHSCORE, 8);
    // Besides clearing the score and the flag, this reads the best score again: the 8 written
    // straight to the store replaces the 5 reached above.
    score.Reset();
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.HighScore(), 8);
    EXPECT_FALSE(score.HasNewHighScore());
}

TEST_F(CounterTest, ScoreIsNotStoredButTheBestScoreSurvivesARestart) {
    Step();
    (*ScoreManager::Instance)->AddScore(7);
    // The 7 passed a best of 0 and was stored during the addition, so nothing has to be saved
    // before the program ends.
    RestartProgram();
    Step();
    EXPECT_EQ((*ScoreManager::Instance)->Score(), 0);
    EXPECT_EQ((*ScoreManager::Instance)->HighScore(), 7);
}

}  // namespace
