#!/usr/bin/env bash
# The Debian package on a clean Debian 12: a minimal system made by debootstrap (its first
# download is kept in build-debian12/), `apt install ./glimdrop_*.deb` in it, and then the
# installed game's checks there: its files, its tour, a real window under Xvfb. The leaderboard
# server's package, when there is one beside the game's, is installed, checked for its user and
# its enabled unit, its unit's command run as that user until it answers /health, and removed
# (the scores stay) and purged (they go). Needs root (debootstrap, chroot, /proc mounted in the new
# system) and Debian's mirror.
#   tests/package/clean_debian_install_test.sh [DEB [LEADERBOARD_DEB]]
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/package/installed_game_checks.sh

deb=${1:-$(ls dist/glimdrop_*.deb 2>/dev/null | head -n 1 || true)}
[ -f "$deb" ] || fail "no package (run tools/package first)"
deb=$(realpath "$deb")
server_deb=${2:-$(ls "$(dirname "$deb")"/glimdrop-leaderboard_*.deb 2>/dev/null | head -n 1 || true)}
[ -z "$server_deb" ] || server_deb=$(realpath "$server_deb")
if [ "$(id -u)" -ne 0 ]; then
  # As tools/install_deps.sh does: through sudo when it asks for no password.
  sudo -n true 2>/dev/null || fail "needs root (or sudo without a password) for debootstrap and chroot"
  exec sudo -n --preserve-env=GLIMDROP_DEBIAN_MIRROR,GLIMDROP_DEBIAN_CACHE,GLIMDROP_INSTALL_OUT \
    bash "$PWD/tests/package/clean_debian_install_test.sh" "$deb" ${server_deb:+"$server_deb"}
