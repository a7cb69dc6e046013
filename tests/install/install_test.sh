#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed game on SDL's dummy display
# until it has drawn its first frame, reading its assets from that prefix.
#
#   install_test.sh BUILD_DIR
#
# The game has no option to stop by itself: SDL turns SIGTERM into a quit request, so the
# test ends it that way once its log says "first frame drawn", and expects a clean exit.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install test: $*" >&2; [ -f "$work/out.txt" ] && cat "$work/out.txt" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
for f in bin/orin share/orin/assets/TableAsset.json share/orin/assets/title/backdrop.png \
         share/orin/assets/portraits/neutral.png share/applications/org.orin.Orin.desktop \
         share/icons/hicolor/scalable/apps/org.orin.Orin.svg share/icons/hicolor/256x256/apps/org.orin.Orin.png \
         share/metainfo/org.orin.Orin.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/orin" ] || fail "bin/orin cannot be run"
grep -q '^Exec=orin$' "$share/applications/org.orin.Orin.desktop" || fail "the launcher does not start orin"
grep -q '^Icon=org.orin.Orin$' "$share/applications/org.orin.Orin.desktop" || fail "the launcher names another icon"
python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); sys.exit(struct.unpack(">II", d[16:24]) != (256, 256))' \
  "$share/icons/hicolor/256x256/apps/org.orin.Orin.png" || fail "the icon is not 256 pixels"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$share/metainfo/org.orin.Orin.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
    { cat "$work/appstream.txt" >&2; fail "the AppStream file does not validate"; }
fi

mkdir -p "$work/data"
XDG_DATA_HOME=$work/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/orin" >"$work/out.txt" 2>&1 &
pid=$!
# Its console output, which is written at once (the log file only on exit).
log=$work/out.txt
for _ in $(seq 1 200); do
  grep -q "first frame drawn" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its first frame"
  sleep 0.05
done
grep -q "first frame drawn" "$log" || fail "no first frame within 10 s"
grep -q "assets from $(cd "$prefix/share/orin/assets" && pwd -P)" "$log" || fail "the game did not read the installed assets"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
! grep -q "\[error\]" "$work/data/orin/orin.log" || fail "the game logged an error"
echo "installed into $prefix and started to its first frame"
