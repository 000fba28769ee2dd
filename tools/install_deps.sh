#!/usr/bin/env bash
# Installs the Debian packages Glimdrop needs, only those that are missing.
#   tools/install_deps.sh play      what building and playing the game needs
#   tools/install_deps.sh package   that, plus what making the Debian packages needs
#   tools/install_deps.sh test      all that, plus what the tests, fuzzing and benchmarks need
#                                   (the window tests run under Xvfb, driven by xdotool)
set -euo pipefail

profile=${1:-play}

# Sound goes through Qt Multimedia's PulseAudio client (libpulse0), which reaches PulseAudio or
# PipeWire's PulseAudio service on the desktop; without either the game plays silently.
build=(cmake ninja-build g++ pkg-config nlohmann-json3-dev zlib1g-dev qt6-base-dev qt6-multimedia-dev
       libgl-dev fonts-dejavu-core fonts-noto-color-emoji fonts-symbola libpulse0
       libboost-dev libssl-dev libsqlite3-dev libpq-dev libicu-dev)
packaging=(dpkg-dev file)
# pulseaudio (with pactl) for the sound tests' null sink; sox to measure rendered sound;
# postgresql for the leaderboard server's throwaway cluster; nginx and wrk for its benchmark;
# python3-prometheus-client to read the server's /metrics as Prometheus would; Xvfb, xdotool
# and friends for the end-to-end test in a real window; debootstrap for the clean-install test,
# and systemd-analyze (systemd) to rate the leaderboard unit's sandbox there.
tests=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev scowl python3 openssl
       pulseaudio pulseaudio-utils sox postgresql nginx wrk python3-prometheus-client systemd
       xvfb xauth xdotool xclip imagemagick desktop-file-utils debootstrap)

wanted=("${build[@]}")
case "$profile" in
  play) ;;
  package) wanted+=("${packaging[@]}") ;;
  test) wanted+=("${packaging[@]}" "${tests[@]}") ;;
  *) echo "usage: tools/install_deps.sh [play|package|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
