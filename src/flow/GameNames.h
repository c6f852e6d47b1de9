#pragma once
// The names the game's code tests and looks up, written once: object tags, material colour
// properties and the materials the renderer finds by name. A misspelt constant does not compile; a
// misspelt string literal would silently never match.
#include <array>

namespace Ombrel {

namespace Tag {
inline constexpr const char* TRUNK = "Trunk";                 // a column segment
inline constexpr const char* TRUNK_MANAGER = "TrunkManager";  // the game manager's object
inline constexpr const char* BRANCH = "Branch";               // a branch (carries BranchController)
inline constexpr const char* BRANCH_CUBE = "BranchCube";      // one of the cubes a branch is made of
inline constexpr const char* PLAYER = "Player";               // the figure
inline constexpr const char* MAIN_CAMERA = "MainCamera";
inline constexpr const char* GOLD = "Gold";  // a coin
inline constexpr const char* DIAMOND = "Diamond";
inline constexpr const char* GIFT = "Gift";
inline constexpr const char* SPEED_UP = "SpeedUp";
inline constexpr const char* MAGNET = "Magnet";
inline constexpr const char* SHIELD = "Shield";  // the shield item, and the shield bubble around the figure
inline constexpr const char* BLACK_CUBE = "BlackCube";
inline constexpr const char* COLOR_CUBE = "ColorCube";
inline constexpr const char* LAZER_CUBE = "LazerCube";
inline constexpr const char* COLOR_BOX = "ColorBox";  // the colour cube's effect ahead of the figure
inline constexpr const char* LAZER_BOX = "LazerBox";  // one laser shot

// The single items a segment can carry, in the order the level builder keeps their templates.
inline constexpr std::array<const char*, 8> SINGLE_ITEMS = {DIAMOND, GIFT,       SPEED_UP,   MAGNET,
                                                            SHIELD,  BLACK_CUBE, COLOR_CUBE, LAZER_CUBE};
// Everything the figure can pick up: the coins and the single items.
inline constexpr std::array<const char*, 9> PICK_UPS = {GOLD,   DIAMOND,    GIFT,       SPEED_UP,  MAGNET,
                                                        SHIELD, BLACK_CUBE, COLOR_CUBE, LAZER_CUBE};
}  // namespace Tag

namespace Prop {
inline constexpr const char* BASE_COLOR = "_BaseColor";           // every colour the rules compare
inline constexpr const char* TINT = "_Tint";                      // the sky's theme colour
inline constexpr const char* FOG_COLOR = "_FogColor";             // the scenery's fog colour
inline constexpr const char* MIDLE_COLOR_END = "_MidleColorEnd";  // the scenery's middle colour
}  // namespace Prop

// Look events the game posts for the picture (engine::LookEvents); nothing in the game reads them.
namespace Look {
inline constexpr const char* PASS = "Pass";       // a branch of the figure's colour passed
inline constexpr const char* SMASH = "Smash";     // a branch broken by a power-up, or the one that killed
inline constexpr const char* PICK_UP = "PickUp";  // an item taken; `toward` names its counter
inline constexpr const char* COIN_COUNTER = "CoinText";
inline constexpr const char* DIAMOND_COUNTER = "DiamondText";
}  // namespace Look

namespace MaterialName {
inline constexpr const char* SKYBOX = "Skybox";
inline constexpr const char* LEVEL_DESIGN = "LevelDesign";
}  // namespace MaterialName

}  // namespace Ombrel
