#!/usr/bin/env bash
# usage: webpage-on-display.sh SARVO_RUN SHOWCASE_DIR
# Runs the showcase through sarvo-run on the sdl backend of the current X
# display (with-xvfb.sh provides one) with a fake xdg-open first on PATH,
# opens its web page (the "Choices" button, then "Web page"), checks on a
# screenshot that the page made from the template is drawn (its banner),
# clicks the page's web link and expects the fake browser to be started with
# the link's address as its one argument, turns the mouse wheel over the page
# and expects the banner to scroll away, then quits and expects status 0.
# With SARVO_SHOTS_DIR set the screenshots are kept there (webpage-top.png,
# webpage-scrolled.png).
set -euo pipefail
run=$1
app=$2

skip() { echo "[  SKIPPED ] $*"; exit 0; }
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || skip "no X display"
for tool in xdotool /usr/bin/import /usr/bin/convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work=$(mktemp -d /tmp/sarvo-webpage-display.XXXXXX)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$app" "$work/showcase"
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
{ echo "\$#"; for a in "\$@"; do printf '%s\n' "\$a"; done; } > "$work/opened.part"
mv "$work/opened.part" "$work/opened.txt"
SCRIPT
chmod +x "$work/bin/xdg-open"

PATH="$work/bin:$PATH" SARVO_REGISTRY=$work/registry.sqlite SARVO_MSGBOX=stderr \
  "$run" "$work/showcase" --backend sdl >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

# Waits are deadlines, not counts: a sanitizer build on a loaded machine is slow.
# Polls until the window titled $1 shows: its place is then FX, FY (FW, FH its size).
await_window() {
  local id
  FX="" FY="" FW="" FH=""
  local until=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$until" ]; do
    kill -0 "$pid" 2>/dev/null || fail "sarvo-run ended early: $(cat "$work/err.txt")"
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      eval "$(xdotool getwindowgeometry --shell "$id" | sed 's/^/F/')"
      FW=$FWIDTH FH=$FHEIGHT
      return 0
    fi
    sleep 0.05
  done
  fail "the window \"$1\" did not appear"
}
pixel() {
  /usr/bin/convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
# The page's banner colour (45, 79, 138) at page point (300, 20): the page
# lies at window point (14, 44) of the web window.
banner() { set -- $(pixel "$1" $((WX + 14 + 300)) $((WY + 44 + 20))); [ "$1" -lt 60 ] && [ "$2" -gt 65 ] && [ "$2" -lt 95 ] && [ "$3" -gt 125 ]; }
poll() {
  local condition=$1 shot=$2 what=$3 until=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$until" ]; do
    /usr/bin/import -window root "$shot"
    if "$condition" "$shot"; then return 0; fi
    sleep 0.1
  done
  fail "$what"
}
keep() { [ -n "${SARVO_SHOTS_DIR:-}" ] && mkdir -p "$SARVO_SHOTS_DIR" && cp "$1" "$SARVO_SHOTS_DIR/$2"; return 0; }

await_window 'Sarvo Showcase'
X=$FX Y=$FY
# "Choices" (window 526..626, 224..256), then "Web page" at its foot (window 14..114, 229..261).
sleep 0.3
xdotool mousemove $((X + 576)) $((Y + 240)) click 1
await_window 'Choices and texts'
CX=$FX CY=$FY
sleep 0.3
xdotool mousemove $((CX + 64)) $((CY + 245)) click 1
await_window 'A page from a template'
WX=$FX WY=$FY
[ "$FW" = 460 ] && [ "$FH" = 340 ] || fail "the web window is ${FW}x${FH}, not 460x340"
poll banner "$work/top.png" "the page's banner is not drawn"
keep "$work/top.png" webpage-top.png

# The link "example.org" (page 50..138, 160..176) in the list.
xdotool mousemove $((WX + 14 + 94)) $((WY + 44 + 167)) click 1
until=$((SECONDS + 20))
while [ "$SECONDS" -lt "$until" ]; do
  [ -f "$work/opened.txt" ] && break
  sleep 0.05
done
[ -f "$work/opened.txt" ] || fail "the web link did not start the browser"
[ "$(cat "$work/opened.txt")" = "$(printf '1\nhttp://example.org')" ] || fail "the browser was given: $(cat "$work/opened.txt")"

# Two notches down over the page: its top (the banner) scrolls out of view.
xdotool mousemove $((WX + 14 + 216)) $((WY + 44 + 118)) click 5 click 5
scrolled() { ! banner "$1"; }
poll scrolled "$work/scrolled.png" "the page did not scroll with the wheel"
keep "$work/scrolled.png" webpage-scrolled.png

# "Close" (window 348..448, 290..322), then "Quit" of the main window (window 576..672, 431..455).
xdotool mousemove $((WX + 398)) $((WY + 306)) click 1
sleep 0.3
xdotool mousemove $((CX + 362)) $((CY + 245)) click 1
sleep 0.3
xdotool mousemove $((X + 624)) $((Y + 443)) click 1
until=$((SECONDS + 20))
while [ "$SECONDS" -lt "$until" ]; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "sarvo-run did not end after Quit"
set +e
wait "$pid"
status=$?
set -e
pid=""
[ "$status" = 0 ] || fail "sarvo-run ended with status $status: $(cat "$work/err.txt")"
echo "web page on display: drawn from its template, the web link handed to the browser, scrolled by the wheel, status 0 after Quit"
