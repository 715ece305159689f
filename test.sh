#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests and benchmarks, and runs every
# test through CTest. Exits non-zero on any failure.
#   ./test.sh              optimised build with debug information
#   ./test.sh --sanitize   the same tests built with AddressSanitizer and UBSan
#   ./test.sh --tsan       the engine's and the framework's tests (ctest -L 'engine|framework')
#                          built with ThreadSanitizer by gcc in build/tsan; a race fails its
#                          test. Qt, MuPDF and OpenSSL are not built with the sanitizer, so the
#                          copies and frees their own code makes are not checked (their locks
#                          are out of its sight); our code's accesses all are. About 5 minutes
#                          to build from nothing on 8 cores, under 1 to run; not part of CI.
#   ./test.sh -L engine    extra arguments go to ctest (here: one area only)
# Every mode first checks the layout of the C++ files (scripts/check-format.sh) and stops on a
# file clang-format-14 would change, before anything is built.
set -euo pipefail
cd "$(dirname "$0")"

mode=plain
if [ "${1:-}" = "--sanitize" ] || [ "${1:-}" = "--tsan" ]; then
  mode=${1#--}
  shift
fi

if [ "$mode" = sanitize ]; then
  scripts/install-deps.sh --sanitize
  build=build/asan
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON \
        -DQV_BUILD_BENCH=OFF >/dev/null
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
  export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
elif [ "$mode" = tsan ]; then
  scripts/install-deps.sh
  build=build/tsan
  # gcc: the clang that --sanitize installs (14) cannot build the framework.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE_THREAD=ON \
        -DQV_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
  export TSAN_OPTIONS="ignore_noninstrumented_modules=1:second_deadlock_stack=1"
  set -- -L 'engine|framework' "$@"
else
  scripts/install-deps.sh
  build=build/test
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=ON >/dev/null
fi

# Unformatted code fails the run before the build; scripts/check-format.sh --fix formats it.
scripts/check-format.sh

cmake --build "$build"
# A smoke test that fails is run once more before it counts as failed: it drives real windows
# on virtual displays, and under a full parallel run a window can be late enough to miss a
# step. Every other test counts at its first failure, so that a race shows.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -E "[.]smoke[.]" "$@"
if [ "$mode" != tsan ]; then
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -R "[.]smoke[.]" --repeat until-pass:2 "$@"
fi
