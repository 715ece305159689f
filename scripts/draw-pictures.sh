#!/bin/sh
# Redraws every picture of resources/ with the generator in scripts/draw-pictures.
# Usage: scripts/draw-pictures.sh   (from anywhere; needs Qt 6 and CMake)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$here/draw-pictures" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/draw-pictures" "$here/../resources"
