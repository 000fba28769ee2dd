#!/usr/bin/env bash
# Runs a command where no audio server can be found: the server's address names a socket that
# does not exist, and the client may not start a server of its own.
#   without_audio_server.sh COMMAND [ARGS...]
set -euo pipefail
dir=$(mktemp -d)
chmod 700 "$dir"
trap 'rm -rf "$dir"' EXIT
printf 'autospawn = no\n' >"$dir/client.conf"
export HOME=$dir XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config
export PULSE_SERVER="unix:$dir/no-server-here" PULSE_CLIENTCONFIG="$dir/client.conf"
unset DBUS_SESSION_BUS_ADDRESS
"$@"
