#!/usr/bin/env bash
# Drives the real program on a virtual X display as a person would: Help > "Quorvex Help..."
# opens the help window on the Introduction (its blue heading shows); Ctrl+W closes the help
# window and the program goes on.
#   help.sh <program> <screen-probe>    (run under xvfb-run by CTest)
set -u
program="$1"
probe="$2"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME"; kill "$pid" 2>/dev/null' EXIT

fail() { echo "FAIL: $*"; exit 1; }

"$program" &
pid=$!

controller=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorvex Control$' | head -n 1)
[ -n "$controller" ] || fail "the controller window did not appear"

# The Help menu is the last title of the menu bar at the top of the controller; its first item
# is "Quorvex Help...".
help=""
for _ in $(seq 1 5); do
  xdotool windowfocus --sync "$controller" 2>/dev/null || true
  xdotool mousemove --window "$controller" 183 8 click 1
  sleep 1
  xdotool mousemove --window "$controller" 230 29 click 1
  help=$(timeout 10 xdotool search --sync --onlyvisible --name '^Quorvex Help$' | head -n 1)
  [ -n "$help" ] && break
  xdotool key Escape
done
[ -n "$help" ] || fail "the help window did not open"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$help")"
[ "$WIDTH" -eq 1000 ] && [ "$HEIGHT" -eq 700 ] || fail "the help window is ${WIDTH}x${HEIGHT}"
echo "the help window opened, ${WIDTH}x${HEIGHT}"

# The Introduction's heading "Welcome to Quorvex" is drawn in the book's blue.
heading() { "$probe" "$help" 31,78,121 40; }
blue=$(heading) || fail "cannot read the help window's pixels"
[ "$blue" -gt 300 ] || fail "the Introduction is not shown ($blue heading pixels)"
echo "the Introduction is shown ($blue heading pixels)"

# Ctrl+W closes the help window, not the controller.
xdotool windowfocus --sync "$help" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+w
for _ in $(seq 1 25); do
  xdotool search --onlyvisible --name '^Quorvex Help$' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Quorvex Help$' >/dev/null 2>&1 \
  && fail "Ctrl+W did not close the help window"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the help window"
xdotool search --onlyvisible --name '^Quorvex Control$' >/dev/null 2>&1 \
  || fail "the controller window went with the help window"
echo "Ctrl+W closed the help window; the program goes on"
exit 0
