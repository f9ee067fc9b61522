#!/usr/bin/env bash
# usage: showcase-on-display.sh SARVO_RUN SHOWCASE_DIR
# Runs the showcase through sarvo-run on the sdl backend of the current X
# display (with-xvfb.sh provides one), clicks its "Dark" button with xdotool,
# checks on screenshots that the window turned to the dark skin, opens a combo
# box and chooses a row of its list, opens the "Choices and texts" window,
# clicks its check box (which starts the animated picture) and a radio button
# and checks the screenshots at those places and that the picture moves,
# shows its second tab's page (the texts) by a click on that tab and the
# first again by a click back, closes it, opens the "Progress and trims" window, drags its slider's thumb
# and checks that the script wrote the new time, closes it, types a non-ASCII
# character into a text field and an out-of-range number into the quantity
# field (its balloon must show), then clicks "Quit" and expects sarvo-run to
# end with status 0. With SARVO_SHOTS_DIR set the screenshots are kept there
# (showcase-before.png, showcase-after.png, showcase-combo-open.png,
# choices-before.png, choices-after.png, choices-texts.png, bars-after.png).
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

# On Wayland the compositor places the windows: a window of W x H is what
# differs from the desktop's one colour (or from screenshot BASE), as FW x FH
# at FX, FY. The pointer waits in the last corner; its picture there is left
# out, and so is what of the window lies beyond.
crop_w=1240 crop_h=760
wayland_box() {
  local w=$1 h=$2 base=${3:-} box
  /usr/bin/import -window root "$work/find.png"
  if [ -n "$base" ]; then
    box=$(/usr/bin/convert "$base" "$work/find.png" -compose difference -composite \
          -crop ${crop_w}x${crop_h}+0+0 +repage -format '%@' info: 2>/dev/null || true)
  else
    box=$(/usr/bin/convert "$work/find.png" -crop ${crop_w}x${crop_h}+0+0 +repage -format '%@' info: 2>/dev/null || true)
  fi
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  FW=${BASH_REMATCH[1]} FH=${BASH_REMATCH[2]} FX=${BASH_REMATCH[3]} FY=${BASH_REMATCH[4]}
  if [ "$FW" = 0 ] || [ "$FH" = 0 ]; then FW=0 FH=0; return 0; fi  # nothing differs
  [ $((FX + w)) -gt $crop_w ] && [ "$FW" = $((crop_w - FX)) ] && FW=$w
  [ $((FY + h)) -gt $crop_h ] && [ "$FH" = $((crop_h - FY)) ] && FH=$h
  return 0
}

# Polls until the window titled TITLE shows (on Wayland: until a box of its
# size W x H differs from the desktop, or from BASE): its place and size are
# then FX, FY, FW, FH. FW stays empty when nothing showed.
await_window() {
  local title=$1 w=$2 h=$3 base=${4:-} id
  FX="" FY="" FW="" FH=""
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || fail "sarvo-run ended early: $(cat "$work/err.txt")"
    if [ -n "$wayland" ]; then
      wayland_box "$w" "$h" "$base" && [ "$FW" = "$w" ] && [ "$FH" = "$h" ] && return 0
    else
      id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
      if [ -n "$id" ]; then
        eval "$(xdotool getwindowgeometry --shell "$id" | sed 's/^/F/')"  # FX, FY, FWIDTH, FHEIGHT
        FW=$FWIDTH FH=$FHEIGHT
        return 0
      fi
    fi
    sleep 0.05
  done
  [ "$FW" != 0 ] || FW=""  # on Wayland: the desktop alone
}

# The window, once it is mapped (and on Wayland, drawn).
await_window 'Sarvo Showcase' 680 460
X=$FX Y=$FY WIDTH=$FW HEIGHT=$FH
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

