#pragma once
// What the player did in this frame. The host (window or script) fills it before each Step; the
// engine clears the per-frame edges after the frame.
#include "engine/Math.h"

namespace engine {

class Input {
public:
    // The primary pointer (touch or left mouse button) went down in this frame.
    static bool PrimaryPressed() { return primaryPressed_; }
    // The device's back key was released in this frame.
    static bool BackReleased() { return backReleased_; }
    // Last pointer position in screen pixels (origin bottom-left).
    static Vector2 PointerPosition() { return pointer_; }

    // Host side: report a press (or a back key release) for the next frame.
    static void QueuePrimaryPress(Vector2 at = {}) {
        queuedPress_ = true;
        pointer_ = at;
    }
    static void QueueBackRelease() { queuedBack_ = true; }
    // Host side: what is queued for the next frame (a recorder reads it before the step).
    static bool PressQueued() { return queuedPress_; }
    static bool BackQueued() { return queuedBack_; }

    // Engine side: make the queued input this frame's, and forget it after the frame.
    static void BeginFrame() {
        primaryPressed_ = queuedPress_;
        backReleased_ = queuedBack_;
        queuedPress_ = queuedBack_ = false;
    }
    static void EndFrame() { primaryPressed_ = backReleased_ = false; }
    static void Reset() {
        primaryPressed_ = backReleased_ = queuedPress_ = queuedBack_ = false;
        pointer_ = {};
    }

private:
    static inline bool primaryPressed_ = false, backReleased_ = false;
    static inline bool queuedPress_ = false, queuedBack_ = false;
    static inline Vector2 pointer_{};
};

}  // namespace engine
