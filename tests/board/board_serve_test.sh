#!/usr/bin/env bash
# Proves the bundle's serving code on a board: the test site's bundle in a
# sketch built with the Arduino AVR core for an ATmega2560, run in simavr
# behind a bridge from its serial port to 127.0.0.1, loaded by headless
# Chromium and curl. Then a maker's own sketch sends a String-style page
# with client.print(html) and a progmem page, and the bytes the browser
# received must be the files'.
# Usage: board_serve_test.sh VARNELLE_CONVERT UART_BRIDGE WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convert_program=$(realpath "$1")
bridge_program=$(realpath "$2")
work=$(realpath -m "$3")
site=$here/../serve/site
source "$here/avr_toolchain.sh"
source "$here/../serve/web_checks.sh"
convert() { "$convert_program" "$@"; }

rm -rf "$work" && mkdir -p "$work"
echo "building the Arduino core for the ATmega2560"
avr_build_core "$work/mega" atmega2560 mega

bridge=
stop_bridge() {
  if [ -n "$bridge" ]; then
    exec 7>&-
    wait "$bridge" || true
    bridge=
  fi
}
trap stop_bridge EXIT
# Runs the sketch behind the bridge; it ends when the pipe to it closes.
start_bridge() {
  rm -f "$work/port" "$work/keep"
  mkfifo "$work/keep"
  "$bridge_program" "$1" atmega2560 "$work/port" <"$work/keep" 2>"$work/bridge.log" &
  bridge=$!
  exec 7>"$work/keep"
  for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
  base_url=http://127.0.0.1:$(cat "$work/port")
}

failed=0

convert --bundle "$site" --name site --output "$work/site_bundle.h"
avr_build_sketch "$work/mega" "$here/sketches/serve_site.cpp" "$work/serve_site.elf" -I"$work"
start_bridge "$work/serve_site.elf"
check_site_in_browser board 60000
check_asset_bytes board
etag=$(curl -s -D - -o /dev/null "$base_url/" | tr -d '\r' | sed -n 's/^ETag: //Ip')
[ "$(curl -s -o /dev/null -w '%{http_code}' -H "If-None-Match: $etag" "$base_url/")" = 304 ] &&
  ok "board: If-None-Match gives 304" || fail "board: no 304"
stop_bridge

string_page=$here/pages/utf8.html
progmem_page=$here/pages/long_lines.html
convert --style string "$string_page" >"$work/string_page.inc"
convert --style progmem --name progmem_page "$progmem_page" >"$work/progmem_page.inc"
convert --style progmem --name check_page "$here/seed/check.html" >"$work/check_page.inc"
avr_build_sketch "$work/mega" "$here/sketches/seed_pages.cpp" "$work/seed_pages.elf" -I"$work"
start_bridge "$work/seed_pages.elf"
load_in_chromium "$base_url/" 60000
for page in string progmem; do
  file_var=${page}_page
  if [ "$(dom_text "$page")" = "$(od -An -v -tx1 "${!file_var}" | tr -d ' \n')" ]; then
    ok "board: the $page style page reaches Chromium byte for byte"
  else
    fail "board: the $page style page as Chromium received it differs (page in $work/dom.html)"
  fi
done
stop_bridge
exit $failed
