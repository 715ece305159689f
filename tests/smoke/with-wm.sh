#!/usr/bin/env bash
# Runs a smoke test script under a window manager (Openbox, with its default settings) on the
# current X display, as on a desktop: the program's windows get frames, the window manager
# places and stacks them and keeps Alt and a click for itself.
#   with-wm.sh <script> [arguments...]    (run on a virtual display by CTest)
set -u
command -v openbox >/dev/null || { echo "FAIL: openbox is missing (scripts/install-deps.sh)"; exit 1; }
config="$(mktemp -d)"
XDG_CONFIG_HOME="$config" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$config"' EXIT
# The window manager is up once it names its check window on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" \
  || { echo "FAIL: the window manager did not start"; exit 1; }
# Openbox names its check window before it takes windows in hand, and a window mapped in
# between is left unmapped for good (one start in four here, under strace). It is ready once it
# has taken in hand a probe window of our own; a probe it missed is replaced by a new one.
managed=""
for _ in $(seq 1 10); do
  xmessage -geometry 1x1+0+0 probe >/dev/null 2>&1 &
  probe=$!
  for _ in $(seq 1 20); do
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "window id # 0x" && managed=yes && break
    sleep 0.05
  done
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null
  [ -n "$managed" ] && break
done
[ -n "$managed" ] || { echo "FAIL: the window manager took no window in hand"; exit 1; }
echo "under Openbox"
"$@"
