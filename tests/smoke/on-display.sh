#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb, 1280 x 1024, 24 bits, no TCP) and
# stops the display afterwards. The server picks a free display number itself (-displayfd),
# so smoke tests started at the same moment never reach for the same one, as two
# "xvfb-run -a" can.
#   on-display.sh <command> [arguments...]    (CTest's command, inside netwatch.sh)
# Exits with the command's status.
set -u
dir="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 1 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display="$(head -n 1 "$dir/display" 2>/dev/null)"
if [ -z "$display" ]; then
  echo "FAIL: the virtual display did not start"
  cat "$dir/log"
  exit 1
fi
export DISPLAY=":$display"
"$@"
