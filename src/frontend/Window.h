#pragma once
// The game's window: SDL2 video, a resizable high-DPI window and an OpenGL ES 3.0 context (desktop
// OpenGL 3.3 core when ES is not to be had), vsync asked for where the driver offers it; whether
// swaps really wait for the display is measured (FramePacer).
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/FramePacer.h"

namespace frontend {

struct WindowOptions {
    std::string title = "Ombrel";
    int width = 540, height = 960;  // window size in screen coordinates (portrait)
};

class Window {
public:
    // Opens the window; throws std::runtime_error with SDL's message when it cannot. `mark` is
    // told each step of the way (video started, window made, GL context made), for measuring.
    explicit Window(const WindowOptions& options, const std::function<void(const char*)>& mark = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }  // for SDL calls about the window
    // Size in pixels of what is drawn (larger than the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // Drawable pixels per window coordinate, for mouse positions.
    float PixelRatio() const;
    // Shows the frame drawn (waits for the display's refresh when vsync is on), and finishes it
    // when swaps are not seen to wait, so unfinished frames never pile up.
    void Present();
    // Whether swaps were measured to wait for the display's refresh.
    bool vsync() const { return pacer_.swapsBlock(); }
    const FramePacer& pacer() const { return pacer_; }
    // "OpenGL ES 3.2 Mesa ..." and the like.
    std::string Describe() const;
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    static std::string VideoDriver();
    // False for the drivers that draw into memory only ("offscreen", "dummy"): nobody sees the window.
    static bool DriverShowsWindow(const std::string& driver);

    // The pixels drawn so far into the current frame, rows from the top, RGBA with alpha 255.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    void* glxLibrary_ = nullptr;  // kept loaded for libepoxy's sake (see the constructor)
    FramePacer pacer_{1.0 / 60.0};
};

// Writes RGBA pixels (rows from the top) as a PNG, with alpha forced to 255; false on failure.
bool WritePng(const std::string& path, int width, int height, std::vector<uint8_t> rgba);

}  // namespace frontend
