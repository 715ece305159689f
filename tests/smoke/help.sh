#!/usr/bin/env bash
# Drives the real program on a virtual X display as a person would: Help > "Quorvex Help..."
# opens the help window on the Introduction (its blue heading shows); a double-click opens a
# chapter of the contents; a search for a word that only one page's text holds lists that page,
# which opens with the word marked in yellow; Back goes to the page before, unmarked; Ctrl+W
# closes the help window and the program goes on.
#   help.sh <program> <screen-probe>    (run on a virtual display by CTest)
set -u
program="$1"
probe="$2"
. "$(dirname "$0")/drive.sh"
use_own_settings

start_program "$program"

# The Help menu is the last title of the menu bar at the top of the controller; its first item
# is "Quorvex Help...".
help=""
for _ in $(seq 1 5); do
  xdotool windowfocus --sync "$controller" 2>/dev/null || true
  xdotool mousemove --window "$controller" 183 8 click 1
  sleep 1
  xdotool mousemove --window "$controller" 230 29 click 1
  help=$(wait_window 10 '^Quorvex Help$')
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

# Places in the help window, in its own coordinates (its design: lists from y = 44, rows of
# about 18 pixels; the tab buttons and the navigation bar above them).
at() { xdotool windowfocus --sync "$help" 2>/dev/null || true; xdotool mousemove --window "$help" "$1" "$2"; }
text_pixels() { "$probe" "$help" 0,0,0 60; }
marked() { "$probe" "$help" 255,255,102 12; }

# The contents: a double-click on "Getting started" (the second row) opens the chapter, whose
# rows add their text to the window's.
before=$(text_pixels) || fail "cannot read the help window's pixels"
at 80 71; xdotool click --repeat 2 --delay 80 1
sleep 1
after=$(text_pixels)
[ "$after" -gt $((before + 200)) ] || fail "the chapter did not open ($before, then $after text pixels)"
echo "the chapter opened in the contents ($before, then $after text pixels)"

# The search: its tab, the word in its field, Return, then the first hit.
at 90 20; xdotool click 1
sleep 0.5
at 100 55; xdotool click 1
xdotool type --delay 30 magnifier
xdotool key Return
sleep 1
at 80 81; xdotool click 1
found=0
for _ in $(seq 1 25); do
  found=$(marked) || fail "cannot read the help window's pixels"
  [ "$found" -gt 30 ] && break
  sleep 0.2
done
[ "$found" -gt 30 ] || fail "the hit is not shown with the word marked ($found marked pixels)"
echo "the hit is shown with the word marked ($found marked pixels)"

# Back: the page before the hit, without marks.
at 127 18; xdotool click 1
for _ in $(seq 1 25); do
  found=$(marked)
  [ "$found" -lt 5 ] && break
  sleep 0.2
done
[ "$found" -lt 5 ] || fail "Back did not leave the marked page ($found marked pixels)"
blue=$(heading)
echo "Back shows the page before ($found marked pixels, $blue heading pixels)"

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
