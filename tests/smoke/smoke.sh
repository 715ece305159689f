#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for the controller window to appear,
# quits it through the Quit shortcut and expects a clean exit that wrote the settings file.
#   smoke.sh <program> [shift]    (run on a virtual display by CTest)
# With "shift", Shift is held while the program starts, which must open the Debug window.
set -u
. "$(dirname "$0")/drive.sh"
program="$1"
mode="${2:-plain}"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

if [ "$mode" = shift ]; then
  # The X server lets go of a key when the client that pressed it disconnects, so the
  # client that holds Shift stays connected while the program starts.
  xdotool keydown Shift_L sleep 8 keyup Shift_L &
  sleep 0.5
fi

"$program" &
pid=$!

window=$(wait_window 60 '^Quorvex Control$')
if [ -z "$window" ]; then
  echo "FAIL: the controller window did not appear"
  kill "$pid" 2>/dev/null
  exit 1
fi
echo "controller window $window is up"

if [ "$mode" = shift ]; then
  if ! wait_window 20 '^Debug$' >/dev/null; then
    echo "FAIL: Shift at launch did not open the Debug window"
    kill "$pid" 2>/dev/null
    exit 1
  fi
  echo "Debug window is up"
  sleep 8  # let go of Shift before quitting with Ctrl+Q
fi

# There is no window manager on the virtual display: give the window the focus ourselves.
xdotool windowfocus --sync "$window" 2>/dev/null || true
for _ in 1 2 3 4 5 6 7 8 9 10; do
  xdotool key --clearmodifiers ctrl+q 2>/dev/null
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      echo "program exited with status $status"
      settings="$XDG_CONFIG_HOME/Halvorn Systems Quorvex.plist"
      if [ "$status" -eq 0 ] && ! grep -q "windowsSynched" "$settings" 2>/dev/null; then
        echo "FAIL: the settings file was not written at quit"
        exit 1
      fi
      exit "$status"
    fi
    sleep 0.2
  done
done
echo "FAIL: the program did not quit"
kill "$pid" 2>/dev/null
exit 1
