#!/usr/bin/env bash
# The balance report and its plot: builds the game (debug preset), plays every level with every bot policy
# (RUNS seeded runs each, over every core) into docs/balance.csv and draws docs/balance.png.
# Usage: tools/balance-report.sh [RUNS]   (installs the plotting package on first use)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-20}"
scripts/install-deps.sh --plot
cmake --preset debug >/dev/null
cmake --build --preset debug -j6 --target game
OMBREL_DATA_DIR="$PWD/data" build/debug/src/app/game --headless --report docs/balance.csv --runs "$RUNS"
# Debian's interpreter, which the plotting package is installed for (another python3 may come first).
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
"$PYTHON" tools/balance-plot.py docs/balance.csv docs/balance.png
echo "balance-report: docs/balance.csv and docs/balance.png"
