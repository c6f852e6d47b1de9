#include "frontend/Window.h"

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

#include <stb_image_write.h>

#include "frontend/Gl.h"

namespace frontend {

namespace {

void AskFor(int profile, int major, int minor) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

Window::Window(const WindowOptions& options, const std::function<void(const char*)>& mark) {
    auto told = [&mark](const char* what) {
        if (mark) mark(what);
    };
    // libepoxy asks at every GL function's first call whether a GLX context is current, and looks
    // for that among the loaded libraries, searching the disk for libGL.so.1 each time it is not
    // loaded (on EGL drivers: offscreen, Wayland; some 230 searches, 7 ms of the start). Loaded
    // once here, the question is answered at once: no GLX context is current.
    glxLibrary_ = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touch and mouse are told apart by the input code; no made-up mouse clicks for touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (glxLibrary_) dlclose(glxLibrary_);
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    told("video started");
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // OpenGL ES 3.0 first, as on a phone; desktop OpenGL 3.3 core where ES is not offered.
    const int tries[2][3] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}};
    std::string errors;
    for (const auto& t : tries) {
        AskFor(t[0], t[1], t[2]);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (window_) {
            told("window made");
            context_ = SDL_GL_CreateContext(window_);
        }
        if (context_) break;
        errors += std::string(errors.empty() ? "" : "; ") + SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (glxLibrary_) dlclose(glxLibrary_);
        throw std::runtime_error("cannot open an OpenGL ES 3 or OpenGL 3.3 window: " + errors);
    }
    told("GL context made");
    SDL_GL_MakeCurrent(window_, context_);
    // Asked for, but not trusted: the pacer measures whether swaps wait.
    SDL_GL_SetSwapInterval(1);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        pacer_ = FramePacer(1.0 / mode.refresh_rate);
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (glxLibrary_) dlclose(glxLibrary_);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

float Window::PixelRatio() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

void Window::Present() {
    Uint64 before = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(window_);
    pacer_.SwapTook(static_cast<double>(SDL_GetPerformanceCounter() - before) /
                    static_cast<double>(SDL_GetPerformanceFrequency()));
    if (pacer_.mustFinish()) glFinish();
}

std::string Window::Describe() const {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER) + " (" + SDL_GetCurrentVideoDriver() + ")";
}

std::string Window::VideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool Window::DriverShowsWindow(const std::string& driver) {
    return driver != "offscreen" && driver != "dummy";
}

std::vector<uint8_t> Window::ReadPixels(int& width, int& height) const {
    DrawableSize(width, height);
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL reads bottom row first; pictures are stored top row first.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(px.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

bool WritePng(const std::string& path, int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace frontend
