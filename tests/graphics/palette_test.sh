#!/usr/bin/env bash
# The picture control's palette on a palette-based display: runs the
# palette test program in a Wine prefix of its own on a virtual display of
# its own at 8 bits (PseudoColor, for which Wine reports RC_PALETTE), and
# takes both down afterwards.
#   palette_test.sh SOURCE_DIR BUILD_DIR TEST_PROGRAM
set -euo pipefail
source_dir=$1 build_dir=$2 program=$3
. "$source_dir/tools/wine-env.sh"

numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x8 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
palette_xvfb=$!
prefix_up=""
finish() {
  # Only this prefix's server: until it is up, WINEPREFIX names the main one.
  [ -n "$prefix_up" ] && wine_env_down
  kill "$palette_xvfb" 2>/dev/null || true
  wait "$palette_xvfb" 2>/dev/null || true
  rm -f "$numfile"
}
trap finish EXIT
for _ in $(seq 1 100); do
  [ -s "$numfile" ] && break
  sleep 0.1
done
[ -s "$numfile" ] || { echo "Xvfb at 8 bits did not start" >&2; exit 1; }

# The main prefix's display and server are not this one's.
export DISPLAY=":$(cat "$numfile")"
prefix_up=1
# Its server and services keep no output of this script open.
wine_env_up "$build_dir/palette-prefix" </dev/null >/dev/null 2>&1
trap finish EXIT
wine "$program"
