#!/usr/bin/env bash
# usage: with-xvfb.sh [--wm | --weston] COMMAND...
# Runs COMMAND on a private Xvfb display (1280x800x24), with openbox when --wm
# is given, and stops both afterwards. COMMAND's exit status is returned.
# Without Xvfb, COMMAND runs with no display at all (display tests then skip).
#
# With --weston, COMMAND is a Wayland client instead: weston runs on the Xvfb
# through its X11 backend (its headless one has no seat, which SDL needs),
# its output a 1280x800 window at 0,0 of the X screen, so xdotool and
# screenshots on DISPLAY act on what the compositor shows one to one.
# WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SDL_VIDEODRIVER=wayland are set for
# COMMAND; the desktop is one colour (SARVO_WESTON_BACKGROUND, "r g b"), with
# no panel and no animations. Without Xvfb or weston the run is skipped.
set -euo pipefail
wm=0
weston=0
case "${1:-}" in
  --wm) wm=1; shift ;;
  --weston) weston=1; shift ;;
esac

if [ $weston = 1 ]; then
  for tool in Xvfb weston; do
    if ! command -v $tool >/dev/null 2>&1; then
      echo "[  SKIPPED ] $tool is not installed: no Wayland display to test on"
      exit 0
    fi
  done
fi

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
westonpid=""
runtime=""
cleanup() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$westonpid" ] && kill "$westonpid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "$runtime" ] && rm -rf "$runtime"
  return 0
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

if [ $weston = 1 ]; then
  runtime=$(mktemp -d /tmp/with-weston.XXXXXX)
  chmod 700 "$runtime"
  read -r bg_r bg_g bg_b <<<"${SARVO_WESTON_BACKGROUND:-32 48 64}"
  cat >"$runtime/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=$(printf '0xff%02x%02x%02x' "$bg_r" "$bg_g" "$bg_b")
background-image=$runtime/none.png
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
EOF
  export XDG_RUNTIME_DIR=$runtime
  weston --backend=x11-backend.so --socket=wayland-sarvo --width=1280 --height=800 \
    --config="$runtime/weston.ini" >"$runtime/weston.log" 2>&1 &
  westonpid=$!
  # Ready once its shell has drawn the desktop (without ImageMagick: once
  # the socket is there).
  ready=0
  for _ in $(seq 1 200); do
    kill -0 "$westonpid" 2>/dev/null || break
    if [ -S "$runtime/wayland-sarvo" ]; then
      if ! [ -x /usr/bin/import ]; then ready=1; break; fi
      corner=$(/usr/bin/import -window root -crop 1x1+1+1 -depth 8 rgb:- 2>/dev/null | od -An -tu1 | xargs || true)
      if [ "$corner" = "$bg_r $bg_g $bg_b" ]; then ready=1; break; fi
    fi
    sleep 0.05
  done
  if [ $ready = 0 ]; then
    echo "with-xvfb.sh: weston did not start:" >&2
    tail -n 20 "$runtime/weston.log" >&2 || true
    exit 1
  fi
  # Its X11 backend passes pointer motion on only after a first button
  # event: one click on the bare desktop, in the last corner.
  if command -v xdotool >/dev/null 2>&1; then xdotool mousemove 1279 799 click 1; fi
  export WAYLAND_DISPLAY=wayland-sarvo SDL_VIDEODRIVER=wayland
fi

set +e
"$@"
status=$?
set -e
exit $status