# Not on Wayland: a client cannot place its top-level windows there, so the
# drop-down opens wherever the compositor puts it, not under its field.
chosen=""
if [ -z "$wayland" ]; then
  # The editable combo box of the Drop-downs row (window 456..626, 294..320): its
  # drop button opens the list below it, whose row under the pointer takes the
  # skin's selection colour (orange); a click there chooses it and closes the list.
  orange() { set -- $(pixel "$@"); [ "$1" -gt 180 ] && [ "$3" -lt 100 ]; }
  xdotool mousemove $((X + 615)) $((Y + 307)) click 1
  sleep 0.1
  xdotool mousemove $((X + 500)) $((Y + 360))
  opened=""
  for _ in $(seq 1 50); do
    /usr/bin/import -window root "$work/open.png"
    if orange "$work/open.png" $((X + 500)) $((Y + 360)); then opened=1; break; fi
    xdotool mousemove $((X + 501)) $((Y + 360))
    sleep 0.1
  done
  if [ -z "$opened" ]; then
    [ -n "${SARVO_SHOTS_DIR:-}" ] && mkdir -p "$SARVO_SHOTS_DIR" && cp "$work/open.png" "$SARVO_SHOTS_DIR/showcase-combo-open.png"
    fail "the combo box's list did not open under the pointer"
  fi
  xdotool click 1
  closed=""
  for _ in $(seq 1 50); do
    /usr/bin/import -window root "$work/chosen.png"
    if ! orange "$work/chosen.png" $((X + 500)) $((Y + 360)); then closed=1; break; fi
    sleep 0.1
  done
  [ -n "$closed" ] || fail "the combo box's list did not close after the click"
  chosen=", a combo row chosen"
fi

# Polls screenshots until test CONDITION (a shell function given the shot's
# file) holds; fails with WHAT otherwise.
poll() {
  local condition=$1 shot=$2 what=$3
  for _ in $(seq 1 100); do
    /usr/bin/import -window root "$shot"
    if "$condition" "$shot"; then return 0; fi
    sleep 0.1
  done
  fail "$what"
}
# A region's pixels as one checksum: "W H X Y" in screen pixels.
region_sum() { /usr/bin/convert "$1" -crop "${2}x${3}+${4}+${5}" +repage rgb:- | md5sum; }

# Whether the window TITLE of W x H has gone; on Wayland once what changed
# since screenshot BASE (the status line, say) is smaller than the window.
window_gone() {
  local title=$1 w=$2 h=$3 base=$4
  if [ -n "$wayland" ]; then
    wayland_box "$w" "$h" "$base" || return 1
    [ "$FW" -lt "$w" ] || [ "$FH" -lt "$h" ]
  else
    [ -z "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true)" ]
  fi
}
# Polls until that window has gone.
await_gone() {
  for _ in $(seq 1 100); do
    window_gone "$@" && return 0
    sleep 0.05
  done
  fail "the $1 window did not close"
}

# On Wayland: screenshot FILE of the desktop before a window opens, once the
# last hover has faded.
settled_desktop() {
  [ -n "$wayland" ] || return 0
  xdotool mousemove 1279 799
  /usr/bin/import -window root "$1"
  for _ in $(seq 1 50); do
    sleep 0.1
    /usr/bin/import -window root "$work/now.png"
    [ "$(region_sum "$work/now.png" $crop_w $crop_h 0 0)" = "$(region_sum "$1" $crop_w $crop_h 0 0)" ] && break
    cp "$work/now.png" "$1"
  done
}

# "Choices" beside the Favourite button in the Push buttons card (window 526..626, 224..256).
settled_desktop "$work/unopened.png"
xdotool mousemove $((X + 576)) $((Y + 240)) click 1
[ -n "$wayland" ] && xdotool mousemove 1279 799
await_window 'Choices and texts' 440 272 "$work/unopened.png"
CX=$FX CY=$FY CWIDTH=$FW CHEIGHT=$FH
[ -n "$CWIDTH" ] || fail "the Choices and texts window did not appear"
[ "$CWIDTH" = 440 ] && [ "$CHEIGHT" = 272 ] || fail "Choices window is ${CWIDTH}x${CHEIGHT}, not 440x272"