fi
mirror=${GLIMDROP_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${GLIMDROP_DEBIAN_CACHE:-build-debian12}
base=$cache/bookworm-minbase.tar
if [ ! -f "$base" ]; then
  mkdir -p "$cache"
  rm -rf "$cache/bootstrap"
  debootstrap --variant=minbase bookworm "$cache/bootstrap" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    fail "debootstrap failed (see $cache/debootstrap.log)"
  tar -C "$cache/bootstrap" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$cache/bootstrap"
fi

root=$(mktemp -d "$PWD/$cache/root.XXXXXX")
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq || fail "apt-get update failed in the new system"
in_root sh -c "cd /tmp && apt-get install -y -qq ./$(basename "$deb")" >"$root/tmp/apt.log" 2>&1 ||
  fail "apt install failed: $(tail -n 30 "$root/tmp/apt.log")"
echo "install test: $(basename "$deb") installed with apt on a minimal Debian $(cat "$root/etc/debian_version")"
out=${GLIMDROP_INSTALL_OUT:-build/clean-install}
rm -rf "$out"
check_installed_game "$root" /usr "$out" chroot
echo "install test: the package installs and plays on a clean Debian 12"

if [ -z "$server_deb" ]; then
  echo "install test: no leaderboard package beside the game's (the server is not in this build)"
  exit 0
fi
cp "$server_deb" "$root/tmp/"
in_root sh -c "cd /tmp && apt-get install -y -qq ./$(basename "$server_deb")" >"$root/tmp/apt.log" 2>&1 ||
  fail "apt install of the leaderboard failed: $(tail -n 30 "$root/tmp/apt.log")"
account=$(in_root getent passwd glimdrop-leaderboard) || fail "the leaderboard's user was not made"
uid=$(cut -d: -f3 <<<"$account")
[ "$uid" -lt 1000 ] || fail "the leaderboard's user is not a system user: $account"
[ "$(cut -d: -f7 <<<"$account")" = /usr/sbin/nologin ] || fail "the leaderboard's user can log in: $account"
in_root getent group glimdrop-leaderboard >/dev/null || fail "the leaderboard's group was not made"
wants=$root/etc/systemd/system/multi-user.target.wants/glimdrop-leaderboard.service
[ -L "$wants" ] || fail "the leaderboard's unit is not enabled"
[ -f "$root/usr/lib/systemd/system/glimdrop-leaderboard.service" ] || fail "no unit file"
echo "install test: the leaderboard installs with its own system user ($uid) and its unit enabled"

# The unit's sandbox, as systemd rates it: "OK" or better (an exposure below 5.0), with the
# hardening an operator looks for in place.
unit=$root/usr/lib/systemd/system/glimdrop-leaderboard.service
command -v systemd-analyze >/dev/null || fail "systemd-analyze is missing (tools/install_deps.sh test)"
rating=$(systemd-analyze security --offline=yes "$unit" 2>&1 | sed -n 's/.*Overall exposure level for [^:]*: //p')
systemd-analyze security --offline=yes --threshold=49 "$unit" >/dev/null 2>&1 ||
  fail "the leaderboard's unit is rated ${rating:-unknown}, worse than OK"
for setting in ProtectSystem=strict PrivateTmp=yes NoNewPrivileges=yes ReadWritePaths=/var/lib/glimdrop-leaderboard \
    LimitNOFILE=; do
  grep -q "^$setting" "$unit" || fail "the leaderboard's unit lacks $setting"
done
echo "install test: the leaderboard's unit is hardened: exposure $rating"

# The unit's own command, as its user, on a free loopback port (systemd would make the state
# folder; there is no systemd in the new system, so the test makes it as systemd would).
state=$root/var/lib/glimdrop-leaderboard
mkdir -p "$state"
in_root chown glimdrop-leaderboard:glimdrop-leaderboard /var/lib/glimdrop-leaderboard
chmod 0750 "$state"
command=$(sed -n 's/^ExecStart=//p' "$root/usr/lib/systemd/system/glimdrop-leaderboard.service")
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
command=$(sed -E "s/--listen [^ ]+/--listen 127.0.0.1:$port/" <<<"$command")
# shellcheck disable=SC2086
chroot "$root" setpriv --reuid=glimdrop-leaderboard --regid=glimdrop-leaderboard --clear-groups \
  $command >"$root/tmp/leaderboard.log" 2>&1 &
server=$!
answered=
for _ in $(seq 100); do
  if answer=$(python3 - "$port" 2>/dev/null <<'PY'
import sys, urllib.request
with urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/health", timeout=1) as r:
    print(r.status)
PY
  ); then answered=$answer; break; fi
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$server" 2>/dev/null || true
wait "$server" 2>/dev/null || true
[ "$answered" = 200 ] || fail "the leaderboard did not answer as its user: $(cat "$root/tmp/leaderboard.log")"
# Read as a number: the new system's users are not this machine's.
owner=$(stat -c %u "$(ls "$state"/*.sqlite3 2>/dev/null | head -n 1)" 2>/dev/null || true)
[ "$owner" = "$uid" ] || fail "the scores' database is not the leaderboard's own: owner ${owner:-none}, not $uid"
echo "install test: the unit's command serves /health as its own user on SQLite"
# A second install (an upgrade) keeps the user and the unit's state.
in_root sh -c "cd /tmp && apt-get install -y -qq --reinstall ./$(basename "$server_deb")" >"$root/tmp/apt.log" 2>&1 ||
  fail "reinstalling the leaderboard failed: $(tail -n 30 "$root/tmp/apt.log")"
[ "$(in_root getent passwd glimdrop-leaderboard | cut -d: -f3)" = "$uid" ] || fail "the reinstall changed the user"
in_root apt-get remove -y -qq glimdrop-leaderboard >"$root/tmp/apt.log" 2>&1 || fail "removing the leaderboard failed"
[ -f "$root/var/lib/glimdrop-leaderboard/leaderboard.sqlite3" ] || fail "removing the package lost the scores"
in_root apt-get purge -y -qq glimdrop-leaderboard >"$root/tmp/apt.log" 2>&1 || fail "purging the leaderboard failed"
[ ! -e "$wants" ] || fail "the purged leaderboard's unit is still enabled"
[ ! -e "$root/var/lib/glimdrop-leaderboard" ] || fail "purging left the scores behind"
echo "install test: removing the leaderboard keeps its scores, purging removes them and its unit"
