# Steps the smoke scripts share when they drive the real program as a person would; sourced
# by the scripts.

# Ends the script with one line.
fail() { echo "FAIL: $*"; exit 1; }

# The program on the X display with a settings folder of its own: sets $settings (the
# settings file); at the end the program started by start_program is stopped and the folder
# removed.
use_own_settings() {
  export QT_QPA_PLATFORM=xcb
  export XDG_CONFIG_HOME="$(mktemp -d)"
  settings="$XDG_CONFIG_HOME/Halvorn Systems Quorvex.plist"
  trap 'kill "${pid:-}" 2>/dev/null; rm -rf "$XDG_CONFIG_HOME"' EXIT
}

# Waits up to <seconds> for a visible window whose name matches <pattern> and prints its id;
# fails when none came. Asks again and again rather than once with --sync: a search that
# meets a window vanishing under it (the splash closing) gives up with an X error, which
# would end a --sync wait at once.
wait_window() {  # wait_window <seconds> <pattern>
  local deadline=$((SECONDS + $1)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1)
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Starts <program> and waits for its controller window: sets $pid and $controller. The
# program's own output goes to the test's log.
start_program() {  # start_program <program>
  "$1" &
  pid=$!
  controller=$(wait_window 60 '^Quorvex Control$')
  [ -n "$controller" ] || fail "the controller window did not appear"
}

# The menu bar's height: the controller's menu bar lies inside its window, above the 610
# pixels of the layout.
menu_bar_height() {
  local height
  height=$(xdotool getwindowgeometry --shell "$controller" | sed -n 's/^HEIGHT=//p')
  echo $((height - 610))
}

# Moves <window> to <x> <y> on the screen, waiting for the move where the window system
# confirms it (a window manager may not, so the move is then made without waiting).
move_window() {  # move_window <window> <x> <y>
  xdotool windowmove --sync "$1" "$2" "$3" 2>/dev/null || xdotool windowmove "$1" "$2" "$3"
}

# The folder of the stored test documents: the one QV_TESTDATA names, else <folder>, the one
# the test was handed.
test_data_folder() {  # test_data_folder <folder>
  echo "${QV_TESTDATA:-$1}"
}

# Fails with one line unless every named test document is in <folder>, the folder the test
# was handed or the one QV_TESTDATA names (the same line as the tests' pdftest::testData).
need_test_documents() {  # need_test_documents <folder> <name>...
  local folder=$1 name hint="set QV_TESTDATA to another folder"
  shift
  [ -n "${QV_TESTDATA:-}" ] && hint="the folder QV_TESTDATA names"
  for name in "$@"; do
    [ -f "$folder/$name" ] || fail "test document $name not found in $folder ($hint)"
  done
}

# File > Open: the paths of bash.pdf and bash-stamped-p3.pdf in <folder> typed into the real
# file dialogs. Sets $viewer to the viewer window the first rendering opens.
open_documents() {  # open_documents <folder>
  local file
  need_test_documents "$1" bash.pdf bash-stamped-p3.pdf
  xdotool windowfocus --sync "$controller" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+o
  for file in bash.pdf bash-stamped-p3.pdf; do
    wait_window 20 '^Select PDF file' >/dev/null || fail "no file dialog for $file"
    sleep 0.5
    xdotool type --delay 5 "$1/$file"
    xdotool key Return
    sleep 1
  done
  viewer=$(wait_window 30 ' @ [0-9]+ %$')
  [ -n "$viewer" ] || fail "no viewer window"
}

# Quit from the controller window; returns once the program has ended, with status 0.
quit_program() {
  local status
  xdotool windowfocus --sync "$controller" 2>/dev/null || true
  for _ in $(seq 1 10); do
    xdotool key --clearmodifiers ctrl+q 2>/dev/null
    for _ in $(seq 1 10); do
      if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        [ "$status" -eq 0 ] || fail "the program exited with status $status"
        return 0
      fi
      sleep 0.2
    done
  done
  fail "the program did not quit"
}
