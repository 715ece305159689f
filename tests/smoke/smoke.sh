#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for the controller window to appear,
# quits it through the Quit shortcut and expects a clean exit.
#   smoke.sh <program>            (run under xvfb-run by CTest)
set -u
program="$1"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

"$program" &
pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorvex Control$' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
  echo "FAIL: the controller window did not appear"
  kill "$pid" 2>/dev/null
  exit 1
fi
echo "controller window $window is up"

# There is no window manager on the virtual display: give the window the focus ourselves.
xdotool windowfocus --sync "$window" 2>/dev/null || true
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool key --clearmodifiers ctrl+q 2>/dev/null
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      echo "program exited with status $status"
      exit "$status"
    fi
    sleep 0.2
  done
done
echo "FAIL: the program did not quit"
kill "$pid" 2>/dev/null
exit 1
