#!/usr/bin/env bash
# Fuzzes the save file's loading for about a minute and, beside it, the leaderboard protocol's
# readers and then the run log's reader for half that each, with clang's libFuzzer, the address and the undefined-behaviour sanitisers. Any
# crash, hang, leak or broken invariant fails CI; the input that caused it is kept under
# build-fuzz/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${GLIMDROP_FUZZ_SECONDS:-60}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLIMDROP_FUZZ=ON -DGLIMDROP_CORE_ONLY=ON -DGLIMDROP_BENCHMARKS=OFF -DGLIMDROP_TESTS=OFF >/dev/null
cmake --build build-fuzz --target save_load_fuzzer leaderboard_answer_fuzzer run_log_fuzzer -j "$(nproc)"

# The fuzzer adds what it finds to its corpus: work on a copy, so the committed seeds stay as
# they are.
work=$(mktemp -d)
trap 'jobs -p | xargs -r kill 2>/dev/null || true; wait || true; rm -rf "$work"' EXIT
cp -r tests/fuzz/corpus "$work/corpus"
mkdir -p build-fuzz/fuzz-artifacts

# Runs fuzzer $1 on corpus $2 for $3 seconds, its log in $work/$4; a finding fails CI.
run_fuzzer() {
  local fuzzer=$1 corpus=$2 run_time=$3 log="$work/$4"
  "build-fuzz/tests/fuzz/$fuzzer" "$corpus" \
    -max_total_time="$run_time" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/fuzz-artifacts/ -print_final_stats=1 2>"$log" || {
    tail -n 60 "$log"
    echo "$fuzzer failed; the input is under build-fuzz/fuzz-artifacts/" >&2
    exit 1
  }
  grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
}

# With two processors or more, the save loader fuzzes on one while the other two take turns on
# the next: each fuzzer still has its whole time on a processor of its own.
cp -r tests/fuzz/leaderboard_corpus "$work/leaderboard_corpus"
cp -r tests/fuzz/run_log_corpus "$work/run_log_corpus"
save_load=""
if [ "$(nproc)" -ge 2 ]; then
  run_fuzzer save_load_fuzzer "$work/corpus" "$seconds" log &
  save_load=$!
else
  run_fuzzer save_load_fuzzer "$work/corpus" "$seconds" log
fi

# The leaderboard protocol's readers, half as long: they hold far less than the save loader.
run_fuzzer leaderboard_answer_fuzzer "$work/leaderboard_corpus" "$(( (seconds + 1) / 2 ))" leaderboard_log

# The run log's reader, half as long too: its seeds are the golden logs and a few cut ones.
run_fuzzer run_log_fuzzer "$work/run_log_corpus" "$(( (seconds + 1) / 2 ))" run_log_log

# A finding of the save loader's fails here (its own lines say which input).
if [ -n "$save_load" ]; then wait "$save_load"; fi
