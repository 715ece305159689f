#!/usr/bin/env bash
# Fuzzes the settings-file reader with libFuzzer for a number of seconds (default 60).
#   scripts/fuzz-settings.sh [seconds]
# Builds build/fuzz with clang, starts from the seed inputs in tests/fuzz/corpus and the
# earlier finds in tests/fuzz/regressions, and leaves new inputs in build/fuzz/corpus and
# any crash in build/fuzz/crashes. A crash found belongs in tests/fuzz/regressions, where
# the core tests read it on every run.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

"$root/scripts/install-deps.sh" --fuzz

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CC=clang-16 CXX=clang++-16 cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
ninja -C "$build" qv_fuzz_settings_reader

mkdir -p "$build/corpus" "$build/crashes" "$root/tests/fuzz/regressions"
# Qt keeps a few process-wide objects alive to the end; those are not the reader's leaks.
export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-16 || true)"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:${LSAN_OPTIONS:-}"
exec "$build/fuzz/qv_fuzz_settings_reader" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/crashes/" -dict="$root/tests/fuzz/settings.dict" \
  "$build/corpus" "$root/tests/fuzz/corpus" "$root/tests/fuzz/regressions"
