#!/usr/bin/env bash
# Drives the real program on a virtual X display as a person would: Browse for two documents
# (paths typed into the file dialog), page 3 with the page navigator, Check All Pages, the
# resolution "144", quit. The Document Check list is read from the screen: its rows are drawn
# green for pages without differences and red for pages with some.
#   controller.sh <program> <screen-probe> <testdata folder>    (run on a virtual display by CTest)
set -u
program="$1"
probe="$2"
. "$(dirname "$0")/drive.sh"
data=$(test_data_folder "$3")
need_test_documents "$data" bash.pdf bash-stamped-p3.pdf
use_own_settings

start_program "$program"
bar=$(menu_bar_height)
click() {  # click <x> <y> in layout coordinates of the controller
  xdotool windowfocus --sync "$controller" 2>/dev/null || true
  xdotool mousemove --window "$controller" "$1" $(($2 + bar)) click 1
}

choose_file() {  # choose_file <dialog title> <path>
  local dialog
  dialog=$(wait_window 20 "^$1\$")
  [ -n "$dialog" ] || fail "no dialog '$1'"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "$2"
  xdotool key Return
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "dialog '$1' did not close"
}

click 264 53     # Browse... of PDF 1
choose_file "Select PDF file 1" "$data/bash.pdf"
click 264 143    # Browse... of PDF 2
choose_file "Select PDF file 2" "$data/bash-stamped-p3.pdf"
echo "both documents chosen"

# The first render opens a viewer; then Forward twice goes to page 3.
viewer=$(wait_window 60 ' @ ')
[ -n "$viewer" ] || fail "no viewer opened"
# The controller floats above the viewers: the viewer goes beside it, where all of it shows.
move_window "$controller" 0 0
move_window "$viewer" 400 0
sleep 2
click 213 233
sleep 1
click 213 233
sleep 2
echo "page 3 chosen"

# The viewer shows the difference picture: the stamp's red over the page's grey.
red_in_viewer() {
  xdotool windowfocus --sync "$viewer" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+alt+3
  sleep 1
  "$probe" "$viewer" 215,20,20 25
}
red=$(red_in_viewer) || fail "cannot read the viewer's pixels"
[ "$red" -gt 100 ] || fail "the viewer does not show the difference of page 3 ($red red pixels)"
echo "the viewer shows the difference of page 3 ($red red pixels)"

click 73 274     # Check All Pages
check=$(wait_window 20 '^Document Check$')
[ -n "$check" ] || fail "Document Check did not appear"

# Rows of text in the list, top to bottom, as bands of green (00AA00) or red (AA0000) pixels.
bands() {
  # The text's antialiased edges blend into the ground; its strokes stay near the colour.
  { "$probe" "$check" 0,170,0 80 --bands | sed 's/$/ g/'
    "$probe" "$check" 170,0,0 80 --bands | sed 's/$/ r/'; } | sort -n | awk '{ printf "%s ", $3 }'
}
result=""
for _ in $(seq 1 100); do
  result=$(bands)
  [ "$(echo "$result" | wc -w)" -ge 5 ] && break
  sleep 1
done
echo "rows: $result"
set -- $result
[ "${1:-}" = g ] && [ "${2:-}" = g ] && [ "${3:-}" = r ] && [ "${4:-}" = g ] && [ "${5:-}" = g ] \
  || fail "expected pages 1, 2, 4, 5 without and page 3 with differences, got: $result"
echo "Document Check: page 3 differs, pages 1, 2, 4 and 5 do not"

# The resolution popup: open it, two rows down from "72" to "144", Return.
click 82 364
sleep 0.5
xdotool key Down Down Return
sleep 1

quit_program
grep -q "uomIndex" "$settings" || fail "no uomIndex in the settings file"
grep -q "winMainLeft\|winMainWidth" "$settings" || fail "no winMain geometry in the settings"
grep -A1 "rasterFactor" "$settings" | grep -q ">2<\|>2\.0*<" \
  || fail "the resolution 144 was not kept: $(grep -A1 rasterFactor "$settings")"
echo "quit; the settings hold the unit, the window's place and the resolution 144"
