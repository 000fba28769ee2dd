#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on loopback for the server's tests.
#   postgres_cluster.sh start STATE_DIR   makes a cluster in a fresh temporary folder, starts it on
#                                         a free port and writes its URL to STATE_DIR/url
#   postgres_cluster.sh stop STATE_DIR    stops it and removes the folder
#   postgres_cluster.sh restart|down|up STATE_DIR
#                                         restarts it, stops it (keeping its data), or starts it
#                                         again on the same port, for tests of outages
# PostgreSQL refuses to run as root: as root the cluster belongs to the "postgres" account.
set -euo pipefail

action=$1
state=$2
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL is not installed (tools/install_deps.sh test)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
  [ -f "$state/folder" ] || return 0
  local folder
  folder=$(cat "$state/folder")
  as_owner "$bindir/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$folder"
  rm -f "$state/folder" "$state/url" "$state/options"
}

case "$action" in
  start)
    mkdir -p "$state"
    stop
    folder=$(mktemp -d /tmp/glimdrop-postgres-XXXXXX)
    echo "$folder" >"$state/folder"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$folder"
    as_owner "$bindir/initdb" -D "$folder/data" -U glimdrop --auth=trust -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || {
      cat "$folder/initdb.log" >&2
      exit 1
    }
    # A free port: ask the kernel for one, then try the next few if another process took it meanwhile.
    for attempt in 1 2 3 4 5; do
      port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      echo "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$folder -c max_connections=300 -c fsync=on" \
        >"$state/options"
      if as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 -o "$(cat "$state/options")" \
          start >/dev/null; then
        echo "postgresql://glimdrop@127.0.0.1:$port" >"$state/url"
        exit 0
      fi
    done
    cat "$folder/server.log" >&2
    exit 1
    ;;
  stop) stop ;;
  restart)
    folder=$(cat "$state/folder")
    as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -m fast -w -t 60 restart >/dev/null
    ;;
  down) as_owner "$bindir/pg_ctl" -D "$(cat "$state/folder")/data" -m fast -w -t 60 stop >/dev/null ;;
  up)
    folder=$(cat "$state/folder")
    as_owner "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 -o "$(cat "$state/options")" \
      start >/dev/null
    ;;
  *) echo "usage: $0 start|stop|restart|down|up STATE_DIR" >&2; exit 2 ;;
esac
