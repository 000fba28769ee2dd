# Checks of an installed game, shared by the install tests (sourced, not run).
#   check_installed_game ROOT PREFIX OUT [CHROOT]
# ROOT is where the files lie on this machine; PREFIX the prefix the game sees itself under
# (/usr in a package); with CHROOT the game runs inside ROOT. Writes screenshots under OUT.

fail() {
  echo "install test: $*" >&2
  exit 1
}

check_installed_game() {
  local root=$1 prefix=$2 out=$3 chroot=${4:-}
  local files=$root$prefix
  [ -x "$files/bin/glimdrop" ] || fail "no $prefix/bin/glimdrop"
  for asset in dictionaries/en_gb_game.txt textures/glimdrop_app_icon.png textures/glimdrop_game_backdrop.png; do
    [ -f "$files/share/glimdrop/$asset" ] || fail "no $prefix/share/glimdrop/$asset"
  done
  desktop-file-validate "$files/share/applications/glimdrop.desktop" || fail "the desktop entry is not valid"
  grep -qx 'Icon=glimdrop' "$files/share/applications/glimdrop.desktop" || fail "the desktop entry names no icon"

  local sizes=0 icon size
  for icon in "$files"/share/icons/hicolor/*/apps/glimdrop.png; do
    [ -f "$icon" ] || continue
    size=$(basename "$(dirname "$(dirname "$icon")")")
    [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "$icon is not $size"
    sizes=$((sizes + 1))
  done
  [ "$sizes" -ge 3 ] || fail "the icon comes in $sizes sizes, not at least 3"
  echo "install test: files, desktop entry and $sizes icon sizes in place"

  # The screenshot tour from another working folder, the assets found from the executable's own
  # folder alone.
  local tour=$out/tour
  mkdir -p "$tour"
  local log
  if [ -n "$chroot" ]; then
    mkdir -p "$root/tmp/tour" "$root/tmp/elsewhere"
    log=$(chroot "$root" /usr/bin/env -u GLIMDROP_ASSETS -u GLIMDROP_DATA_DIR QT_QPA_PLATFORM=offscreen \
      HOME=/tmp/elsewhere XDG_RUNTIME_DIR=/tmp/elsewhere sh -c \
      "cd /tmp/elsewhere && $prefix/bin/glimdrop --screenshot-tour /tmp/tour" 2>&1) || fail "the tour failed: $log"
    cp "$root"/tmp/tour/*.png "$tour"/
  else
    local elsewhere
    elsewhere=$(mktemp -d)
    log=$(cd "$elsewhere" && env -u GLIMDROP_ASSETS -u GLIMDROP_DATA_DIR QT_QPA_PLATFORM=offscreen \
      HOME="$elsewhere" XDG_RUNTIME_DIR="$elsewhere" "$files/bin/glimdrop" --screenshot-tour "$tour" 2>&1) ||
      fail "the tour failed: $log"
    rm -rf "$elsewhere"
  fi
  grep -q 'Glimdrop dictionary loaded: [0-9]* words' <<<"$log" || fail "the word list was not found: $log"
  local shots
  shots=$(find "$tour" -name '*.png' | wc -l)
  [ "$shots" -ge 25 ] || fail "the tour drew $shots pictures"
  echo "install test: the installed game drew its tour ($shots pictures) from another folder"

  # A real window under Xvfb: home, then EXIT GAME.
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  if [ -n "$chroot" ]; then
    python3 "$here/../e2e/play.py" start-and-quit "$prefix/bin/glimdrop" "$files/share/glimdrop/dictionaries/en_gb_game.txt" \
      "$out/window" --chroot "$root" || fail "the installed game did not play in a window"
  else
    python3 "$here/../e2e/play.py" start-and-quit "$files/bin/glimdrop" "$files/share/glimdrop/dictionaries/en_gb_game.txt" \
      "$out/window" || fail "the installed game did not play in a window"
  fi
}
