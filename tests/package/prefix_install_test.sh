#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, then the installed game on its own: its files, its
# desktop entry and icons, its tour drawn from another working folder without GLIMDROP_ASSETS,
# and a real window under Xvfb.
#   tests/package/prefix_install_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/package/installed_game_checks.sh

build=${1:-build}
[ -x "$build/glimdrop" ] || fail "$build/glimdrop is missing (build the project first)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/some/prefix
cmake --install "$build" --prefix "$prefix" --component game >/dev/null
check_installed_game "" "$prefix" "$work/out"
echo "install test: the game installed under a fresh prefix runs on its own"
