#!/usr/bin/env bash
# The network check over records written here (strace's own line forms): it lets the X
# display's socket and the loopback pass and flags every other address, a test without a
# record and a record without a connection. No traffic is made: the records are text.
#   netcheck-test.sh <netcheck.sh>
set -u
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

x11='4242  connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X99"}, 20) = 0'

# expect <pass|fail> <case> <record text, or "-" for a test that left none>
expect() {
  local folder="$work/$2"
  mkdir -p "$folder"
  : >"$folder/core.smoke.Case.started"
  [ "$3" = - ] || printf '%s\n' "$3" >"$folder/core.smoke.Case.log"
  local got=pass
  "$check" "$folder" >"$folder.out" 2>&1 || got=fail
  if [ "$got" != "$1" ]; then
    echo "FAIL: $2: the check said $got, expected $1"
    sed 's/^/    /' "$folder.out"
    failures=$((failures + 1))
  fi
}

expect pass "the display and the loopback" "$x11
4242  connect(7, {sa_family=AF_INET, sin_port=htons(41000), sin_addr=inet_addr(\"127.0.0.1\")}, 16) = 0
4243  connect(8, {sa_family=AF_INET6, sin6_port=htons(41000), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, \"::1\", &sin6_addr), sin6_scope_id=0}, 28) = -1 ECONNREFUSED (Connection refused)
4243  connect(9, {sa_family=AF_INET, sin_port=htons(80), sin_addr=inet_addr(\"127.255.3.4\")}, 16 <unfinished ...>
4243  connect(10, {sa_family=AF_INET6, sin6_port=htons(80), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, \"::ffff:127.0.0.1\", &sin6_addr), sin6_scope_id=0}, 28) = 0
4242  connect(11, {sa_family=AF_UNSPEC, sa_data=\"\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\"}, 16) = 0
4242  sendto(5, [{nlmsg_len=20, nlmsg_type=RTM_GETADDR, nlmsg_flags=NLM_F_REQUEST|NLM_F_DUMP, nlmsg_seq=1, nlmsg_pid=0}, {ifa_family=AF_UNSPEC}], 20, 0, {sa_family=AF_NETLINK, nl_pid=0, nl_groups=00000000}, 12) = 20
4242  sendmsg(3, {msg_name=NULL, msg_namelen=0, msg_iov=[{iov_base=\"\\x01\", iov_len=1}], msg_iovlen=1, msg_controllen=0, msg_flags=0}, MSG_NOSIGNAL) = 1
4242  sendto(3, \"\\x01\", 1, MSG_NOSIGNAL, NULL, 0) = 1"

expect fail "a name server query" "$x11
4242  connect(5, {sa_family=AF_INET, sin_port=htons(53), sin_addr=inet_addr(\"10.255.255.53\")}, 16) = 0"
expect fail "a web server, the call still pending" "$x11
4250  connect(9, {sa_family=AF_INET, sin_port=htons(443), sin_addr=inet_addr(\"93.184.215.14\")}, 16 <unfinished ...>"
expect fail "an IPv6 server" "$x11
4242  connect(9, {sa_family=AF_INET6, sin6_port=htons(443), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, \"2001:db8::1\", &sin6_addr), sin6_scope_id=0}, 28) = -1 ENETUNREACH (Network is unreachable)"
expect fail "an IPv4 address in IPv6 form" "$x11
4242  connect(9, {sa_family=AF_INET6, sin6_port=htons(443), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, \"::ffff:10.0.0.1\", &sin6_addr), sin6_scope_id=0}, 28) = 0"
expect fail "a datagram sent to an address" "$x11
4242  sendto(6, \"\\x12\\x34\\x01\\x00\"..., 33, MSG_NOSIGNAL, {sa_family=AF_INET, sin_port=htons(53), sin_addr=inet_addr(\"10.255.255.53\")}, 16) = 33"
expect fail "a message with an address" "$x11
4242  sendmsg(6, {msg_name={sa_family=AF_INET6, sin6_port=htons(53), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, \"fd00::53\", &sin6_addr), sin6_scope_id=0}, msg_namelen=28, msg_iov=[{iov_base=\"\\x12\", iov_len=1}], msg_iovlen=1, msg_controllen=0, msg_flags=0}, 0) = 1"
expect fail "the second of two messages" "$x11
4242  sendmmsg(6, [{msg_hdr={msg_name={sa_family=AF_INET, sin_port=htons(53), sin_addr=inet_addr(\"127.0.0.53\")}, msg_namelen=16}, msg_len=33}, {msg_hdr={msg_name={sa_family=AF_INET, sin_port=htons(53), sin_addr=inet_addr(\"8.8.8.8\")}, msg_namelen=16}, msg_len=33}], 2, MSG_NOSIGNAL) = 2"
expect fail "an address the record does not show" "$x11
4242  connect(9, {sa_family=AF_INET, sa_data=\"\\1\\273\\n\\0\\0\\1\"}, 8) = -1 EINVAL (Invalid argument)"
expect fail "a look-alike of the loopback" "$x11
4242  connect(9, {sa_family=AF_INET, sin_port=htons(80), sin_addr=inet_addr(\"128.0.0.1\")}, 16) = 0"
expect fail "a record without any connection" \
  '4242  sendto(3, "\x01", 1, MSG_NOSIGNAL, NULL, 0) = 1'
expect fail "an empty record" ""
expect fail "no record" -

# A folder without any test's mark: nothing ran, nothing to flag.
mkdir -p "$work/none"
"$check" "$work/none" >/dev/null || { echo "FAIL: a folder without records is flagged"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "the network check tells every case right"
exit $((failures > 0))
