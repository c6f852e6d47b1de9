// What the figure's trigger volume meets: branches (the colour rule and death), collectibles,
// power-ups, special cubes and trunk segments, in a normal run and during the level-end sweep.
#include "engine/Animation.h"
#include "engine/LookEvents.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "objects/ColorCube.h"
#include "objects/LazerControl.h"
#include "player/PlayerController.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/SoundManager.h"
#include "store/Vibrator.h"

namespace Ombrel {

namespace {

constexpr int DEATH_VIBRATION_MS = 100;
constexpr int BLACK_CUBE_VIBRATION_MS = 20;

// Tags of the items the sweep removes without effect.
bool IsItem(const engine::GameObject& go) {
    // Tag::PICK_UPS decides what the sweep clears away; an item whose tag is not in it is left
    // standing.
    for (const char* tag : Tag::PICK_UPS)
        if (go.CompareTag(tag)) return true;
    return false;
}

// The picture's sparkle for an item taken, in the colour of its look, flying to its counter if it
// has one (a look event: the game never reads it).
void PostPickUpLook(const engine::GameObject& item) {
    // The item's own renderer comes first, else the first child that has one; an item without a
    // coloured material sparkles white.
    const engine::MeshRenderer* look = item.GetComponent<engine::MeshRenderer>();
    for (const engine::Transform* child : item.transform().children())
        if (!look) look = child->gameObject().GetComponent<engine::MeshRenderer>();
    const engine::Material* m = look ? look->material() : nullptr;
    engine::Color color =
        m && m->HasColor(Prop::BASE_COLOR) ? m->GetColor(Prop::BASE_COLOR) : engine::Color::White();
    const char* toward = item.CompareTag(Tag::GOLD)      ? Look::COIN_COUNTER
                         : item.CompareTag(Tag::DIAMOND) ? Look::DIAMOND_COUNTER
                                                         : "";
    // Position and colour are read from the live item, so this has to run before the item is
    // destroyed.
    engine::LookEvents::Post({Look::PICK_UP, item.transform().position(), color, toward});
}

}  // namespace

// Sorts contacts by phase. During the level-end sweep nothing reaches the colour rule, so no
// branch can kill the figure; in a normal run segments go to painting and the rest to RunContact.
void PlayerController::OnTriggerEnter(engine::BoxCollider& other) {
    engine::GameObject& go = other.gameObject();
    // The figure's own parts (the shield bubble shares the "Shield" tag with the item) are not met.
    if (go.transform().IsChildOf(transform())) return;
    if (isNewLevel) {
        SweepContact(go);
        if (go.CompareTag(Tag::TRUNK)) {
            // The segment turns plain at once here, without the painting delay of a normal run.
            if (auto* renderer = go.GetComponent<engine::MeshRenderer>()) renderer->sharedMaterial = trunkMat;
            StartCoroutine(InstateTrunkConfeti(&other));
        }
        return;
    }
    if (go.CompareTag(Tag::TRUNK)) {
        TrunkContact(other);
        return;
    }
    RunContact(go);
}

void PlayerController::SweepContact(engine::GameObject& other) {
    if (other.CompareTag(Tag::BRANCH)) {
        SoundManager::Play(&SoundManager::havocSoundEight);
        // The branch is removed through its own controller, so one without a BranchController
        // stays although the sound has played.
        if (auto* branch = other.GetComponent<BranchController>()) branch->callDestroyBranch();
    } else if (IsItem(other)) {
        engine::Destroy(&other);
    }
}

void PlayerController::TrunkContact(engine::BoxCollider& trunk) {
    // The authored first segment stands at x = 0 and is never painted.
    if (trunk.transform().position().x == 0) return;
    GameManager* manager = gameManager.Get();
    if (!manager) return;
    // Painting happens up to a second later, so the routine gets a handle to the segment instead
    // of a bare reference.
    engine::Ref<engine::BoxCollider> segment(&trunk);
    // The slow mode is tested first, so its delay of 1 s applies even if speed-up is on too;
    // otherwise speed-up paints after 0.1 s and a normal run after 0.5 s.
    if (manager->isGamePlayPowerUpMode) {
        StartCoroutine(LowSpeedChangeTrunkMat(segment));
    } else if (manager->isSpeedUpMode) {
        StartCoroutine(MaxSpeedChangeTrunkMat(segment));
    } else {
        StartCoroutine(NormalSpeedChangeTrunkMat(segment));
    }
}

void PlayerController::RunContact(engine::GameObject& other) {
    GameManager* manager = gameManager.Get();
    // PickUp dereferences gameManager without a test of its own and relies on this one.
    if (!manager) return;
    if (other.CompareTag(Tag::BRANCH)) {
        // BlockedTest has found a branch straight ahead: such a branch holds the figure back,
        // whatever its colour, and does not kill it.
        if (isBlockedByBranch) return;
        // Speed-up and shield smash branches of any colour; the branch handles that itself.
        if (!manager->isSpeedUpMode && !manager->isShieldMode) BranchContact(other);
        return;
    }
    PickUp(other);
}

// Compares the two base colours, not the material objects, and with a tolerance. If both materials
// are absent, both colours are the default one and the branch counts as a match.
void PlayerController::BranchContact(engine::GameObject& branch) {
    auto* renderer = branch.GetComponent<engine::MeshRenderer>();
    branchMat = renderer ? renderer->material() : nullptr;
    engine::Color own = playerMat ? playerMat->GetColor(Prop::BASE_COLOR) : engine::Color{};
    engine::Color theirs = branchMat ? branchMat->GetColor(Prop::BASE_COLOR) : engine::Color{};
    if (!engine::Color::Approximately(own, theirs)) {
        Die(&branch);
        return;
    }
    // A matching branch is passed through, so its collider goes off and the same branch is not met
    // again.
    if (auto* collider = branch.GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    LevelCreationManager* column = levelCreationManager.Get();
    // While a colour cube acts, changePlayerColor blocks this change, and the figure passes the
    // branch with its colour left as it is.
    if (!changePlayerColor && column && column->level && column->level->isPlayerColorChange && gameManager)
        gameManager->ChangePlayerMaterialColor(own);
}

// Clearing isPlayerRunning first also stops OffScreenDeath, which returns when it is false, from
// raising PlayerDie a second time for the same death. A null branch is allowed and nothing is then
// destroyed.
void PlayerController::Die(engine::GameObject* branch) {
    isPlayerRunning = false;
    touchDisable = true;
    GetDestroyPartical();
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(dieAnim);
    if (branch) engine::Destroy(branch);
    Vibrator::Vibrate(DEATH_VIBRATION_MS);
    // Raised last, so handlers find the flags already set and the burst and animation under way.
    PlayerDie->Invoke();
}

// Two ways out: gold, diamond, speed-up, magnet, shield and gift run on to the shared sparkle,
// burst and removal at the end, while the special cubes remove their item themselves and return. A
// refused item returns before anything is changed and can be met again later.
void PlayerController::PickUp(engine::GameObject& item) {
    GameManager& gm = *gameManager;
    if (item.CompareTag(Tag::GOLD)) {
        SoundManager::Play(&SoundManager::coin);
        if (auto* coins = CoinManager::Instance->Get()) coins->AddCoins(1);
    } else if (item.CompareTag(Tag::DIAMOND)) {
        SoundManager::Play(&SoundManager::diamondHit);
        if (auto* diamonds = DiamondManager::Instance->Get()) diamonds->AddDimonds(1);
    } else if (item.CompareTag(Tag::SPEED_UP)) {
        if (gm.inBlackCubeActive || gm.inLazerCubeActive || gm.isSpeedUpMode) return;  // stays in place
        gm.SpeedUpCollionController();
        SoundManager::Play(&SoundManager::speedHit);
    } else if (item.CompareTag(Tag::MAGNET)) {
        SoundManager::Play(&SoundManager::magnetHit);
        gm.MagnetCollionController();
    } else if (item.CompareTag(Tag::SHIELD)) {
        SoundManager::Play(&SoundManager::shieldHit);
        gm.ShieldCollionController();
    } else if (item.CompareTag(Tag::GIFT)) {
        SoundManager::Play(&SoundManager::keyHit);
        gm.GiveTheGift();
    } else if (item.CompareTag(Tag::BLACK_CUBE)) {
        // Refused during a speed-up, just as a speed-up is refused while the black hole acts, so
        // picking up items cannot start one on top of the other.
        if (gm.inBlackCubeActive || gm.isSpeedUpMode) return;
        SoundManager::Play(&SoundManager::blackCube);
        // The pointer to member tells the game manager which cube's flag is meant, so the three
        // special cubes share one call.
        gm.StartSpecialCube(&GameManager::inBlackCubeActive);
        ShowAttachment(blackCube, true);
        engine::Destroy(&item);
        Vibrator::Vibrate(BLACK_CUBE_VIBRATION_MS);
        return;  // no burst
    } else if (item.CompareTag(Tag::COLOR_CUBE)) {
        // Unlike the other two cubes, this one is also accepted during a speed-up; only a colour
        // cube already acting refuses it.
        if (gm.inColorCubeActive) return;
        SoundManager::Play(&SoundManager::keyHit);
        gm.StartSpecialCube(&GameManager::inColorCubeActive);
        // From here on BranchContact leaves the player colour alone, so passing a branch does not
        // interfere with the cube.
        changePlayerColor = true;
        ShowAttachment(colorCube, true);
        if (colorCube)
            if (auto* effect = colorCube->GetComponent<ColorCube>()) effect->CallColorBoxChangeColor();
        engine::Destroy(&item);
        return;
    } else if (item.CompareTag(Tag::LAZER_CUBE)) {
        // Speed-up refuses a laser too, but an acting black hole or colour cube does not.
        if (gm.inLazerCubeActive || gm.isSpeedUpMode) return;
        SoundManager::Play(&SoundManager::keyHit);
        gm.StartSpecialCube(&GameManager::inLazerCubeActive);
        ShowAttachment(lazerCube, true);
        if (lazerCube)
            if (auto* laser = lazerCube->GetComponent<LazerControl>()) laser->CallAutoRotateAndShotLazer();
        engine::Destroy(&item);
        return;
    } else {
        return;  // nothing else is picked up
    }
    // What a dead figure still takes (the magnet pulls on) sparkles over no game-over screen.
    if (isPlayerRunning) PostPickUpLook(item);
    GetDestroyPartical();
    // Comes last because the sparkle still reads the item's position and material.
    engine::Destroy(&item);
}

// Tints the burst's material before the template is copied, so the burst shows the colour the
// figure has now. Without a template only the tint is done.
void PlayerController::GetDestroyPartical() {
    if (destroyedParticleMat && playerMat)
        destroyedParticleMat->SetColor(Prop::BASE_COLOR, playerMat->GetColor(Prop::BASE_COLOR));
    if (!destroyedParticle) return;
    engine::GameObject& burst =
        engine::Instantiate(*destroyedParticle, transform().position(), engine::Quaternion::Identity());
    // Delayed removal: the burst stays for BURST_LIFETIME, and without this call bursts would pile
    // up in the scene with each pick-up.
    engine::Destroy(&burst, BURST_LIFETIME);
}

// An attachment that is not set, or is gone, is passed over, so a figure may lack any of them.
void PlayerController::ShowAttachment(const engine::Ref<engine::GameObject>& attachment, bool shown) {
    if (engine::GameObject* a = attachment.Get()) a->SetActive(shown);
}

}  // namespace Ombrel
