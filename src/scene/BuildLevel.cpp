// The column in the scene: the level builder on the game manager's object, the segment template and
// the authored first segment, the branch-set templates of data/branches.json, the coin row and the
// single items of data/column.json. Runs after the figure and the carrier exist and wires the level
// builder into them.
#include <map>
#include <string>

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {

using engine::GameObject;
using engine::Vector3;

engine::Material& ColorMaterial(engine::World& world, const std::string& name, engine::Color color) {
    engine::Material& m = world.GetMaterial(name);
    m.SetColor(Ombrel::Prop::BASE_COLOR, color);
    return m;
}

void AddLook(GameObject& go, const std::string& mesh, engine::Material& material) {
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.sharedMaterial = &material;
}

engine::BoxCollider& AddBox(GameObject& go, Vector3 size, Vector3 center, bool trigger) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

GameObject& TrunkTemplate(engine::World& world, const ColumnTuning& t) {
    GameObject& tmpl = world.CreateTemplate("Trunk");
    tmpl.SetTag(Ombrel::Tag::TRUNK);
    AddLook(tmpl, t.trunkMesh, ColorMaterial(world, "Trunk", t.trunkColor));
    AddBox(tmpl, t.trunkSize, {}, false);
    return tmpl;
}

// One branch, modelled for the forward side: root at the side point, the "Branch" child with its
// controller and contact volume, and its 24 cubes standing out along +z.
GameObject& BranchTemplate(engine::World& world, const BranchTuning& b, const BranchTemplateTuning& t,
                           const std::vector<engine::Material*>& colorMats, GameObject& burst) {
    GameObject& root = world.CreateTemplate(t.name);
    GameObject& branch = world.CreateTemplate("Branch", &root.transform());
    branch.SetTag(Ombrel::Tag::BRANCH);
    engine::Material& own = *colorMats[static_cast<size_t>(t.color)];
    AddLook(branch, "Cube", own);
    branch.GetComponent<engine::MeshRenderer>()->SetEnabled(false);  // its cubes are what is seen
    const int nx = b.cubeCounts[0], ny = b.cubeCounts[1], nz = b.cubeCounts[2];
    const float s = b.cubeSize;
    AddBox(branch, {nx * s, ny * s, nz * s}, {0, 0, b.cubeNearZ + nz * s * 0.5f}, true);

    auto& controller = branch.AddComponent<Ombrel::BranchController>();
    controller.playerMat = &world.GetMaterial("Player");
    controller.branchMat = &own;
    controller.blueBranchMat = colorMats[0];
    controller.greenBranchMat = colorMats[1];
    controller.orangeBranchMat = colorMats[2];
    controller.yellowBranchMat = colorMats[3];
    for (int c : t.swipeColors) controller.colorSwipeMaterial.push_back(colorMats[static_cast<size_t>(c)]);
    controller.swipeReactionTime = b.swipeReactionTime;
    controller.destroyedParticle = &burst;
    controller.destroyedParticleMat = &world.GetMaterial("BranchBurst");
    // Cube 0 is next to the trunk, cube 23 at the tip.
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                GameObject& cube = world.CreateTemplate("BranchCube", &branch.transform());
                cube.SetTag(Ombrel::Tag::BRANCH_CUBE);
                cube.transform().SetLocalPosition({(static_cast<float>(i) - (nx - 1) * 0.5f) * s,
                                                   (static_cast<float>(j) - (ny - 1) * 0.5f) * s,
                                                   b.cubeNearZ + (static_cast<float>(k) + 0.5f) * s});
                cube.transform().SetLocalScale({s, s, s});
                AddLook(cube, b.cubeLooks[controller.branchCube.size()], own);
                controller.branchCube.push_back(&cube);
            }
    return root;
}