# In the dark skin, on the first tab's page (the tabs at window 16..128,
# 44..66, the page below them): the picture check box (window 30..230,
# 68..88) shows its dark empty half at (36, 82) and its orange checked half
# after a click; the drawn box of the "Mint" radio (window 40..216, 164..180)
# is white where the blue tick of the selected "Yellow" radio (its box at 40,
# 142) is.
box_empty() { set -- $(pixel "$1" $((CX + 36)) $((CY + 82))); [ "$1" -lt 70 ] && [ "$3" -lt 70 ]; }
box_checked() { set -- $(pixel "$1" $((CX + 36)) $((CY + 82))); [ "$1" -gt 200 ] && [ "$3" -lt 120 ]; }
tick() { set -- $(pixel "$1" $((CX + 45)) $((CY + $2))); [ "$3" -gt 200 ] && [ "$1" -lt 80 ]; }
blank() { set -- $(pixel "$1" $((CX + 45)) $((CY + $2))); [ "$1" -gt 200 ] && [ "$2" -gt 200 ] && [ "$3" -gt 200 ]; }
choices_shown() { box_empty "$1" && tick "$1" 149 && blank "$1" 171; }
poll choices_shown "$work/choices-before.png" "the Choices window is not drawn as expected"

xdotool mousemove $((CX + 130)) $((CY + 78)) click 1
poll box_checked "$work/playing.png" "the picture check box did not turn checked"
# The spinner (window 246..302, 68..124) moves a dot each 100 ms through 12 frames.
sleep 0.6
/usr/bin/import -window root "$work/later.png"
[ "$(region_sum "$work/playing.png" 56 56 $((CX + 246)) $((CY + 68)))" != \
  "$(region_sum "$work/later.png" 56 56 $((CX + 246)) $((CY + 68)))" ] || fail "the animated picture did not move"

xdotool mousemove $((CX + 126)) $((CY + 172)) click 1
mint_picked() { tick "$1" 171 && blank "$1" 149; }
poll mint_picked "$work/choices-after.png" "the Mint radio did not take the tick from Yellow"

# The second tab, "Texts" (window 74..128, 44..66), shows the texts' page:
# its gradient (window 14..210, 72..106) warm beside the first page's labels
# (at 180, 96), and no Mint tick; a click back on "Choices" (window 16..72)
# brings the checked box and the tick back and hides the gradient.
warm() { set -- $(pixel "$1" $((CX + 180)) $((CY + 96))); [ "$1" -gt 200 ] && [ "$3" -lt 140 ]; }
texts_shown() { warm "$1" && ! tick "$1" 171; }
xdotool mousemove $((CX + 100)) $((CY + 56)) click 1
poll texts_shown "$work/choices-texts.png" "a click on the Texts tab did not show its page"
choices_back() { box_checked "$1" && tick "$1" 171 && ! warm "$1"; }
xdotool mousemove $((CX + 44)) $((CY + 56)) click 1
poll choices_back "$work/choices-back.png" "a click back on the Choices tab did not show its page"

if [ -n "${SARVO_SHOTS_DIR:-}" ]; then
  mkdir -p "$SARVO_SHOTS_DIR"
  cp "$work/before.png" "$SARVO_SHOTS_DIR/showcase-before.png"
  cp "$work/after.png" "$SARVO_SHOTS_DIR/showcase-after.png"
  [ -f "$work/open.png" ] && cp "$work/open.png" "$SARVO_SHOTS_DIR/showcase-combo-open.png"
  cp "$work/choices-before.png" "$SARVO_SHOTS_DIR/choices-before.png"
  cp "$work/choices-after.png" "$SARVO_SHOTS_DIR/choices-after.png"
  cp "$work/choices-texts.png" "$SARVO_SHOTS_DIR/choices-texts.png"
fi

# "Close" at the foot of the Choices window (window 312..412, 229..261) hides it.
xdotool mousemove $((CX + 362)) $((CY + 245)) click 1
[ -n "$wayland" ] && xdotool mousemove 1279 799
await_gone 'Choices and texts' 440 272 "$work/unopened.png"

