#!/usr/bin/env bash
# The real program's windows on a virtual X display, used as a person would: every window lies
# wholly on the screen, also the third viewer; with the controller active, View > "View
# Difference" chosen with the mouse from the controller's menu bar shows the difference in the
# front viewer, and clicks in a viewer leave the controller above it; the mouse wheel over the
# controller's "Res." popup leaves the resolution alone.
#   menus.sh <program> <screen-probe> <test data folder>    (run on a virtual display by CTest)
set -u
program="$1"; probe="$2"
. "$(dirname "$0")/drive.sh"
data=$(test_data_folder "$3")
use_own_settings

start_program "$program"
bar=$(menu_bar_height)

open_documents "$data"

# A second viewer, in front of the first: New View.
new_view() {  # new_view <count wanted>
  xdotool windowfocus --sync "$viewer" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+n
  for _ in $(seq 1 50); do
    [ "$(xdotool search --onlyvisible --name ' @ [0-9]+ %$' | wc -l)" -ge "$1" ] && break
    sleep 0.2
  done
  viewers=$(xdotool search --onlyvisible --name ' @ [0-9]+ %$')
  [ "$(echo "$viewers" | wc -l)" -eq "$1" ] || fail "New View did not open viewer $1"
}
new_view 2
front=$(echo "$viewers" | grep -v "^$viewer\$")
sleep 1

# The controller becomes the active window, as after any click in it.
xdotool mousemove --window "$controller" 5 $((450 + bar)) click 1
xdotool windowfocus --sync "$controller" 2>/dev/null || true
sleep 0.5

# The open menu is a window of the program's own, named after it.
menu_window() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Quorvex ] && echo "$w"
  done | tail -n 1
}
# View > "View Difference" with the mouse: the menu bar's titles from the left until the menu
# with the View menu's many rows opens; its rows are read from the screen as lines of dark text
# (separators and disabled rows are light): with two viewers open, New View, Close View,
# View PDF 1, View PDF 2, View Difference, ...
xdotool mousemove --window "$controller" 12 $((bar / 2)) click 1
rows=""
for x in $(seq 12 8 260); do
  xdotool mousemove --window "$controller" "$x" $((bar / 2))
  sleep 0.3
  menu=$(menu_window)
  [ -n "$menu" ] || continue
  rows=$("$probe" "$menu" 0,0,0 80 --bands 2>/dev/null)
  [ "$(echo "$rows" | wc -l)" -ge 12 ] && break
  rows=""
done
[ -n "$rows" ] || fail "the View menu did not open from the controller's menu bar"
set -- $(echo "$rows" | sed -n 5p)
xdotool mousemove --window "$menu" 40 $((($1 + $2) / 2)) click 1
sleep 1
titles=$(for w in $viewers; do xdotool getwindowname "$w"; done)
echo "viewers: $(echo "$titles" | tr '\n' ';')"
case "$(xdotool getwindowname "$front")" in
  "Difference @ "*) ;;
  *) fail "View Difference chosen with the controller active did not reach the front viewer";;
esac
case "$(xdotool getwindowname "$viewer")" in
  "Difference @ "*) fail "View Difference reached the viewer behind";;
esac
echo "the front viewer shows the difference, the one behind its own picture"

# Clicks in the front viewer, the second while it is already the active window: under a window
# manager (one that lists its stacking order) the controller stays above every viewer.
xdotool mousemove --window "$front" 30 45 click 1
sleep 0.5
xdotool mousemove --window "$front" 30 45 click 1
sleep 1
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-f]\+')
if [ -n "$stacking" ]; then
  rank() { echo "$stacking" | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1; }
  for w in $viewers; do
    [ "$(rank "$controller")" -gt "$(rank "$w")" ] \
      || fail "the controller went under '$(xdotool getwindowname "$w")' after a click in it"
  done
  echo "after clicks in the front viewer the controller is still above every viewer"
fi

# A third viewer; every window, its frame included, lies on the screen.
new_view 3
sleep 1.5   # the window manager's placement, and the program's correction of it

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
for w in $controller $viewers; do
  info=$(xwininfo -id "$w")
  X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  WIDTH=$(echo "$info" | sed -n 's/^ *Width: *//p')
  HEIGHT=$(echo "$info" | sed -n 's/^ *Height: *//p')
  set -- $(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9]\+, [0-9]\+, [0-9]\+, [0-9]\+' | tr -d ,)
  left=${1:-0}; right=${2:-0}; top=${3:-0}; bottom=${4:-0}
  name=$(xdotool getwindowname "$w")
  echo "$name: $((X - left)),$((Y - top)) $((WIDTH + left + right))x$((HEIGHT + top + bottom))"
  [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] \
    && [ $((X + WIDTH + right)) -le "$screen_w" ] && [ $((Y + HEIGHT + bottom)) -le "$screen_h" ] \
    || fail "'$name' lies partly off the ${screen_w}x${screen_h} screen"
done
echo "every window lies on the screen"

# The wheel over "Res." turns nothing: the resolution stays 72 ppi (factor 1).
xdotool mousemove --window "$controller" 82 $((364 + bar))
sleep 0.3
xdotool click 4 click 4 click 5 click 5 click 5
sleep 1

quit_program
factor=$(grep -A1 "rasterFactor" "$settings" | tail -n 1)
echo "$factor" | grep -q ">1<\|>1\.0*<" || fail "the wheel over Res. changed the resolution: $factor"
echo "quit; the wheel over Res. left the resolution at 72 ppi"
