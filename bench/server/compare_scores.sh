#!/usr/bin/env bash
# Durable score POSTs per second on PostgreSQL (and SQLite) for two builds of the server in one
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

# One build on one store for `seconds`: prints its scores a second.
run_one() {
  local binary=$1 store=$2 log="$work/server.err"
  taskset -c "$server_cores" "$binary" --listen 127.0.0.1:0 --write-limit 0 --store "$store" >/dev/null 2>"$log" &
  pid=$!
  for _ in $(seq 200); do grep -q 'listening on' "$log" && break; sleep 0.05; done
  local port
  port=$(sed -nE 's/.*127\.0\.0\.1:([0-9]+).*/\1/p' "$log" | head -n 1)
  taskset -c "$client_cores" wrk -t 2 -c 64 -d "${seconds}s" -s bench/server/post_score.lua \
    "http://127.0.0.1:$port/glimdrop-leaderboard/daily/$day" | awk '/Requests\/sec/ {print $2}'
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
    printf 'round %d  %-6s  PostgreSQL %10s scores/s' "$round" "$which" "$(run_one "$binary" "$pg/compare_$n")"
    printf '   SQLite %10s scores/s\n' "$(run_one "$binary" "sqlite:$work/compare_$n.sqlite3")"
  done
done
