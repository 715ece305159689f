#!/usr/bin/env bash
# Starts the length controls' demo window on a virtual X display, clicks into its points
# field, types "1p6" and Tab, and expects the field to commit 18 points.
#   lengthfields.sh <demo program>    (run on a virtual display by CTest)
set -u
. "$(dirname "$0")/drive.sh"
program="$1"
export QT_QPA_PLATFORM=xcb
out="$(mktemp)"
trap 'rm -f "$out"' EXIT

"$program" >"$out" &
pid=$!
finish() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit "$1"
}

window=$(wait_window 60 '^Length fields$')
if [ -z "$window" ]; then
  echo "FAIL: the demo window did not appear"
  finish 1
fi
# No window manager runs on the virtual display: give the window the focus ourselves.
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The points field lies at 80,15 (80 x 22) in the window.
xdotool mousemove --window "$window" 150 26 click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 1p6
xdotool key Tab

for _ in $(seq 1 100); do
  if grep -q '^value 18$' "$out"; then
    title=$(xdotool getwindowname "$window")
    echo "committed: $(cat "$out"), title \"$title\""
    if [ "$title" != "Length fields: 18" ]; then
      echo "FAIL: the title does not show the value"
      finish 1
    fi
    finish 0
  fi
  sleep 0.2
done
echo "FAIL: the field did not commit 18 points; the demo said: $(cat "$out")"
finish 1
