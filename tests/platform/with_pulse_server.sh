#!/usr/bin/env bash
# Runs a command against a PulseAudio server of its own, started here and stopped afterwards: a
# null sink, which consumes sound at the real rate without any hardware, on a socket in a fresh
# folder. CI runs as root; the server then runs as a per-user daemon in that folder all the same.
#   with_pulse_server.sh COMMAND [ARGS...]
set -euo pipefail

if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
  echo "with_pulse_server.sh: pulseaudio is not installed (bash tools/install_deps.sh test)" >&2
  exit 1
fi

dir=$(mktemp -d)
chmod 700 "$dir"
export HOME=$dir XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config
unset DBUS_SESSION_BUS_ADDRESS
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  --log-target="file:$dir/server.log" \
  -L "module-null-sink sink_name=glimdrop_null" \
  -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" &
server=$!
stop() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT

export PULSE_SERVER="unix:$dir/native"
# Up to ten seconds for the server to answer.
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "with_pulse_server.sh: the PulseAudio server stopped:" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
  fi
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "with_pulse_server.sh: the PulseAudio server did not answer" >&2
  cat "$dir/server.log" >&2 || true
  exit 1
fi
"$@"
