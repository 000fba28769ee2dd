#!/usr/bin/env bash
# The game installed as a player installs it: under a fresh prefix with `cmake --install`, and
# as the Debian package installed with apt on a clean Debian 12 made by debootstrap (which needs
# root and Debian's mirror; GLIMDROP_SKIP_CLEAN_INSTALL=1 leaves that part out, and says so).
# The package is made from the main build here; tools/package makes the release one.
set -euo pipefail
cd "$(dirname "$0")/../.."

main_build=${GLIMDROP_MAIN_BUILD:-build}
bash tests/package/prefix_install_test.sh "$main_build"

if [ "${GLIMDROP_SKIP_CLEAN_INSTALL:-0}" = 1 ]; then
  echo "package: the install on a clean Debian 12 is LEFT OUT (GLIMDROP_SKIP_CLEAN_INSTALL=1)"
  exit 0
fi
dist=$(mktemp -d)
trap 'rm -rf "$dist"' EXIT
cpack --config "$main_build/CPackConfig.cmake" -B "$dist" >/dev/null
bash tests/package/clean_debian_install_test.sh "$(ls "$dist"/glimdrop_*.deb)"
