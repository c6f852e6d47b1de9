#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# With no display SDL falls back to a window nobody sees: stop before building, and say what works.
# (An explicit SDL_VIDEODRIVER is honoured; the game then names the driver when it shows nothing.)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" && " $* " != *" --headless "* ]]; then
  echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset), so no window can be shown." >&2
  echo "  play without a window:  ./scripts/play.sh --headless --bot" >&2
  echo "  draw an unseen window:  SDL_VIDEODRIVER=offscreen ./scripts/play.sh --frames 120 --screenshot shot.png" >&2
  exit 2
fi
./scripts/install-deps.sh
cmake --preset play >/dev/null
cmake --build --preset play
exec ./build/play/src/app/game "$@"
