#!/usr/bin/env bash
# Checks that every C++ file in the repository is laid out as .clang-format says, with
# clang-format-14 (the version Debian 12 ships; others lay out a few things differently).
#   scripts/check-format.sh         lists the files clang-format-14 would change; exits 1 if any
#   scripts/check-format.sh --fix   formats those files in place
# Only files git tracks are looked at, so build trees and untracked files never count. Tables
# laid out by hand sit between "// clang-format off" and "// clang-format on" and are kept.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
case "${1:-}" in
  "") ;;
  --fix) fix=true ;;
  *) echo "usage: scripts/check-format.sh [--fix]" >&2; exit 2 ;;
esac

formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is missing; scripts/install-deps.sh installs it" >&2
  exit 2
fi

# A .clang-format clang-format-14 cannot read would fail every file alike: say so once.
if ! "$formatter" --dump-config >/dev/null; then
  echo "check-format: $formatter cannot use .clang-format" >&2
  exit 2
fi

# clang-format runs over batches of files on every core (about three seconds in all); with
# --Werror it reports each place it would change, and the files it names there are the list.
# Each batch writes a list of its own, so batches that finish together never mix their lines.
# A batch that fails without naming a file (clang-format crashed) stops the check with the
# start of clang-format's own message.
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
if ! git ls-files -z -- '*.h' '*.cpp' '*.inc' \
  | xargs -0 -r -n 40 -P "$(nproc)" sh -c '
      formatter=$1 list=$(mktemp "$2/list.XXXXXX")
      shift 2
      "$formatter" --dry-run --Werror "$@" >/dev/null 2>"$list.log" && exit 0
      sed -n "s/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p" "$list.log" \
        | sort -u >"$list"
      [ -s "$list" ] || { head -n 20 "$list.log" >&2; exit 255; }
    ' check-format "$formatter" "$lists"; then
  echo "check-format: $formatter failed" >&2
  exit 2
fi
unformatted=$(cat "$lists"/list.?????? | sort -u)

if [ -z "$unformatted" ]; then
  exit 0
fi
if $fix; then
  printf '%s\n' "$unformatted" | tr '\n' '\0' | xargs -0 -r -n 8 -P "$(nproc)" "$formatter" -i
  echo "check-format: formatted $(printf '%s\n' "$unformatted" | wc -l) file(s)"
  exit 0
fi
echo "check-format: these files are not formatted as .clang-format says:" >&2
printf '%s\n' "$unformatted" | sed 's/^/  /' >&2
echo "check-format: scripts/check-format.sh --fix formats them" >&2
exit 1
