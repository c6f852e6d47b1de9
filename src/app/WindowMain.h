#pragma once
// The game in a window (SDL2 + OpenGL ES 3): built only with OMBREL_FRONTEND.
#include "app/Options.h"

namespace app {

// Opens the window and plays until it is closed (or, with --frames N, for N drawn frames, then
// writes --screenshot if asked). Returns the process exit code.
int RunWindowed(const Options& options);

}  // namespace app
