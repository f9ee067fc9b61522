#!/usr/bin/env bash
# usage: with-xvfb.sh [--wm] COMMAND...
# Runs COMMAND on a private Xvfb display (1280x800x24), with openbox when --wm
# is given, and stops both afterwards. COMMAND's exit status is returned.
# Without Xvfb, COMMAND runs with no display at all (display tests then skip).
set -euo pipefail
wm=0
if [ "${1:-}" = "--wm" ]; then wm=1; shift; fi

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb.sh: Xvfb is not installed; running without a display" >&2
  unset DISPLAY WAYLAND_DISPLAY
  exec "$@"
fi

# Xvfb picks a free display itself and writes its number once it accepts
# clients, so parallel runs never race for one.
fifo=$(mktemp -u /tmp/with-xvfb.XXXXXX)
mkfifo "$fifo"
exec 3<>"$fifo"
rm -f "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wmpid=""
cleanup() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
number=""
if ! read -r -t 20 number <&3 || [ -z "$number" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  exit 1
fi
exec 3<&-
export DISPLAY=:$number
unset WAYLAND_DISPLAY
if [ $wm = 1 ]; then
  openbox >/dev/null 2>&1 &
  wmpid=$!
  # Ready once it announces itself on the root window (xprop, when there,
  # tells; the display tests also wait for it).
  if command -v xprop >/dev/null 2>&1; then
    for _ in $(seq 1 200); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then break; fi
      sleep 0.05
    done
  else
    sleep 0.5
  fi
fi
set +e
"$@"
status=$?
set -e
exit $status
