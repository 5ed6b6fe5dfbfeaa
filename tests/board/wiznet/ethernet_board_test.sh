#!/usr/bin/env bash
# The real Arduino Ethernet library on a modelled WIZnet W5100 and W5500 in
# simavr. Its WebServer example, as the library ships it, serves curl on an
# Uno and a Mega with each chip; while it serves one client, a second takes
# the one listening socket and a third is reset, and both others are served
# after. On the Mega a request and a response ten times the chip's buffers
# pass a slow reader with a small window whole.
# Usage: ethernet_board_test.sh ETHERNET_BOARD LIBRARY_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ethernet_board_program=$(realpath "$1")
library=$(realpath -m "$2")
work=$(realpath -m "$3")
if [ ! -f "$library/src/Ethernet.h" ]; then
  echo "skipped: no Arduino Ethernet library in $library (see README.md)"
  exit 77
fi
source "$here/../avr_toolchain.sh"
source "$here/../../serve/web_checks.sh"
source "$here/ethernet_board.sh"
trap ethernet_board_stop EXIT

rm -rf "$work" && mkdir -p "$work"
failed=0
web_server=$library/examples/WebServer/WebServer.ino
for board in "uno atmega328p standard" "mega atmega2560 mega"; do
  set -- $board
  echo "building the Arduino core, the Ethernet library and two sketches for the $2"
  avr_build_core "$work/$1" "$2" "$3"
  avr_build_ethernet_sketch "$work/$1" "$library" "$web_server" "$work/$1/web_server.elf"
done
avr_build_ethernet_sketch "$work/mega" "$library" "$here/sketches/large_response.ino" "$work/mega/large_response.elf"

# The example's page: six analog readings between its own lines.
is_page() {
  perl -0777 -ne 'exit(m{\A<!DOCTYPE HTML>\r\n<html>\r\n(analog input [0-5] is \d+<br />\r\n){6}</html>\r\n\z} ? 0 : 1)' "$1"
}

request=$'GET / HTTP/1.1\r\nHost: board\r\n'
# A, B and C come to the example while it serves A.
check_busy_board() {
  local label=$1 code
  exec 8<>"/dev/tcp/127.0.0.1/$port"
  printf '%s' "$request" >&8
  wait_for_serial "Host: board" || fail "$label: the example never read the first request"
  exec 9<>"/dev/tcp/127.0.0.1/$port"
  code=0
  curl -s -m 20 -o /dev/null "$base_url/" || code=$?
  # The reset may come before curl has sent its request (7), while it sends (55)
  # or while it waits for the answer (56).
  case $code in
    7 | 55 | 56) ok "$label: a request while no socket listens is reset (curl $code)" ;;
    *) fail "$label: a request while no socket listens gave curl $code, not a reset" ;;
  esac
  printf '\r\n' >&8
  timeout 20 cat <&8 | sed '1,/^\r$/d' >"$work/first.html"
  exec 8<&-
  printf '%s\r\n' "$request" >&9
  timeout 20 cat <&9 | sed '1,/^\r$/d' >"$work/second.html"
  exec 9<&-
  is_page "$work/first.html" && is_page "$work/second.html" &&
    ok "$label: the client being served and the one that waited in the listening socket both get the page" ||
    fail "$label: a client that was served or waited lost its page (in $work/first.html, $work/second.html)"
}

for run in "uno atmega328p w5100" "uno atmega328p w5500" "mega atmega2560 w5100" "mega atmega2560 w5500"; do
  set -- $run
  label="WebServer, $2, $3"
  if ! ethernet_board_start "$work/$1/web_server.elf" "$2" "$3"; then
    fail "$label: no port was listened on ($(tail -1 "$work/board.log"))"
    ethernet_board_stop
    continue
  fi
  curl -s -m 20 -o "$work/page.html" "$base_url/" || true
  is_page "$work/page.html" && ok "$label: serves its page to curl" ||
    fail "$label: the page as curl received it is not the example's (in $work/page.html)"
  check_busy_board "$label"
  ethernet_board_stop
done

filler=6000
perl -e 'print "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nX-Request-Bytes: ",
  length("GET / HTTP/1.1\r\nHost: board\r\nX-Filler: \r\n\r\n") + $ARGV[0], "\r\nContent-Length: 20000\r\n\r\n";
  for my $n (0 .. 9) { my $l = $n == 9 ? 1568 : 2048; my $c = ($n * 3) % 26;
    print map { chr(97 + ($c + $_) % 26) } 0 .. $l - 1 }' "$filler" >"$work/large_expected.txt"
# The library probes for a W5200 and a W5500 before a W5100; each chip
# must fail the probes for the others.
for run in "w5100 W5100 unknown" "w5500 W5500 on"; do
  set -- $run
  chip=$1
  label="a 20,000-byte answer in 2 KB writes to a slow reader, atmega2560, $chip"
  if ethernet_board_start "$work/mega/large_response.elf" atmega2560 "$chip"; then
    wait_for_serial "chip: $2"$'\r\n'"link: $3"$'\r\n' &&
      ok "$chip: the library finds a $2, link status $3" ||
      fail "$chip: the library found $(tr -d '\r' <"$work/serial.txt" | tr '\n' ' ')"
    timeout 60 perl "$here/slow_reader.pl" "$port" "$filler" >"$work/large_$chip.txt" || true
    cmp -s "$work/large_expected.txt" "$work/large_$chip.txt" &&
      ok "$label: it and the 6,000-byte request arrive whole" ||
      fail "$label: what arrived differs (in $work/large_$chip.txt)"
  else
    fail "$label: no port was listened on ($(tail -1 "$work/board.log"))"
  fi
  ethernet_board_stop
done
exit $failed
