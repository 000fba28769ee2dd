#!/usr/bin/env bash
# The Daily Challenge must be the same puzzle on every build: builds the rules core and
# glimdrop-daily-preview a second time, with clang at -O0, and compares its output for the
# pinned days byte for byte with the main build's (g++ at -O2) and with the pinned files.
set -euo pipefail
cd "$(dirname "$0")/../.."

main_build=${GLIMDROP_MAIN_BUILD:-build}
main_tool=$main_build/tools/daily_preview/glimdrop-daily-preview
clang_dir=${GLIMDROP_CLANG_BUILD:-build-daily-clang}
clang_tool=$clang_dir/tools/daily_preview/glimdrop-daily-preview
words=assets/dictionaries/en_gb_game.txt
days=(19723 19877 20454)

if [ ! -x "$main_tool" ]; then
  echo "daily crosscheck: $main_tool is missing (build the project first)" >&2
  exit 1
fi
if ! command -v clang++ >/dev/null; then
  echo "daily crosscheck: clang++ is missing (tools/install_deps.sh installs it)" >&2
  exit 1
fi

cmake -S . -B "$clang_dir" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DGLIMDROP_CORE_ONLY=ON -DGLIMDROP_TESTS=OFF -DGLIMDROP_BENCHMARKS=OFF >/dev/null
cmake --build "$clang_dir" --target glimdrop-daily-preview -j "$(nproc)" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for day in "${days[@]}"; do
  "$main_tool" "$day" --words "$words" >"$scratch/gcc-$day.json" 2>/dev/null
  "$clang_tool" "$day" --words "$words" >"$scratch/clang-$day.json" 2>/dev/null
  if ! cmp -s "$scratch/gcc-$day.json" "$scratch/clang-$day.json"; then
    echo "daily crosscheck: day $day differs between g++ -O2 and clang -O0:" >&2
    diff "$scratch/gcc-$day.json" "$scratch/clang-$day.json" >&2 || true
    status=1
  elif ! cmp -s "$scratch/gcc-$day.json" "tests/game/daily_golden/$day.json"; then
    echo "daily crosscheck: day $day differs from tests/game/daily_golden/$day.json" >&2
    status=1
  else
    echo "daily crosscheck: day $day is the same puzzle on both builds"
  fi
done
exit $status
