#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for the controller window to appear,
# quits it through the Quit shortcut and expects a clean exit that wrote the settings file.
#   smoke.sh <program> [shift]    (run on a virtual display by CTest)
# With "shift", Shift is held while the program starts, which must open the Debug window.
set -u
. "$(dirname "$0")/drive.sh"
program="$1"
mode="${2:-plain}"
use_own_settings

if [ "$mode" = shift ]; then
  # The X server lets go of a key when the client that pressed it disconnects, so the
  # client that holds Shift stays connected while the program starts.
  xdotool keydown Shift_L sleep 8 keyup Shift_L &
  sleep 0.5
fi

start_program "$program"
echo "controller window $controller is up"

if [ "$mode" = shift ]; then
  wait_window 20 '^Debug$' >/dev/null || fail "Shift at launch did not open the Debug window"
  echo "Debug window is up"
  sleep 8  # let go of Shift before quitting with Ctrl+Q
fi

# quit_program gives the controller the focus itself: a bare display has no window manager.
quit_program
echo "program exited with status 0"
grep -q "windowsSynched" "$settings" 2>/dev/null || fail "the settings file was not written at quit"
