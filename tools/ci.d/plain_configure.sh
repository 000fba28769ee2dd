#!/usr/bin/env bash
# A player's configure, as README's build commands give it, must not need GoogleTest or Google
# Benchmark: the tests and benchmarks are off unless asked for. Both packages are hidden from
# CMake here, so that a configure that still looked for them fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$dir.log" 2>&1 || {
  cat "$dir.log" >&2; rm -f "$dir.log"; echo "a plain configure needs a test or benchmark package" >&2; exit 1; }
rm -f "$dir.log"
for target in glimdrop glimdrop-leaderboard; do
  grep -q "build $target:" "$dir/build.ninja" || { echo "a plain configure builds no $target" >&2; exit 1; }
done
if grep -q 'gtest\|benchmark::' "$dir/build.ninja"; then
  echo "a plain configure still builds tests or benchmarks" >&2
  exit 1
fi
echo "a plain configure needs neither GoogleTest nor Google Benchmark"
