#!/usr/bin/env bash
# need_test_documents of drive.sh: a missing test document ends the script with exactly one
# line naming the file and the folder searched (with a hint that depends on QV_TESTDATA);
# documents that are all there pass without a word. No display is needed.
#   need-documents-test.sh <drive.sh>
set -u
drive="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
mkdir "$work/empty" "$work/half" "$work/full"
: >"$work/half/bash.pdf"
: >"$work/full/bash.pdf"
: >"$work/full/bash-stamped-p3.pdf"

# expect <case> <QV_TESTDATA, or "-" for unset> <folder> <expected output, "" for none>
expect() {
  local got status
  got=$(
    if [ "$2" = - ]; then unset QV_TESTDATA; else export QV_TESTDATA="$2"; fi
    . "$drive"
    need_test_documents "$3" bash.pdf bash-stamped-p3.pdf
  2>&1)
  status=$?
  if [ "$got" != "$4" ] || { [ -n "$4" ] && [ "$status" -eq 0 ]; } ||
     { [ -z "$4" ] && [ "$status" -ne 0 ]; }; then
    echo "FAIL: $1: status $status, said:"
    printf '    %s\n' "$got"
    echo "  expected:"
    printf '    %s\n' "$4"
    failures=$((failures + 1))
  fi
}

expect "the folder the test was handed" - "$work/empty" \
  "FAIL: test document bash.pdf not found in $work/empty (set QV_TESTDATA to another folder)"
expect "the folder QV_TESTDATA names" "$work/empty" "$work/empty" \
  "FAIL: test document bash.pdf not found in $work/empty (the folder QV_TESTDATA names)"
expect "the second document missing" - "$work/half" \
  "FAIL: test document bash-stamped-p3.pdf not found in $work/half (set QV_TESTDATA to another folder)"
expect "every document there" - "$work/full" ""

[ "$failures" -eq 0 ] || exit 1
echo "a missing test document fails with one line; present ones pass"
