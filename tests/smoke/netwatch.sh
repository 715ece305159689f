#!/usr/bin/env bash
# Runs one smoke test with the network use of every process it starts recorded (connect,
# sendto, sendmsg, sendmmsg, seen by strace), so that netcheck.sh can tell afterwards whether
# anything reached beyond the loopback.
#   netwatch.sh <record folder> <test name> <command> [arguments...]    (CTest's command)
# Leaves "<test name>.started" in the folder before the command runs, so that a test whose
# record is missing shows, and strace's record in "<test name>.log". Exits with the command's
# status.
set -u
folder="$1"
name="$2"
shift 2
mkdir -p "$folder"
: >"$folder/$name.started"
# LeakSanitizer stops the world with ptrace, which cannot work in a process strace already
# traces: a sanitized program run here is checked for everything but leaks (its unit tests
# still check those).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec strace -f -qq --seccomp-bpf -e trace=connect,sendto,sendmsg,sendmmsg \
  -o "$folder/$name.log" "$@"
