#!/usr/bin/env bash
# Plays the real game in a real window: an X server of the test's own (Xvfb), real pointer and
# key events (xdotool), a temporary home and data folder. See tests/e2e/. The screenshots of
# every step are kept in build/e2e/ (GLIMDROP_E2E_OUT moves them).
set -euo pipefail
cd "$(dirname "$0")/../.."

main_build=${GLIMDROP_MAIN_BUILD:-build}
game=$main_build/glimdrop
if [ ! -x "$game" ]; then
  echo "e2e: $game is missing (build the project first)" >&2
  exit 1
fi
out=${GLIMDROP_E2E_OUT:-$main_build/e2e}
rm -rf "$out"
python3 tests/e2e/play.py normal-run "$game" assets/dictionaries/en_gb_game.txt "$out"
