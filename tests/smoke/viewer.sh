#!/usr/bin/env bash
# The real program on a virtual X display, driven as a person would: open bash.pdf and
# bash-stamped-p3.pdf with File > Open, turn to page 3, show the difference and see the
# stamp in the difference colour; on page 2 the difference shows none of it.
#   viewer.sh <program> <screen-probe> <test data folder>    (run under xvfb-run by CTest)
set -u
program="$1"; probe="$2"; data="${QV_TESTDATA:-$3}"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$program" >/dev/null 2>&1 &
pid=$!
controller=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorvex Control$' | head -n 1)
[ -n "$controller" ] || fail "the controller window did not appear"

# File > Open asks for PDF 1, then PDF 2; the paths are typed into the real file dialogs.
xdotool windowfocus --sync "$controller" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+o
for file in bash.pdf bash-stamped-p3.pdf; do
  timeout 20 xdotool search --sync --onlyvisible --name '^Select PDF file' >/dev/null ||
    fail "no file dialog for $file"
  sleep 0.5
  xdotool type --delay 5 "$data/$file"
  xdotool key Return
  sleep 1
done

viewer=$(timeout 30 xdotool search --sync --onlyvisible --name ' @ [0-9]+ %$' | head -n 1)
[ -n "$viewer" ] || fail "no viewer window"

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
