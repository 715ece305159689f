#!/usr/bin/env bash
# The real program on a virtual X display, driven as a person would: open bash.pdf and
# bash-stamped-p3.pdf with File > Open, turn to page 3, show the difference and see the
# stamp in the difference colour; on page 2 the difference shows none of it.
#   viewer.sh <program> <screen-probe> <test data folder>    (run on a virtual display by CTest)
set -u
program="$1"; probe="$2"
. "$(dirname "$0")/drive.sh"
data=$(test_data_folder "$3")
use_own_settings

start_program "$program"

# File > Open asks for PDF 1, then PDF 2.
open_documents "$data"
# The controller floats above the viewers: the viewer goes beside it, where all of it shows.
move_window "$viewer" 400 0
sleep 1

# Shows page $1's difference picture and prints how many pixels show the difference colour.
red_on_page() {
  local page=$1 n
  xdotool windowfocus --sync "$viewer" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+Home
  for _ in $(seq 2 "$page"); do xdotool key --clearmodifiers Next; sleep 0.3; done
  sleep 2
  xdotool key --clearmodifiers ctrl+alt+3
  sleep 1
  # Differing pixels show in the difference colour (red) laid over the page's grey.
  "$probe" "$viewer" 215,20,20 25
}

on3=$(red_on_page 3) || fail "cannot read the viewer's pixels"
echo "page 3: $on3 pixels in the difference's red ($(xdotool getwindowname "$viewer"))"
[ "$on3" -gt 100 ] || fail "the stamp on page 3 does not show"
on2=$(red_on_page 2) || fail "cannot read the viewer's pixels"
echo "page 2: $on2 pixels in the difference's red"
[ "$on2" -eq 0 ] || fail "page 2 shows differences"
echo "the viewer shows the difference where the stamp is"
