#pragma once
// The running application as the game sees it. Pause and resume come the other way: the host
// tells the game, so they are not here.

namespace platform {

// The kind of device the game runs on (store links differ by platform).
enum class RuntimePlatform { Desktop, Android, IOS, Web };

class Application {
public:
    virtual ~Application() = default;

    // Asks the host to end the program after the current frame.
    virtual void Quit() = 0;
    // True once Quit has been called; the host polls it between frames.
    virtual bool IsQuitRequested() const = 0;
    // The kind of device the game runs on.
    virtual RuntimePlatform Platform() const = 0;
};

}  // namespace platform
