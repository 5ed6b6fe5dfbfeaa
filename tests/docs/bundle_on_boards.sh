#!/usr/bin/env bash
# The documentation's Ethernet bundle example (docs/examples/bundle_ethernet),
# built as the Arduino IDE does with the real Ethernet library, serves a
# bundle to headless Chromium from a simulated board with a modelled chip
# that refuses a connection while no socket listens: a browser's parallel
# requests must wait in the sockets the sketch keeps listening. Five loads
# in a row each: the test site (the one the host proof serves) from a Mega
# with a W5500, and a page with a style sheet, a script and an image from an
# Uno and a Mega with a W5100, which has four sockets. curl then fetches
# every file of the test site byte for byte.
# Usage: bundle_on_boards.sh VARNELLE_CONVERT ETHERNET_BOARD LIBRARY_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../docs/examples" && pwd)
convert_program=$(realpath "$1")
ethernet_board_program=$(realpath "$2")
ETHERNET_LIBRARY=$(realpath -m "$3")
work=$(realpath -m "$4")
source "$here/../board/avr_toolchain.sh"
source "$here/../board/arduino_ide.sh"
source "$here/../board/wiznet/ethernet_board.sh"
source "$here/../serve/web_checks.sh"
ethernet_library_present || exit 77

rm -rf "$work" && mkdir -p "$work"
failed=0
trap ethernet_board_stop EXIT
loads=5

# Builds the example for the board with the folder's bundle into dir; says
# its sizes.
build_example() {
  local board=$1 folder=$2 dir=$3 ram=$4
  mkdir -p "$dir"
  [ -d "$work/$board" ] || ide_build_libraries "$work/$board" "$board"
  "$convert_program" --bundle "$folder" --output "$dir/web_bundle.h"
  ide_build_sketch "$work/$board" "$examples/bundle_ethernet/bundle_ethernet.ino" "$dir/sketch.elf" -I"$dir"
  read -r flash_used ram_used ram_left < <(ide_sizes "$dir/sketch.elf" "$ram")
  echo "bundle_ethernet with $(basename "$folder") on the $board: flash $flash_used bytes, static RAM $ram_used bytes," \
    "$ram_left left for the stack"
}

site=$here/../serve/site
build_example mega "$site" "$work/mega-site" 8192
ethernet_board_start "$work/mega-site/sketch.elf" atmega2560 w5500 || fail "the Mega with a W5500: no socket listens"
for load in $(seq "$loads"); do
  check_site_in_browser "the test site from a Mega with a W5500, load $load of $loads" 60000
done
check_asset_bytes "the test site from a Mega with a W5500"
ethernet_board_stop

site=$here/../board/small_site
expected=$'script: ok\nstyle: ok\nimage: ok'
for row in "uno atmega328p 2048" "mega atmega2560 8192"; do
  read -r board mcu ram <<<"$row"
  build_example "$board" "$site" "$work/$board-small" "$ram"
  ethernet_board_start "$work/$board-small/sketch.elf" "$mcu" w5100 || fail "the $board with a W5100: no socket listens"
  for load in $(seq "$loads"); do
    label="a page with three files from the $board with a W5100, load $load of $loads"
    load_in_chromium "$base_url/" 30000
    found=$(dom_text results)
    if [ "$found" = "$expected" ]; then
      ok "$label: the style, the script and the image arrived"
    else
      fail "$label: Chromium found: ${found:-nothing} (page in $work/dom.html)"
    fi
  done
  ethernet_board_stop
done
exit $failed
