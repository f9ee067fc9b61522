#!/usr/bin/env bash
# usage: showcase-on-display.sh SARVO_RUN SHOWCASE_DIR
# Runs the showcase through sarvo-run on the sdl backend of the current X
# display (with-xvfb.sh provides one), clicks its "Dark" button with xdotool,
# checks on screenshots that the window turned to the dark skin, types a
# non-ASCII character into a text field and an out-of-range number into the
# quantity field (its balloon must show), then clicks "Quit" and expects
# sarvo-run to end with status 0. With SARVO_SHOTS_DIR set
# the screenshots are kept there (showcase-before.png, showcase-after.png).
# Under weston (with-xvfb.sh --weston) the window is a Wayland client that
# the compositor places: it is found on the screenshots, as what differs
# from the desktop's one colour.
set -euo pipefail
run=$1
app=$2

skip() { echo "[  SKIPPED ] $*"; exit 0; }
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || skip "no X display"
for tool in xdotool /usr/bin/import /usr/bin/convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work=$(mktemp -d /tmp/sarvo-showcase-display.XXXXXX)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A private copy: whatever the run writes stays in the scratch directory.
cp -r "$app" "$work/showcase"

wayland=""
if [ "${SDL_VIDEODRIVER:-}" = wayland ]; then
  [ -n "${WAYLAND_DISPLAY:-}" ] || skip "no Wayland display"
  wayland=1
  xdotool mousemove 1279 799
fi

SARVO_REGISTRY=$work/registry.sqlite SARVO_MSGBOX=stderr \
  "$run" "$work/showcase" --backend sdl >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

# Where the window shows, as WIDTHxHEIGHT+X+Y of what differs from the desktop.
# The pointer waits in the last corner; its picture there is left out.
crop_w=1240 crop_h=760
on_screen() {
  /usr/bin/import -window root "$work/find.png"
  /usr/bin/convert "$work/find.png" -crop ${crop_w}x${crop_h}+0+0 +repage -format '%@' info: 2>/dev/null || true
}

# The window, once it is mapped (and on Wayland, drawn).
WIDTH="" HEIGHT=""
for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || fail "sarvo-run ended early: $(cat "$work/err.txt")"
  if [ -n "$wayland" ]; then
    if [[ "$(on_screen)" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
      X=${BASH_REMATCH[3]} Y=${BASH_REMATCH[4]}
      # As much of 680x460 as the cropped screenshot holds.
      w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]}
      if [ "$w" = 0 ] || [ "$h" = 0 ]; then sleep 0.05; continue; fi  # the desktop alone
      [ $((X + 680)) -gt $crop_w ] && [ "$w" = $((crop_w - X)) ] && w=680
      [ $((Y + 460)) -gt $crop_h ] && [ "$h" = $((crop_h - Y)) ] && h=460
      WIDTH=$w HEIGHT=$h
      [ "$WIDTH" = 680 ] && [ "$HEIGHT" = 460 ] && break
    fi
  else
    wid=$(xdotool search --onlyvisible --name '^Sarvo Showcase$' 2>/dev/null | head -n 1 || true)
    if [ -n "$wid" ]; then
      eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT
      break
    fi
  fi
  sleep 0.05
done
[ -n "$WIDTH" ] || fail "the showcase window did not appear: $(cat "$work/err.txt")"
[ "$WIDTH" = 680 ] && [ "$HEIGHT" = 460 ] || fail "window is ${WIDTH}x${HEIGHT}, not 680x460"

