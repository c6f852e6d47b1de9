#!/usr/bin/env bash
# The game in the browser. Installs what is missing (the game's packages, Debian's emscripten and
# Chromium), builds the `web` preset and then:
#   ./scripts/web.sh           serves the page on http://localhost:8080/ (PORT=... for another)
#   ./scripts/web.sh test      runs the test suite as WebAssembly under node, then the
#                              cross-platform check (native replays with taps, replayed in wasm)
#   ./scripts/web.sh browser   plays the page in headless Chromium (tests/web, playwright-core
#                              from npm, driving Debian's Chromium; screenshots to SHOTS=DIR)
#   ./scripts/web.sh build     only builds
set -euo pipefail
cd "$(dirname "$0")/.."
MODE="${1:-serve}"
./scripts/install-deps.sh
# The suite under node needs only emscripten; the page also needs a browser and a server.
WEB_PACKAGES=(emscripten nodejs)
[[ "$MODE" == serve || "$MODE" == browser ]] && WEB_PACKAGES+=(chromium python3)
missing=()
for p in "${WEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j"${JOBS:-6}"
case "$MODE" in
  build) ;;
  test)
    ctest --preset web
    cmake --preset debug >/dev/null
    cmake --build --preset debug -j"${JOBS:-6}" --target game
    ./scripts/cross-platform-check.sh build/debug/src/app/game build/web/src/app/game.js 10
    ;;
  browser)
    (cd tests/web && npm install --no-audit --no-fund --silent)
    node tests/web/page.test.js build/web/page ${SHOTS:+"$SHOTS"}
    ;;
  serve)
    PORT="${PORT:-8080}"
    echo "The game: http://localhost:$PORT/ (Ctrl-C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web/page "$PORT"
    ;;
  *) echo "web.sh: unknown mode '$MODE' (serve, test, browser or build)" >&2; exit 2 ;;
esac
