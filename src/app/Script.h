#pragma once
// The automation script mode: one command a line.
//   frames N                       step N frames
//   tap                            a primary-pointer press in the next frame
//   back                           a back-key release in the next frame
//   die                            the figure dies now (as on a branch of another colour)
//   press NAME                     click the visible button on the object called NAME
//   call Class.Operation [args]    an operation the scene exposes to buttons
//   store KEY int|float|string V   write the settings store
//   dump                           print the game's key state as one JSON line
//   ads fill banner|interstitial|rewarded|all on|off   whether the house ads have something to show
//   dialog                         print the dialog on top (kind, title, buttons) as one JSON line
//   dialog choose N                press button N (0 the first) of the dialog on top
// Blank lines and lines starting with # are skipped. The first bad line stops the script.
#include <functional>
#include <iosfwd>
#include <stdexcept>

#include "app/Session.h"

namespace app {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the script against the session; throws ScriptError naming the line on the first bad one.
// step runs one frame (the window also draws it); by default the session steps alone.
using ScriptStep = std::function<void(float dt)>;
void RunScript(Session& session, std::istream& script, std::ostream& out, float frameTime,
               const ScriptStep& step = {});

}  // namespace app
