#!/usr/bin/env bash
# Durable score POSTs per second on PostgreSQL for two builds of the server in one
# run, turn about, so a change is measured on the same machine at the same moment:
#   bash bench/server/compare_scores.sh BEFORE_BINARY AFTER_BINARY [SECONDS] [ROUNDS]
# The servers and PostgreSQL share cores 0 and 1 (GLIMDROP_BENCH_SERVER_CORES), wrk runs on
# cores 2 and 3 (GLIMDROP_BENCH_CLIENT_CORES). Each round gives each build a fresh database.
set -euo pipefail
cd "$(dirname "$0")/../.."

before=$1
after=$2
seconds=${3:-10}
rounds=${4:-2}
server_cores=${GLIMDROP_BENCH_SERVER_CORES:-0,1}
client_cores=${GLIMDROP_BENCH_CLIENT_CORES:-2,3}
for tool in wrk psql; do
  command -v "$tool" >/dev/null || { echo "missing $tool (bash tools/install_deps.sh test)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/glimdrop-compare-XXXXXX)
chmod 755 "$work"
pid=
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  bash tests/server/postgres_cluster.sh stop "$work/postgres" || true
  rm -rf "$work"
}
trap cleanup EXIT

taskset -c "$server_cores" bash tests/server/postgres_cluster.sh start "$work/postgres"
pg=$(cat "$work/postgres/url")
day=$(( $(date +%s) / 86400 ))

# CPU time (clock ticks) of the server and of PostgreSQL's processes so far: a figure that
# holds up better than throughput on a busy machine.
ticks() {
  local total=0 p
  local pm
  pm=$(head -n 1 "$(cat "$work/postgres/folder")/data/postmaster.pid")
  for p in "$1" "$pm" $(ps -o pid= --ppid "$pm"); do
    [ -r "/proc/$p/stat" ] || continue
    total=$((total + $(sed -E 's/^.*\) //' "/proc/$p/stat" | awk '{print $12 + $13}')))
  done
  echo "$total"
}

# One build on one store for `seconds`: prints its scores a second and the CPU microseconds a
# score took (server and PostgreSQL together; 0 for SQLite's part, which has no PostgreSQL).
run_one() {
  local binary=$1 store=$2 log="$work/server.err"
  # Plain scores: a server that checks run logs is told to take them without one.
  local plain=()
  "$binary" --help | grep -q -- '--require-replay' && plain=(--require-replay no)
  taskset -c "$server_cores" "$binary" --listen 127.0.0.1:0 --write-limit 0 "${plain[@]}" --store "$store" >/dev/null 2>"$log" &
  pid=$!
  for _ in $(seq 200); do grep -q 'listening on' "$log" && break; sleep 0.05; done
  local port
  port=$(sed -nE 's/.*127\.0\.0\.1:([0-9]+).*/\1/p' "$log" | head -n 1)
  local before_ticks rps after_ticks
  before_ticks=$(ticks "$pid")
  rps=$(taskset -c "$client_cores" wrk -t 2 -c 64 -d "${seconds}s" -s bench/server/post_score.lua \
    "http://127.0.0.1:$port/glimdrop-leaderboard/daily/$day" | awk '/Requests\/sec/ {print $2}')
  after_ticks=$(ticks "$pid")
  awk -v rps="$rps" -v t="$((after_ticks - before_ticks))" -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%10s scores/s %7.0f us CPU/score", rps, t / hz * 1e6 / (rps * s) }'
  kill -TERM "$pid"
  wait "$pid" || true
  pid=
}

n=0
for round in $(seq "$rounds"); do
  for which in before after; do
    binary=$before
    [ "$which" = after ] && binary=$after
    n=$((n + 1))
    psql -q "$pg/postgres" -c "CREATE DATABASE compare_$n"
    printf 'round %d  %-6s  PostgreSQL %s\n' "$round" "$which" "$(run_one "$binary" "$pg/compare_$n")"
  done
done
