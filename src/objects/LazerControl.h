#pragma once
// The figure's laser attachment: switched on by a laser-cube pick-up, it fires four volleys of four
// shots up the column, turning a quarter turn before each, and switches itself off after the last.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Ombrel {

class GameManager;

class LazerControl : public engine::Component {
public:
    // Volleys per activation, the pause before the first and between two.
    static constexpr int VOLLEYS = 4;
    static constexpr float FIRST_VOLLEY_DELAY = 0.2f;
    static constexpr float VOLLEY_PAUSE = 0.1f;

    engine::Ref<GameManager> gameManager;  // editor data
    // Editor data: the four shot templates and the anchors they appear at.
    engine::Ref<engine::GameObject> topLazerPrefab, bottomLazerPrefab, leftLazerPrefab, rightLazerPrefab;
    engine::Ref<engine::GameObject> topLazer, bottomLazer, leftLazer, rightLazer;
    float fixedAngle = 0;         // current turn about x, kept across activations
    float rotateAngle = 0;        // turn per volley, set on the first frame
    engine::Vector3 dirRotate{};  // handed to each volley

    // Starts an activation (nothing when the laser flag is already clear).
    void CallAutoRotateAndShotLazer();
    // The turn per volley and its axis.
    void Start() override;

private:
    engine::Routine AutoRotateAndShotLazer();
    engine::Routine RotateLazer(engine::Vector3 dir);
    void InstatiateLazerCube();
};

}  // namespace Ombrel
