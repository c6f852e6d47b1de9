// Characters on the game scene: the list from data/characters.json, the stored choice, the unlock
// state under each name and buying with coins, one live manager however often the scene loads.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/Rendering.h"
#include "scene/GameScene.h"
#include "scene/StateDump.h"
#include "store/Character.h"
#include "store/CharacterManager.h"
#include "store/CoinManager.h"
#include "support/GameFixture.h"

namespace {

using namespace Ombrel;

class CharacterManagerTest : public support::GameFixture {
protected:
    void SetUp() override {
        support::GameFixture::SetUp();
        Step();  // the counters load their values on the first frame
    }
    CharacterManager& Manager() { return **CharacterManager::Instance; }
    Character& At(size_t i) { return *Manager().characters.at(i)->GetComponent<Character>(); }
    CoinManager& Coins() { return **CoinManager::Instance; }
};

TEST_F(CharacterManagerTest, NewInstallPlaysTheFreeFirstCharacter) {
    EXPECT_EQ(Manager().CurrentCharacterIndex(), 0);
    EXPECT_EQ(Manager().CurrentCharacter(), &At(0));
    ASSERT_EQ(Manager().characters.size(), 15u);
    for (size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(i).characterSequenceNumber, static_cast<int>(i));
        EXPECT_EQ(At(i).IsUnlocked(), At(i).isFree);
    }
    EXPECT_TRUE(At(0).isFree);
}

TEST_F(CharacterManagerTest, EachCharacterCarriesItsLookAndUpperCasedName) {
    for (size_t i = 0; i < tuning.characters.characters.size(); ++i) {
        const scene::CharacterEntryTuning& t = tuning.characters.characters[i];
        SCOPED_TRACE(t.characterName);
        std::string upper = t.characterName;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(At(i).characterName, upper);
        EXPECT_EQ(At(i).price, t.price);
        auto* look = Manager().characters[i]->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(look->enabled());  // carried for the figure, never drawn itself
        EXPECT_EQ(look->mesh, t.mesh);
        // The figure wearing it shows the player's colour; the character keeps its own colour aside.
        EXPECT_EQ(look->sharedMaterial, &world().GetMaterial("Player"));
        EXPECT_EQ(world().GetMaterial("Character " + t.characterName).GetColor("_BaseColor"), t.color);
    }
}

TEST_F(CharacterManagerTest, ChoiceIsStoredSavedAndReadOnEveryAccess) {
    int saves = fakes.settings->SaveCount();
    Manager().CurrentCharacterIndex(7);
    EXPECT_EQ(fakes.settings->GetInt(CharacterManager::CURRENT_CHARACTER_KEY, -1), 7);
    EXPECT_EQ(fakes.settings->SaveCount(), saves + 1);
    EXPECT_EQ(Manager().CurrentCharacter(), &At(7));
    EXPECT_EQ(scene::DumpState(world())["CurrentCharacterIndex"], 7);
    fakes.settings->SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 3);
    EXPECT_EQ(Manager().CurrentCharacterIndex(), 3);
    // A stored index outside the list names no character.
    for (int damaged : {15, -1}) {
        fakes.settings->SetInt(CharacterManager::CURRENT_CHARACTER_KEY, damaged);
        EXPECT_EQ(Manager().CurrentCharacter(), nullptr);
    }
}

TEST_F(CharacterManagerTest, UnlockChargesOnceAndOnlyWhenAffordable) {
    Character& acorn = At(1);
    ASSERT_GT(acorn.price, 0);
    const std::string key = acorn.StoredKey();

    Coins().AddCoins(acorn.price - 1);
    EXPECT_FALSE(acorn.Unlock());
    EXPECT_EQ(Coins().Coins(), acorn.price - 1);
    EXPECT_FALSE(fakes.settings->HasKey(key));

    Coins().AddCoins(1);  // exactly the price
    int saves = fakes.settings->SaveCount();
    EXPECT_TRUE(acorn.Unlock());
    EXPECT_EQ(Coins().Coins(), 0);
    EXPECT_EQ(fakes.settings->GetInt(key, 0), Character::UNLOCKED);
    EXPECT_GT(fakes.settings->SaveCount(), saves);
    EXPECT_TRUE(acorn.IsUnlocked());

    Coins().AddCoins(5000);  // bought already, or free: nothing is charged
    EXPECT_TRUE(acorn.Unlock());
    EXPECT_TRUE(At(0).Unlock());
    EXPECT_EQ(Coins().Coins(), 5000);
}

TEST_F(CharacterManagerTest, NamesDifferingOnlyInCaseShareOneKey) {
    auto& object = world().CreateObject("Lookalike");
    auto& lookalike = object.AddComponent<Character>();
    lookalike.characterName = "aCoRn";  // set after its Awake, so it is still mixed case here
    EXPECT_EQ(lookalike.StoredKey(), At(1).StoredKey());
    EXPECT_FALSE(lookalike.IsUnlocked());
    Coins().AddCoins(At(1).price);
    ASSERT_TRUE(At(1).Unlock());
    EXPECT_TRUE(lookalike.IsUnlocked());
}

TEST_F(CharacterManagerTest, OneLiveManagerAcrossSceneLoads) {
    CharacterManager* first = &Manager();
    world().LoadSceneNow(scene::GAME_SCENE);
    Step();
    EXPECT_EQ(&Manager(), first);
    ASSERT_EQ(Manager().characters.size(), 15u);
    for (auto& c : Manager().characters) EXPECT_TRUE(c);  // its characters live on with it
    EXPECT_EQ(world().Find("CharacterManager"), &first->gameObject());
}

}  // namespace
