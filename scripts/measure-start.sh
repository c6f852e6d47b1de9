#!/usr/bin/env bash
# The whole process's start, measured over several runs: the window on SDL's offscreen driver,
# two frames, then quit. Prints the median wall time in ms (hyperfine when installed, which also
# prints its own summary; otherwise a plain loop), then, over as many runs again, the median time
# of each milestone the game traces (OMBREL_TRACE_START): the start up to the second frame drawn,
# then the exit's phases ("exit: ...").
# Usage: scripts/measure-start.sh [GAME] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/release/src/app/game}"
RUNS="${2:-15}"
export SDL_VIDEODRIVER=offscreen
export OMBREL_DATA_DIR="${OMBREL_DATA_DIR:-$PWD/data}"
CMD=("$GAME" --memory-store --frames 2)

milestones() {
  for _ in $(seq "$RUNS"); do OMBREL_TRACE_START=1 "${CMD[@]}" 2>&1 >/dev/null | grep -E '^game: .* after [0-9.]+ ms$'; done |
    python3 -c "
import collections, re, statistics, sys
seen = collections.defaultdict(list)
for line in sys.stdin:
    m = re.match(r'game: (.*) after ([0-9.]+) ms', line)
    seen[m.group(1)].append(float(m.group(2)))
for name, t in sorted(seen.items(), key=lambda kv: statistics.median(kv[1])):
    print(f'{statistics.median(t):7.1f} ms  {name}  (median of {len(t)})')
"
}

if command -v hyperfine >/dev/null; then
  json="$(mktemp)"
  hyperfine -N --warmup 2 --runs "$RUNS" --export-json "$json" "${CMD[*]}" >&2
  python3 -c "import json,statistics,sys; t=json.load(open(sys.argv[1]))['results'][0]['times']; print(f'median {statistics.median(t)*1000:.1f} ms over {len(t)} runs')" "$json"
  rm -f "$json"
else
  "${CMD[@]}" >/dev/null 2>&1  # warm the file cache
  times=()
  for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "${CMD[@]}" >/dev/null 2>&1
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "median %.1f ms over %d runs\n", m, NR}'
fi
echo "the start's milestones (from the window's start):"
milestones
