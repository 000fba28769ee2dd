#!/usr/bin/env bash
# Installs the Debian packages Glimdrop needs, only those that are missing.
#   tools/install_deps.sh play   what building and playing the game needs
#   tools/install_deps.sh test   that, plus what the tests, fuzzing and benchmarks need
set -euo pipefail

profile=${1:-play}

# Sound goes through Qt Multimedia's PulseAudio client (libpulse0), which reaches PulseAudio or
# PipeWire's PulseAudio service on the desktop; without either the game plays silently.
build=(cmake ninja-build g++ pkg-config nlohmann-json3-dev qt6-base-dev qt6-multimedia-dev
       libgl-dev fonts-dejavu-core fonts-noto-color-emoji libpulse0
       libboost-dev libssl-dev libsqlite3-dev libpq-dev libicu-dev)
# pulseaudio (with pactl) for the sound tests' null sink; sox to measure rendered sound;
# postgresql for the leaderboard server's throwaway cluster; nginx and wrk for its benchmark.
tests=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev scowl python3 openssl
       pulseaudio pulseaudio-utils sox postgresql nginx wrk)

wanted=("${build[@]}")
[ "$profile" = test ] && wanted+=("${tests[@]}")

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
