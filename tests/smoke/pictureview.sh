#!/usr/bin/env bash
# Shows the picture view and the strip controls on a virtual X display and checks what the
# screen shows: the quadrant picture at 200 %, then, after a click with the zoom tool, at
# 300 %; the zoom control's plus button then zooms to 400 % and the animate toggle switches.
#   pictureview.sh <picture-view-demo>    (run on a virtual display by CTest)
set -u
. "$(dirname "$0")/drive.sh"
export QT_QPA_PLATFORM=xcb
out=$(mktemp)
trap 'rm -f "$out"; kill "$pid" 2>/dev/null' EXIT
"$1" >"$out" 2>/dev/null &
pid=$!

wait_for() {  # wait_for <line pattern>
  for _ in $(seq 1 100); do
    grep -q "$1" "$out" && return 0
    sleep 0.2
  done
  echo "FAIL: no '$1' from the demo"; cat "$out"; exit 1
}
expect_probe() {  # expect_probe <nth probe round> <point> <colour>
  local got
  got=$(grep "^probe $2 " "$out" | sed -n "$1p" | cut -d' ' -f3)
  if [ "$got" != "$3" ]; then
    echo "FAIL: round $1 at $2 shows ${got:-nothing}, expected $3"; cat "$out"; exit 1
  fi
}

wait_for '^ready'
window=$(wait_window 60 '^Picture view$')
# 200 %: the 400 × 300 picture shows pixel for pixel; beyond it, the view's grey.
expect_probe 1 100,75 255,0,0
expect_probe 1 300,75 0,255,0
expect_probe 1 100,225 0,0,255
expect_probe 1 300,225 255,255,0
expect_probe 1 500,300 239,239,239
echo "the picture shows at 200 %"

# A click with the zoom tool at a canvas point zooms one step, to 300 %. The canvas lies at
# (10 + 10, 50 + 25) in the window.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 120 150 click 1
wait_for '^scale 3$'
for _ in $(seq 1 50); do
  [ "$(grep -c '^probe 500,300 ' "$out")" -ge 2 ] && break
  sleep 0.2
done
expect_probe 2 100,75 255,0,0
expect_probe 2 500,300 255,255,0
echo "a click zoomed to 300 %"

# The zoom control's plus button (at 27, 7 in the control, which lies at 10, 8) steps from
# the 300 % the click left to 400 %.
xdotool mousemove --window "$window" 47 25 click 1
wait_for '^zoom 400$'
echo "the zoom control stepped to 400 %"

# The animate toggle (at 420, 15) switches on.
xdotool mousemove --window "$window" 440 24 click 1
wait_for '^animate true$'
echo "the animate toggle switched on"

