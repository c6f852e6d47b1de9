#!/usr/bin/env bash
# Pictures of the look-only motions in flight, made by the game itself at 540 x 960 (seed 7, one
# wall clock): the first run's tap hint, the settings panel growing in, the coin counter rolling
# up after the daily reward, a pass's sparks with coin sparkles flying to their counter, a smash
# under the speed-up after a continue, and the moment after a death (slowed in the picture).
# Usage: scripts/juice-screenshots.sh [OUT-FOLDER] [GAME]   (default: a fresh temporary folder,
# the release build). The frame numbers were found with `dump` in a headless run of the same script.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-$(mktemp -d)}"
GAME="${2:-build/release/src/app/game}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export OMBREL_DATA_DIR="${OMBREL_DATA_DIR:-$PWD/data}"
mkdir -p "$OUT"

shot() {  # NAME SCRIPT-TEXT
  printf '%b' "$2" >"$OUT/$1.txt"
  "$GAME" --memory-store --seed 7 --now 2026-12-24T10:00:00Z --script "$OUT/$1.txt" \
    --screenshot "$OUT/$1.png" >/dev/null 2>&1
  echo "$OUT/$1.png"
}

continued='store OMBREL_DIAMONDS int 50\nframes 2\npress PlayButton\nsteer 300\ndie\nframes 60\npress ContinueDiamondButton\nframes 250\n'
shot tap-hint 'frames 2\npress PlayButton\nframes 30\n'
shot panel-coming 'frames 2\npress SettingsButton\nframes 4\n'
shot counter-rolling 'frames 2\npress DailyRewardButton\nframes 188\n'
shot pass-and-pick-ups 'frames 2\npress PlayButton\nsteer 760\nsteer 19\n'
shot smash "${continued}steer 5\nsteer 5\nsteer 5\nsteer 5\nsteer 5\nsteer 5\nsteer 5\nsteer 5\nsteer 6\n"
shot death-slowed 'frames 2\npress PlayButton\nsteer 300\ndie\nframes 12\n'
