#!/usr/bin/env bash
# The same simulation everywhere: the native game's bot plays runs that turn the column, records
# them, and the WebAssembly build replays each under node to the same state hash.
# Usage: cross-platform-check.sh NATIVE_GAME WEB_GAME_JS [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
NATIVE="$1"
WEB="$2"
RUNS="${3:-10}"
export OMBREL_DATA_DIR="$PWD/data"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
taps=0
for seed in $(seq 1 "$RUNS"); do
  replay="$dir/run-$seed.replay"
  "$NATIVE" --headless --bot --seed "$seed" --frames 3600 --record "$replay" >/dev/null
  n=$(grep -c '^tap ' "$replay" || true)
  taps=$((taps + n))
  if out=$(node --no-experimental-fetch "$WEB" --headless --replay "$replay" 2>&1 | tail -n 1) \
      && [[ "$out" == "replay: hash matches"* ]]; then
    echo "seed $seed: $n taps, hash matches"
  else
    echo "seed $seed: $n taps, DIFFERS: $out"
    cp "$replay" "/tmp/ombrel-cross-platform-$seed.replay"
    failed=1
  fi
done
# A check on runs that never turn would prove little: the turns are where the libraries differ.
if [ "$taps" -eq 0 ]; then
  echo "cross-platform check: the bot never tapped in $RUNS runs" >&2
  exit 1
fi
[ "$failed" -eq 0 ] && echo "cross-platform check: $RUNS native runs ($taps taps) replay to their hash in WebAssembly"
exit "$failed"
