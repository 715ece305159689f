#!/usr/bin/env bash
# Reads the records netwatch.sh left in a folder and fails when
#   - a process of a smoke test connected or sent to an IPv4 or IPv6 address other than the
#     loopback (127.0.0.0/8, ::1, ::ffff:127.0.0.0/104), a name server included, or to one
#     the record does not show;
#   - a test that started left no record;
#   - a record shows no connection at all: every smoke test connects to its X display, so an
#     empty record means the recording failed, not that the test was quiet.
#   netcheck.sh <record folder>
set -u
folder="$1"

# The lines of a record that reach beyond the loopback. A line may carry several addresses
# (sendmmsg); each is read on its own.
leaving() {
  awk '
    /sa_family=AF_INET/ {
      rest = $0
      beyond = 0
      while (match(rest, /sa_family=AF_INET6?,[^}]*/)) {
        address = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        ip = ""
        if (match(address, /inet_addr\("[^"]*"\)/))
          ip = substr(address, RSTART + 11, RLENGTH - 13)
        else if (match(address, /inet_pton\(AF_INET6, "[^"]*"/))
          ip = substr(address, RSTART + 21, RLENGTH - 22)
        if (ip !~ /^127\.[0-9]+\.[0-9]+\.[0-9]+$/ && ip != "::1" \
            && ip !~ /^::ffff:127\.[0-9]+\.[0-9]+\.[0-9]+$/)
          beyond = 1
      }
      if (beyond)
        print
    }' "$1"
}

shopt -s nullglob
started=("$folder"/*.started)
if [ ${#started[@]} -eq 0 ]; then
  echo "no smoke test ran: no record to check"
  exit 0
fi
status=0
for mark in "${started[@]}"; do
  name=$(basename "$mark" .started)
  record="$folder/$name.log"
  if [ ! -s "$record" ]; then
    echo "FAIL: $name left no record of its network use"
    status=1
    continue
  fi
  if ! grep -q 'connect(' "$record"; then
    echo "FAIL: $name's record shows no connection at all (was it recorded?)"
    status=1
  fi
  beyond=$(leaving "$record")
  if [ -n "$beyond" ]; then
    echo "FAIL: $name reached beyond the loopback:"
    echo "$beyond" | head -n 20
    status=1
  else
    echo "$name: $(grep -c 'connect(' "$record") connections, all on this machine"
  fi
done
exit "$status"
