#pragma once
// The game scene as data: builds every object and template, sets every tuning value and wires
// every reference. The only code that knows the whole scene.
#include <memory>

#include "engine/World.h"
#include "scene/Tuning.h"

namespace scene {

inline constexpr const char* GAME_SCENE = "Game";

// Registers the game scene's builder with the world; the tuning is shared by every load.
void RegisterGameScene(engine::World& world, std::shared_ptr<const Tuning> tuning);

// Builders of the parts of the scene, one file each, called in this order by the scene builder.
void BuildCameraAndLight(engine::World& world, const Tuning& tuning);
// The long-lived stored counters and the SoundManager (later loads' copies remove themselves).
void BuildServices(engine::World& world, const Tuning& tuning);
// The long-lived AdDisplayer, ScoreReporter, RatingRequester and ScreenshotSharer.
void BuildOutsideServices(engine::World& world, const Tuning& tuning);
// The long-lived CharacterManager with its characters, and the DailyRewardController.
void BuildCharacters(engine::World& world, const Tuning& tuning);
// The GameManager (tagged "TrunkManager") and its operations.
void BuildGameFlow(engine::World& world, const Tuning& tuning);
// The figure on its carrier with its attachments and effect templates, the camera's follow; wires
// them into the game manager.
void BuildPlayer(engine::World& world, const Tuning& tuning);
// The column: the level builder, the segment, branch-set, coin-row and item templates (after the figure).
void BuildLevel(engine::World& world, const Tuning& tuning);
// Every screen on the "Canvas" (data/screens.json): the screen controller and its panels, the HUD,
// the customize screen, the prize machine, the reward panel, the back key; wired into the game
// manager and the level builder, with the operations their buttons call.
void BuildScreens(engine::World& world, const Tuning& tuning);
// The items' motion: spin, bob, colours, hiding and the magnet's pull (after the level's templates).
void BuildCollectibles(engine::World& world, const Tuning& tuning);
// The feedback panels on the canvas and the game manager's reference to them.
void BuildFeedback(engine::World& world, const Tuning& tuning);
// The power-up bars and icons, and the shield bubble around the figure.
void BuildPowerUps(engine::World& world, const Tuning& tuning);
// The colour themes with the sky and scenery materials, the gift amounts, the figure's accent.
void BuildAmbiance(engine::World& world, const Tuning& tuning);
// The figure's black hole and laser: volumes, looks, shot templates and anchors.
void BuildSpecialCubes(engine::World& world, const Tuning& tuning);
// The panels' and counters' motion and the first run's tap hint (data/juice.json); after the
// screens and the feedback panels, whose elements it finds by name.
void BuildJuice(engine::World& world, const Tuning& tuning);
// The notice that progress cannot be saved, on its own canvas above the others; hidden while saves work.
void BuildStoreNotice(engine::World& world, const Tuning& tuning);
// The colour-blind patterns' switch, and the branch colours they are told by.
void BuildColorPatterns(engine::World& world, const Tuning& tuning);

}  // namespace scene
