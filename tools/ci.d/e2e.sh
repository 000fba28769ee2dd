#!/usr/bin/env bash
# Plays the real game in a real window as a player does: an X server of the test's own (Xvfb),
# real pointer and key events (xdotool), the real clipboard (xclip), a temporary home and data
# folder, and the real leaderboard server on loopback with its boards in a temporary SQLite
# file, stopped after. See tests/e2e/. The screenshots of every step are kept in build/e2e/
# (GLIMDROP_E2E_OUT moves them).
set -euo pipefail
cd "$(dirname "$0")/../.."

main_build=${GLIMDROP_MAIN_BUILD:-build}
game=$main_build/glimdrop
server=$main_build/server/glimdrop-leaderboard
for program in "$game" "$server"; do
  if [ ! -x "$program" ]; then
    echo "e2e: $program is missing (build the project first)" >&2
    exit 1
  fi
done
out=${GLIMDROP_E2E_OUT:-$main_build/e2e}
rm -rf "$out"
python3 tests/e2e/play.py a-players-day "$game" assets/dictionaries/en_gb_game.txt "$out" --server "$server"
