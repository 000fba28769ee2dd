#!/usr/bin/env bash
# The leaderboard server under wrk on loopback, side by side with nginx in the same run:
#   1. a board GET: nginx serving the same board's JSON as a static file, then the server on
#      SQLite and on PostgreSQL;
#   2. durable score POSTs on each store;
#   3. two server processes on one PostgreSQL behind nginx, GET and POST;
#   4. board GETs alone and under a full load of verified POSTs (reads_under_load.sh).
# Run by hand after a build (cmake --build build): bash bench/server/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
. bench/server/listening_port.sh

seconds=${1:-10}
server=build/server/glimdrop-leaderboard
[ -x "$server" ] || { echo "build first: cmake --build build --target glimdrop-leaderboard" >&2; exit 1; }
for tool in wrk nginx curl; do
  command -v "$tool" >/dev/null || { echo "missing $tool (bash tools/install_deps.sh test)" >&2; exit 1; }
done
threads=${GLIMDROP_BENCH_THREADS:-4}
connections=${GLIMDROP_BENCH_CONNECTIONS:-64}

work=$(mktemp -d /tmp/glimdrop-bench-XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -f "$work/nginx.pid" ] && kill -QUIT "$(cat "$work/nginx.pid")" 2>/dev/null || true
  bash tests/server/postgres_cluster.sh stop "$work/postgres" || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Starts a server (in this shell, so that the clean-up knows it); its port goes to $port. The
# posts here are plain scores (no run log), which the server takes only when told to: this
# measures the store and the HTTP front, not the replays (bench/server/post_verified.lua does).
start_server() {
  local log="$work/server-$RANDOM.err"
  "$server" --listen 127.0.0.1:0 --write-limit 0 --require-replay no --threads "$threads" "$@" >/dev/null 2>"$log" &
  pids+=($!)
  listening_port "$log" || exit 1
}

day=$(( $(date +%s) / 86400 ))
path=/glimdrop-leaderboard/daily/$day

# A board of 100 players, on a store reached through `base`.
seed_board() {
  local base=$1
  for i in $(seq 100); do
    curl -s -o /dev/null -X POST "$base$path" -H 'Content-Type: application/json' \
      -d "{\"player_id\":\"$(printf '%016x' $((i * 7919 + 11)))\",\"name\":\"Seed $i\",\"score\":$((i * 137)),\"words\":40,\"duration\":170,\"featured_found\":true}"
  done
}

# Runs wrk; prints "requests/s  p99" from its report.
measure() {
  local label=$1
  shift
  local out
  out=$(wrk -t 2 -c "$connections" -d "${seconds}s" --latency "$@")
  local rps p99 errors
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(grep -E 'Non-2xx|Socket errors' <<<"$out" | tr '\n' ' ' || true)
  printf '%-52s %12s req/s   p99 %8s  %s\n' "$label" "$rps" "$p99" "$errors"
}

echo "Starting PostgreSQL, the servers and nginx..."
bash tests/server/postgres_cluster.sh start "$work/postgres"
pg=$(cat "$work/postgres/url")
for db in bench_one bench_two; do psql -q "$pg/postgres" -c "CREATE DATABASE $db"; done

start_server --store "sqlite:$work/boards.sqlite3"
sqlite_port=$port
start_server --store "$pg/bench_one"
pg_port=$port
seed_board "http://127.0.0.1:$sqlite_port"
seed_board "http://127.0.0.1:$pg_port"

# nginx: the board as a static file, and a balancer over two servers on one PostgreSQL.
mkdir -p "$work/www$(dirname "$path")"
curl -s "http://127.0.0.1:$sqlite_port$path" >"$work/www$path.json"
start_server --store "$pg/bench_two" --trust-proxy 127.0.0.1
two_a=$port
start_server --store "$pg/bench_two" --trust-proxy 127.0.0.1
two_b=$port
seed_board "http://127.0.0.1:$two_a"
static_port=$(free_port)
balancer_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $work/nginx-body;
    proxy_temp_path $work/nginx-proxy;
    fastcgi_temp_path $work/nginx-fastcgi;
    uwsgi_temp_path $work/nginx-uwsgi;
    scgi_temp_path $work/nginx-scgi;
    server {
        listen 127.0.0.1:$static_port;
        root $work/www;
        default_type application/json;
        location / { try_files \$uri.json =404; }
    }
    upstream leaderboard {
        server 127.0.0.1:$two_a;
        server 127.0.0.1:$two_b;
        keepalive 64;
    }
    server {
        listen 127.0.0.1:$balancer_port;
        client_max_body_size 4k;
        location / {
            proxy_pass http://leaderboard;
            proxy_http_version 1.1;
            proxy_set_header Connection "";
            proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;
        }
    }
}
CONF
nginx -c "$work/nginx.conf"

echo "wrk: 2 threads, $connections connections, ${seconds} s each; servers with $threads threads; $(nproc) cores"
echo "== board GET (100 entries, $(wc -c <"$work/www$path.json") bytes)"
measure "nginx, the same board as a static file" "http://127.0.0.1:$static_port$path"
measure "glimdrop-leaderboard on SQLite" "http://127.0.0.1:$sqlite_port$path"
measure "glimdrop-leaderboard on PostgreSQL" "http://127.0.0.1:$pg_port$path"
echo "== durable score POST (a new player each)"
measure "glimdrop-leaderboard on SQLite" -s bench/server/post_score.lua "http://127.0.0.1:$sqlite_port$path"
measure "glimdrop-leaderboard on PostgreSQL" -s bench/server/post_score.lua "http://127.0.0.1:$pg_port$path"
echo "== two servers on one PostgreSQL behind nginx"
measure "board GET" "http://127.0.0.1:$balancer_port$path"
measure "score POST" -s bench/server/post_score.lua "http://127.0.0.1:$balancer_port$path"
echo "== board GET alone and under a full load of verified score POSTs (run logs replayed)"
bash bench/server/reads_under_load.sh "$seconds"