# "Bars" in the status bar, left of "Quit" (window 472..568, 431..455), opens
# the window with the trim slider.
settled_desktop "$work/unopened-bars.png"
xdotool mousemove $((X + 520)) $((Y + 443)) click 1
[ -n "$wayland" ] && xdotool mousemove 1279 799
await_window 'Progress and trims' 440 296 "$work/unopened-bars.png"
BX=$FX BY=$FY
[ "$FW" = 440 ] && [ "$FH" = 296 ] || fail "the Progress and trims window is ${FW:-not shown}x${FH:-}, not 440x296"
# The script writes the thumb's time (window 230..426, 178..202) as the slider
# reports positions: it changes while the thumb (its left end at window 28,
# 144 at first) is dragged along the channel (window 28..412) to its middle.
/usr/bin/import -window root "$work/bars-before.png"
time_before=$(region_sum "$work/bars-before.png" 196 24 $((BX + 230)) $((BY + 178)))
xdotool mousemove $((BX + 30)) $((BY + 144)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((BX + 30 + step * 32)) $((BY + 144))
  sleep 0.05
done
xdotool mouseup 1
time_changed() { [ "$(region_sum "$1" 196 24 $((BX + 230)) $((BY + 178)))" != "$time_before" ]; }
poll time_changed "$work/bars-after.png" "the slider's time did not change after the drag"
[ -n "${SARVO_SHOTS_DIR:-}" ] && cp "$work/bars-after.png" "$SARVO_SHOTS_DIR/bars-after.png"
# "Close" (window 328..428, 220..252) hides it.
xdotool mousemove $((BX + 378)) $((BY + 236)) click 1
[ -n "$wayland" ] && xdotool mousemove 1279 799
await_gone 'Progress and trims' 440 296 "$work/unopened-bars.png"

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
# from screenshot $2 ("differ") or matches it ("match"), for at most 20 seconds
# (a sanitizer build on a loaded machine answers a key in several).
shoot_until() {
  local shot=$1 base=$2 want=$3 until=$((SECONDS + 20))
  shift 3
  while [ "$SECONDS" -lt "$until" ]; do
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

# The name field (window 28..88, 330..354) is empty: no light ink on its dark face.
/usr/bin/import -window root "$work/fields.png"
[ "$(brightest "$work/fields.png" 33 335 50 14)" -lt 150 ] || fail "the name field is not empty"
# A non-ASCII character typed into it changes the text: its "onchange" writes
# the status line (window 12..332, 432..454), and the field shows light ink.
xdotool mousemove $((X + 58)) $((Y + 342)) click 1
# The compositor's keymap has no key for it: under Wayland the character is a plain one.
if [ -n "$wayland" ]; then typed_char=e; else typed_char='ë'; fi
xdotool type --delay 80 "$typed_char"
shoot_until "$work/typed.png" "$work/fields.png" differ 12 432 320 22 || fail "the status line did not follow the typing"
[ "$(brightest "$work/typed.png" 33 335 50 14)" -gt 180 ] || fail "no text in the name field"

# "25" in the quantity field (window 184..220, 330..354, range 1 to 10): the
# number above the range brings up the balloon under the field. Under Wayland
# the compositor places pop-up windows itself, so only the X displays look
# for it there.
xdotool mousemove $((X + 200)) $((Y + 342)) click 1
xdotool key ctrl+a
xdotool type --delay 80 '25'
if [ -z "$wayland" ]; then
  shoot_until "$work/balloon.png" "$work/typed.png" differ 140 358 130 26 || fail "no balloon under the quantity field"
  # It goes by itself after two seconds.
  shoot_until "$work/gone.png" "$work/typed.png" match 140 358 130 26 || fail "the balloon did not go"
fi

# The caption's menu bar (not on Wayland: the compositor would place the
# menus): Skin (window 297..326), Language (333..388) and Windows (399..451)
# at 12..32. A menu drops down under its button; regions only one of the three
# menus covers tell which is open: A under Skin (296..320, 40..56), B under
# Language only (383..392) and C under Windows only (460..490).
menus=""
if [ -z "$wayland" ]; then
  menu_region() { case $1 in A) echo 296 40 24 16 ;; B) echo 383 40 9 16 ;; C) echo 460 40 30 16 ;; esac; }
  xdotool mousemove $((X + 640)) $((Y + 100))
  sleep 0.2
  /usr/bin/import -window root "$work/menus-closed.png"
  open_is() {
    local want=$1 r
    for r in A B C; do
      if [ "$r" = "$want" ]; then
        shoot_until "$work/menu-$want.png" "$work/menus-closed.png" differ $(menu_region $r) || return 1
      else
        shoot_until "$work/menu-$want.png" "$work/menus-closed.png" match $(menu_region $r) || return 1
      fi
    done
    return 0
  }
  xdotool mousemove $((X + 311)) $((Y + 22)) click 1
  open_is A || fail "the Skin menu did not drop down under its button"
  xdotool mousemove $((X + 360)) $((Y + 22))
  open_is B || fail "the open menu did not follow the pointer to Language"
  xdotool mousemove $((X + 311)) $((Y + 22))
  open_is A || fail "the open menu did not follow the pointer back to Skin"
  xdotool key Left
  open_is C || fail "Left from the first menu did not wrap to the last"
  # Its first entry opens the Choices window.
  xdotool key Down Return
  await_window 'Choices and texts' 440 272
  [ "$FW" = 440 ] || fail "the Windows menu's first entry did not open the Choices window"
  xdotool mousemove $((FX + 362)) $((FY + 245)) click 1
  await_gone 'Choices and texts' 440 272 ""

  # "Menu" at the end of the States row (window 603..653, 127..159) pops its
  # menu 2 pixels right of and below its lower-left corner: a side bar
  # (window 608..621) green at the top and blue at the foot, and a submenu
  # (the fourth entry) that opens to its right.
  xdotool mousemove $((X + 627)) $((Y + 143)) click 1
  green_top() { set -- $(pixel "$1" $((X + 612)) $((Y + 166))); [ "$2" -gt 200 ] && [ "$3" -lt 80 ]; }
  poll green_top "$work/menu-side.png" "no side bar under the Menu button"
  /usr/bin/import -window root "$work/menu-side.png"
  foot=""
  for y in $(seq 300 -1 170); do
    set -- $(pixel "$work/menu-side.png" $((X + 612)) $((Y + y)))
    if [ "$3" -gt 200 ] && [ "$2" -lt 80 ]; then foot=$y; break; fi
  done
  [ -n "$foot" ] || fail "the side bar does not turn blue at its foot"
  xdotool key Down Down Down Right
  sub_open() { differs "$work/menu-side.png" "$1" 760 220 30 20; }
  poll sub_open "$work/menu-sub.png" "the submenu did not open beside the menu"
  [ -n "${SARVO_SHOTS_DIR:-}" ] && cp "$work/menu-sub.png" "$SARVO_SHOTS_DIR/menu-sidebar.png"
  # Closed again: the side bar's foot (window 606..626, 242..248; left of where
  # the button's tooltip shows) is the card's ground once more.
  differs "$work/menus-closed.png" "$work/menu-sub.png" 606 242 20 6 || fail "no side bar at its foot"
  xdotool key Escape Escape
  shoot_until "$work/menu-closed.png" "$work/menus-closed.png" match 606 242 20 6 || fail "the menu did not close"
  menus=", the menu bar followed and a side-bar menu"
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
echo "showcase on ${wayland:+Wayland }display: dark skin after the click$chosen$menus, the Choices window's check box, radio, animation and tabs, the trim slider's time after a drag, status 0 after Quit"
if [ -n "$wayland" ]; then balloon=""; else balloon=" and the balloon shown"; fi
echo "showcase on ${wayland:+Wayland }display: typed text in the fields$balloon"
