#!/usr/bin/env bash
# usage: instance-on-display.sh SARVO_RUN SHOWCASE_DIR
# Runs the showcase through sarvo-run as the single instance of a fresh name
# on the sdl backend of the current X display (with-xvfb.sh provides one),
# covers its window with another application's (tests/display/cover-app, a
# window of one colour at the same place), then starts the showcase again
# under the same name without a file: that start must end with status 0 at
# once, open no window, and the first showcase's window must come to the
# front over the cover (checked on screenshots). Under a window manager the
# first window is also minimised and the next start must restore it. The
# first instance must not be asked to open a document.
set -euo pipefail
run=$1
app=$2
cover=$(cd "$(dirname "$0")" && pwd)/cover-app

skip() { echo "[  SKIPPED ] $*"; exit 0; }
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || skip "no X display"
for tool in xdotool xwininfo /usr/bin/import /usr/bin/convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
wm=0
if command -v xprop >/dev/null 2>&1 && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  wm=1
fi

work=$(mktemp -d /tmp/sarvo-instance-display.XXXXXX)
first="" coverpid=""
cleanup() {
  for p in $first $coverpid; do
    kill -0 "$p" 2>/dev/null && kill "$p" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$app" "$work/showcase"
# A private runtime directory: the name's lock and socket are this run's only.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run SARVO_REGISTRY=$work/registry.sqlite SARVO_MSGBOX=stderr
name=display-raise
# exec: run in the background, $! is then sarvo-run itself, which cleanup can end.
start() { exec "$run" "$work/showcase" --backend sdl --single-instance "$name" "$@"; }

# Polls until a visible window titled $1 shows (owned by process $2, still
# running): its id is then WID, its place WX, WY, its size WW, WH.
await_window() {
  local geometry
  WID=""
  for _ in $(seq 1 400); do
    kill -0 "$2" 2>/dev/null || fail "sarvo-run ended early: $(cat "$work"/*.err)"
    WID=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$WID" ]; then
      geometry=$(xdotool getwindowgeometry --shell "$WID")
      eval "$(echo "$geometry" | sed -n 's/^X=/WX=/p; s/^Y=/WY=/p; s/^WIDTH=/WW=/p; s/^HEIGHT=/WH=/p')"
      return 0
    fi
    sleep 0.05
  done
  fail "the window \"$1\" did not appear"
}
shot=$work/shot.png
pixel() {
  /usr/bin/import -window root "$shot"
  /usr/bin/convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
# Polls (20 s at most) until the probe point shows colour $1 ("r g b").
await_colour() {
  local seen=""
  for _ in $(seq 1 200); do
    seen=$(pixel "$PX" "$PY")
    [ "$seen" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2 (the probe point shows $seen, not $1)"
}
magenta="200 0 200"

# The pointer stays off both windows: nothing under it is highlighted.
xdotool mousemove 1279 799
start >"$work/first.out" 2>"$work/first.err" &
first=$!
await_window 'Sarvo Showcase' "$first"
SID=$WID
# The middle of the window's body (its lower half, clear of buttons' hover).
PX=$((WX + WW / 2)) PY=$((WY + WH - 40))
# The showcase is drawn once the probe point shows one colour twice in a row.
shown="" previous=""
for _ in $(seq 1 200); do
  shown=$(pixel "$PX" "$PY")
  [ -n "$shown" ] && [ "$shown" = "$previous" ] && [ "$shown" != "0 0 0" ] && break
  previous=$shown
  sleep 0.1
done
[ "$shown" = "$previous" ] || fail "the showcase's window is not drawn"
[ "$shown" != "$magenta" ] || fail "the showcase shows the cover's colour"

"$run" "$cover" --backend sdl >"$work/cover.out" 2>"$work/cover.err" &
coverpid=$!
await_window 'Cover' "$coverpid"
await_colour "$magenta" "the cover does not cover the showcase"

# Hands over to the first and ends, at once and with 0, without a window of its own.
second() {
  local status=0
  timeout 20 "$run" "$work/showcase" --backend sdl --single-instance "$name" \
    >"$work/second.out" 2>"$work/second.err" || status=$?
  [ "$status" = 0 ] || fail "the second start ended with status $status: $(cat "$work/second.err")"
  [ ! -s "$work/second.out" ] || fail "the second start ran the application: $(cat "$work/second.out")"
}
second
await_colour "$shown" "the second start did not bring the first window to the front"
[ "$(xdotool search --onlyvisible --name '^Sarvo Showcase$' | wc -l)" = 1 ] || fail "more than one showcase window"

if [ $wm = 1 ]; then
  xdotool windowminimize "$SID"
  await_colour "$magenta" "the showcase's window did not minimise"
  second
  await_colour "$shown" "the second start did not restore the minimised window"
  xwininfo -id "$SID" | grep -q "Map State: IsViewable" || fail "the restored window is not viewable"
fi

kill -0 "$first" 2>/dev/null || fail "the first instance ended: $(cat "$work/first.err")"
! grep -q "opened" "$work/first.out" || fail "the first instance was asked to open: $(cat "$work/first.out")"
echo "single instance on display: the second start ended with 0 and brought the first window to the front$([ $wm = 1 ] && echo ", also from minimised")"