// A row of coins across the segment, standing out from its side point.
GameObject& CoinRowTemplate(engine::World& world, const ColumnTuning& t) {
    GameObject& row = world.CreateTemplate("CoinRow");
    engine::Material& gold = ColorMaterial(world, "Coin", t.coinColor);
    for (int i = 0; i < t.coinsPerRow; ++i) {
        GameObject& coin = world.CreateTemplate("Coin", &row.transform());
        coin.SetTag(Ombrel::Tag::GOLD);
        coin.transform().SetLocalPosition(
            {(static_cast<float>(i) - (t.coinsPerRow - 1) * 0.5f) * t.coinSpacing, 0, 0});
        // The row is modelled sticking out along +z: the coin's up axis points out with it, so on
        // every side it stands up from the column and spins and bobs outward.
        coin.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        GameObject& look = world.CreateTemplate("Look", &coin.transform());
        look.transform().SetLocalScale({t.coinLookScale, t.coinLookScale, t.coinLookScale});
        AddLook(look, "Coin", gold);
        AddBox(coin, {t.coinSize, t.coinSize, t.coinSize}, {}, true);
    }
    return row;
}

GameObject& ItemTemplate(engine::World& world, const ItemTemplateTuning& t) {
    GameObject& item = world.CreateTemplate(t.tag);
    item.SetTag(t.tag);
    // What is seen is a child, so the item's spin and bob move no contact volume.
    AddLook(world.CreateTemplate("Look", &item.transform()), t.mesh, ColorMaterial(world, t.tag, t.color));
    AddBox(item, {t.size, t.size, t.size}, {}, true);
    return item;
}

}  // namespace

void BuildLevel(engine::World& world, const Tuning& tuning) {
    const ColumnTuning& column = tuning.column;
    GameObject* managerObject = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* gameManager = managerObject ? managerObject->GetComponent<Ombrel::GameManager>() : nullptr;
    if (!gameManager) throw std::logic_error("the level builder needs the game manager's object");

    std::vector<engine::Material*> colorMats;
    for (size_t c = 0; c < tuning.branches.colors.size(); ++c)
        colorMats.push_back(&ColorMaterial(world, std::string("Branch ") + BranchTuning::COLOR_NAMES[c],
                                           tuning.branches.colors[c]));
    GameObject& burst =
        ParticleTemplate(world, "BranchBurst", "Burst", 0.5f, &world.GetMaterial("BranchBurst"));
    std::map<std::string, engine::Ref<GameObject>> branchTemplates;
    for (const BranchTemplateTuning& t : tuning.branches.templates)
        branchTemplates[t.name] = &BranchTemplate(world, tuning.branches, t, colorMats, burst);

    auto& lcm = managerObject->AddComponent<Ombrel::LevelCreationManager>();
    lcm.maxNumberOfTrunk = column.maxNumberOfTrunk;
    lcm.levelConfigurations = tuning.levels.levelConfigurations;
    for (Ombrel::LevelConfiguration& record : lcm.levelConfigurations) {
        record.levelBranchs.clear();
        for (const std::string& name : record.levelBranchsNames)
            record.levelBranchs.push_back(branchTemplates.at(name));
    }
    GameObject& trunk = TrunkTemplate(world, column);
    lcm.trunkPrefab = &trunk;
    GameObject& first =
        world.Instantiate(trunk, {0, 0, 0}, engine::Quaternion::Identity(), &managerObject->transform());
    lcm.firstTrunk = &first;
    lcm.objectCoin = &CoinRowTemplate(world, column);
    engine::Ref<GameObject>* items[] = {&lcm.objectDiamond,   &lcm.objectGift,     &lcm.objectSpeedUp,
                                        &lcm.objectMagnet,    &lcm.objectShield,   &lcm.objectBlackCube,
                                        &lcm.objectColorCube, &lcm.objectLazerCube};
    for (size_t i = 0; i < column.items.size(); ++i) *items[i] = &ItemTemplate(world, column.items[i]);

    lcm.gameManager = gameManager;
    gameManager->levelCreationManager = &lcm;
    GameObject* figure = world.Find("Player");
    GameObject* carrier = world.Find("ParentPlayer");
    lcm.playerController = figure ? figure->GetComponent<Ombrel::PlayerController>() : nullptr;
    lcm.parentPlayerController = carrier ? carrier->GetComponent<Ombrel::ParentPlayerController>() : nullptr;
    if (lcm.playerController) lcm.playerController->levelCreationManager = &lcm;
    if (lcm.parentPlayerController) lcm.parentPlayerController->levelCreationManager = &lcm;
}

}  // namespace scene
