#!/usr/bin/env bash
# Board GETs alone and under a full load of verified score POSTs (each with its run log, which the
# server replays), on SQLite and on PostgreSQL, side by side with the ratio:
#   bash bench/server/reads_under_load.sh [SECONDS] [ROUNDS] [SERVER_BINARY]
# Each round measures both stores again (a row each): on a shared machine a tail moves from
# round to round, and the rows show by how much.
# run.sh calls it; it also runs on its own after a build. The GETs read the very board the POSTs
# write to. Every POST is the same run by a new player: its score ties the board's, so each is
# replayed, written, and now and then enters the board (ties go by player key).
# The server and PostgreSQL run on GLIMDROP_BENCH_SERVER_CORES (default 2-9), the wrk that reads
# on GLIMDROP_BENCH_CLIENT_CORES (default 10-11), the wrk that posts on GLIMDROP_BENCH_POST_CORES
# (default 12-14): the load must not take the processor from the client that measures.
set -euo pipefail
cd "$(dirname "$0")/../.."
. bench/server/listening_port.sh

seconds=${1:-10}
rounds=${2:-3}
server=${3:-build/server/glimdrop-leaderboard}
bench_body=build/bench/server/server_verify_bench
word_list=build/share/glimdrop-leaderboard/en_gb_game.txt
server_cores=${GLIMDROP_BENCH_SERVER_CORES:-2-9}
client_cores=${GLIMDROP_BENCH_CLIENT_CORES:-10-11}
post_cores=${GLIMDROP_BENCH_POST_CORES:-12-14}
get_connections=${GLIMDROP_BENCH_GET_CONNECTIONS:-16}
post_connections=${GLIMDROP_BENCH_POST_CONNECTIONS:-64}
for file in "$server" "$bench_body" "$word_list"; do
  [ -e "$file" ] || { echo "build first (cmake --build build): $file is missing" >&2; exit 1; }
done
for tool in wrk curl psql; do
  command -v "$tool" >/dev/null || { echo "missing $tool (bash tools/install_deps.sh test)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/glimdrop-reads-XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  bash tests/server/postgres_cluster.sh stop "$work/postgres" || true
  rm -rf "$work"
}
trap cleanup EXIT

# The body of a verified 3-minute daily of today, its player id left for wrk to fill in.
GLIMDROP_BENCH_BODY="$work/body.json" taskset -c "$client_cores" "$bench_body" \
  --benchmark_filter=BM_VerifyDaily --benchmark_min_time=0.01 >/dev/null 2>&1

start_server() {
  local log="$work/server-$RANDOM.err"
  taskset -c "$server_cores" "$server" --listen 127.0.0.1:0 --write-limit 0 --word-list "$word_list" "$@" \
    >/dev/null 2>"$log" &
  pids+=($!)
  listening_port "$log" || exit 1
}

day=$(( $(date +%s) / 86400 ))
path=/glimdrop-leaderboard/daily/$day

# Fills the board with 100 verified runs (the same run by 100 players) and returns its URL.
seed_board() {
  local base=$1 i
  for i in $(seq 100); do
    sed "s/PLAYERIDPLAYERID/$(printf '%016x' $((i * 7919 + 11)))/" "$work/body.json" |
      curl -s -o /dev/null -X POST "$base$path" -H 'Content-Type: application/json' --data-binary @-
  done
}

# wrk's report -> "median p99 requests/s" (latencies in ms).
figures() {
  awk '
    function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
    $1 == "50%" { median = ms($2) }
    $1 == "99%" { p99 = ms($2) }
    /Requests\/sec/ { rps = $2 }
    END { printf "%.3f %.3f %s\n", median, p99, rps }'
}

get_board() {
  taskset -c "$client_cores" wrk -t 2 -c "$get_connections" -d "${seconds}s" --latency "$1$path" | figures
}

# Board GETs while wrk posts verified scores (`body` as the template) as fast as the server takes them.
get_under_posts() {
  local base=$1 body=$2
  taskset -c "$post_cores" wrk -t 2 -c "$post_connections" -d "$((seconds + 2))s" --timeout 10s --latency \
    -s bench/server/post_verified.lua "$base$path" -- "$body" >"$work/posts.out" &
  local writer=$!
  sleep 1
  local reads
  reads=$(get_board "$base")
  wait "$writer"
  local posted errors
  posted=$(awk '/Requests\/sec/ {print $2}' "$work/posts.out")
  errors=$(grep -E 'Non-2xx|Socket errors' "$work/posts.out" | tr '\n' ' ' || true)
  echo "$reads $posted $errors"
}

row() {
  local label=$1 alone=$2 loaded=$3
  read -r a_med a_p99 _ <<<"$alone"
  read -r l_med l_p99 _ posted errors <<<"$loaded"
  printf '%-34s %7.2f %7.2f   %7.2f %7.2f   %6.1fx %6.1fx   %7s %s\n' "$label" "$a_med" "$a_p99" "$l_med" "$l_p99" \
    "$(awk -v a="$a_med" -v b="$l_med" 'BEGIN { print b / a }')" \
    "$(awk -v a="$a_p99" -v b="$l_p99" 'BEGIN { print b / a }')" "$posted" "$errors"
}

echo "Starting PostgreSQL and the servers..."
taskset -c "$server_cores" bash tests/server/postgres_cluster.sh start "$work/postgres"
pg=$(cat "$work/postgres/url")
psql -q "$pg/postgres" -c "CREATE DATABASE bench_reads"

echo "GET: wrk 2 threads, $get_connections connections, ${seconds} s; POST: wrk 2 threads," \
  "$post_connections connections; server on cores $server_cores, wrk on cores $client_cores (GET) and $post_cores (POST) of $(nproc)"
printf '%-34s %15s   %15s   %15s   %s\n' "board GET, ms" "alone med p99" "loaded med p99" "ratio med p99" "POSTs/s"
start_server --store "sqlite:$work/boards.sqlite3"
sqlite_base="http://127.0.0.1:$port"
start_server --store "$pg/bench_reads"
pg_base="http://127.0.0.1:$port"
seed_board "$sqlite_base"
seed_board "$pg_base"
for round in $(seq "$rounds"); do
  for store in sqlite postgresql; do
    base=$sqlite_base
    [ "$store" = postgresql ] && base=$pg_base
    alone=$(get_board "$base")
    loaded=$(get_under_posts "$base" "$work/body.json")
    row "$store, round $round" "$alone" "$loaded"
  done
done
