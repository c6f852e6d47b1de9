#!/usr/bin/env bash
# The README's pictures, made by the game itself: each one a script played in an unseen window at
# 540 x 960 (the last one in a 1920 x 1080 landscape window) and its last frame written to docs/ (halved when ImageMagick is at hand, to keep the
# repository small). Usage: scripts/screenshots.sh [GAME]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/release/src/app/game}"
export SDL_VIDEODRIVER=offscreen
export OMBREL_DATA_DIR="${OMBREL_DATA_DIR:-$PWD/data}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shot() {  # NAME SCRIPT-TEXT [GAME OPTIONS...]
  local name="$1" script="$work/$1.txt"
  printf '%b' "$2" >"$script"
  shift 2
  "$GAME" --memory-store --seed 7 --now 2026-12-24T10:00:00Z --script "$script" "$@" \
    --screenshot "$work/$name.png" >/dev/null 2>&1
  if command -v convert >/dev/null; then
    convert "$work/$name.png" -resize 50% -strip "docs/$name.png"
  else
    cp "$work/$name.png" "docs/$name.png"
  fi
  echo "docs/$name.png"
}

shot start 'frames 40\n'
# The first run's tap hint once; the other run pictures are of a player who has tapped before.
shot tap-hint 'frames 2\npress PlayButton\nframes 30\n'
shot run 'store OMBREL_TAP_HINT_SEEN int 1\nframes 2\npress PlayButton\nsteer 600\n'
shot colour-shapes 'store OMBREL_TAP_HINT_SEEN int 1\nstore ColorPatterns int 1\nframes 2\npress PlayButton\nsteer 600\n'
shot game-over 'store OMBREL_TAP_HINT_SEEN int 1\nframes 2\npress PlayButton\nsteer 300\ndie\nframes 240\n'
shot customize 'frames 2\npress CustomizeButton\nframes 20\n'
shot settings 'frames 2\npress SettingsButton\nframes 20\n'
shot run-landscape 'store OMBREL_TAP_HINT_SEEN int 1\nframes 2\npress PlayButton\nsteer 600\n' --window-size 1920x1080
