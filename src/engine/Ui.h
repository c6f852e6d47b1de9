#pragma once
// UI elements as data: rect transforms on a reference canvas, images, texts and buttons. Panels
// are objects switched on and off. The frontend lays them out and draws them.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rendering.h"
#include "engine/Time.h"

namespace engine {

// Placement on the reference canvas (1080x1920, origin at the centre, y up), relative to the
// parent's rect.
class RectTransform : public Component {
public:
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector3 localScale{1, 1, 1};
    // A panel that comes and goes with a short motion in the picture (0: it just appears and
    // vanishes). Look only: where it answers presses is where it finally stands.
    float transitionSeconds = 0;

    void OnEnable() override {
        EnabledSet<RectTransform>::Add(this, enabledSlot_);
        enabledAt_ = Time::timeAsDouble;
    }
    void OnDisable() override {
        EnabledSet<RectTransform>::Remove(this, enabledSlot_);
        disabledAt_ = Time::timeAsDouble;
    }
    // When it was last switched on: orders the top-level rects of the canvas.
    uint64_t enableSequence() const { return enabledSlot_.sequence; }
    // Game time it was last switched on / off (for the look of its coming and going).
    double enabledAt() const { return enabledAt_; }
    double disabledAt() const { return disabledAt_; }

private:
    friend class EnabledSet<RectTransform>;
    EnabledSlot enabledSlot_;
    double enabledAt_ = -1e9, disabledAt_ = -1e9;
};

// A picture: a sprite drawn by code, tinted; optionally filled only in part.
class Image : public Component {
public:
    std::string sprite;  // "" draws a plain rectangle
    Color color = Color::White();
    bool filled = false;  // draws only fillAmount of it (progress bars)

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

private:
    float fillAmount_ = 1;
};

class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    Color color = Color::White();
    int fontSize = 48;
    Align alignment = Align::Center;
    // A counter: when its number changes the picture rolls the drawn number to the new one over
    // this long (0: it jumps). The text itself always holds the true value.
    float countUpSeconds = 0;
    // Plain text, or the look of a changing number (the score, the counters): digits of one width,
    // so the figures do not shift as they change, drawn bold with an outline and a shadow.
    enum class Style { Plain, Number };
    Style style = Style::Plain;
};

// A control that calls its operation when clicked (only while visible and interactable).
class Button : public Component {
public:
    std::function<void()> onClick;
    std::string operation;  // the bound operation's name, for the record and the script mode
    bool interactable = true;

    // Clicks it as a player would; false when it is hidden, disabled or has nothing bound.
    bool Click();
};

}  // namespace engine