# Red, green and blue of a screen pixel of a screenshot, as "r g b".
pixel() {
  /usr/bin/convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
brightness() { set -- $(pixel "$@"); echo $(( ($1 + $2 + $3) / 3 )); }
# Polls screenshots until the window background beside the cards (window
# point 6, 240) is light (above 200) or dark (below 80).
wait_for() {
  local want=$1 shot=$2 level
  for _ in $(seq 1 100); do
    /usr/bin/import -window root "$shot"
    level=$(brightness "$shot" $((X + 6)) $((Y + 240)))
    if [ "$want" = light ] && [ "$level" -gt 200 ]; then return 0; fi
    if [ "$want" = dark ] && [ "$level" -lt 80 ]; then return 0; fi
    sleep 0.1
  done
  fail "the window did not turn $want (brightness $level)"
}

wait_for light "$work/before.png"
# The "Light" skin button (window 30..128, 134..166) is blue in this skin.
set -- $(pixel "$work/before.png" $((X + 40)) $((Y + 150)))
[ "$3" -gt $(( $1 + 60 )) ] || fail "the Light button is not blue: $*"

# "Dark" sits beside it in the Appearance card (window 136..236, 134..166).
xdotool mousemove $((X + 186)) $((Y + 150)) click 1
wait_for dark "$work/after.png"
set -- $(pixel "$work/after.png" $((X + 40)) $((Y + 150)))
[ $(( $3 - $1 )) -lt 30 ] && [ $(( $1 - $3 )) -lt 30 ] || fail "the Light button is not grey in the dark skin: $*"
# The title bar keeps its own picture: dark graphite with an orange line at its foot.
set -- $(pixel "$work/after.png" $((X + 400)) $((Y + 43)))
[ "$1" -gt 200 ] && [ "$3" -lt 100 ] || fail "the title bar has no orange line: $*"

if [ -n "${SARVO_SHOTS_DIR:-}" ]; then
  mkdir -p "$SARVO_SHOTS_DIR"
  cp "$work/before.png" "$SARVO_SHOTS_DIR/showcase-before.png"
  cp "$work/after.png" "$SARVO_SHOTS_DIR/showcase-after.png"
fi

# Brightest level of a window rectangle (x, y, w, h) of a screenshot, 0..255.
brightest() { /usr/bin/convert "$1" -crop "$4x$5+$(( X + $2 ))+$(( Y + $3 ))" +repage -colorspace gray -format "%[fx:int(255*maxima)]" info:; }
# Whether a window rectangle (x, y, w, h) differs between two screenshots.
differs() {
  local a b
  a=$(/usr/bin/convert "$1" -crop "$5x$6+$(( X + $3 ))+$(( Y + $4 ))" +repage -format "%#" info:)
  b=$(/usr/bin/convert "$2" -crop "$5x$6+$(( X + $3 ))+$(( Y + $4 ))" +repage -format "%#" info:)
  [ "$a" != "$b" ]
}

# Takes screenshots into $1 until the window rectangle (x, y, w, h) differs
# from screenshot $2 ("differ") or matches it ("match"), for at most 6 seconds.
shoot_until() {
  local shot=$1 base=$2 want=$3
  shift 3
  for _ in $(seq 1 60); do
    /usr/bin/import -window root "$shot"
    if differs "$base" "$shot" "$@"; then
      [ "$want" = differ ] && return 0
    else
      [ "$want" = match ] && return 0
    fi
    sleep 0.1
  done
  return 1
}

# The name field (window 278..388, 370..394) is empty: no light ink on its dark face.
/usr/bin/import -window root "$work/fields.png"
[ "$(brightest "$work/fields.png" 284 375 98 14)" -lt 150 ] || fail "the name field is not empty"
# A non-ASCII character typed into it changes the text: its "onchange" writes
# the status line (window 12..332, 432..454), and the field shows light ink.
xdotool mousemove $((X + 333)) $((Y + 382)) click 1
# The compositor's keymap has no key for it: under Wayland the character is a plain one.
if [ -n "$wayland" ]; then typed_char=e; else typed_char='ë'; fi
xdotool type --delay 80 "$typed_char"
shoot_until "$work/typed.png" "$work/fields.png" differ 12 432 320 22 || fail "the status line did not follow the typing"
[ "$(brightest "$work/typed.png" 284 375 98 14)" -gt 180 ] || fail "no text in the name field"

# "25" in the quantity field (window 544..616, 370..394, range 1 to 10): the
# number above the range brings up the balloon under the field. Under Wayland
# the compositor places pop-up windows itself, so only the X displays look
# for it there.
xdotool mousemove $((X + 575)) $((Y + 382)) click 1
xdotool key ctrl+a
xdotool type --delay 80 '25'
if [ -z "$wayland" ]; then
  shoot_until "$work/balloon.png" "$work/typed.png" differ 520 398 140 30 || fail "no balloon under the quantity field"
  # It goes by itself after two seconds (and uncovers "Quit").
  shoot_until "$work/gone.png" "$work/typed.png" match 520 398 140 30 || fail "the balloon did not go"
fi

# "Quit" at the right end of the status bar (window 576..672, 431..455).
xdotool mousemove $((X + 624)) $((Y + 443)) click 1
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then fail "sarvo-run did not end after Quit"; fi
set +e
wait "$pid"
status=$?
set -e
pid=""
[ "$status" = 0 ] || fail "sarvo-run ended with status $status: $(cat "$work/err.txt")"
grep -q "message box" "$work/err.txt" && fail "a message box came up: $(cat "$work/err.txt")"

# A window that cannot be shown (here: no EGL, which SDL's Wayland windows
# need) is said on standard error, not left running unseen without a word.
if [ -n "$wayland" ]; then
  SARVO_REGISTRY=$work/registry.sqlite SARVO_MSGBOX=stderr SDL_VIDEO_EGL_DRIVER=$work/no-such-libEGL.so \
    "$run" "$work/showcase" --backend sdl >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  said=""
  for _ in $(seq 1 200); do
    grep -q 'the window "Sarvo Showcase" cannot be shown on the wayland display' "$work/err.txt" && { said=1; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$said" ] || fail "no word of the window that cannot be shown: $(cat "$work/err.txt")"
fi
echo "showcase on ${wayland:+Wayland }display: dark skin after the click, typed text and the balloon shown, status 0 after Quit"
