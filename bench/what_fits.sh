#!/usr/bin/env bash
# What fits where: for the String, char and progmem styles, the largest page
# of a realistic mix (tests/board/sized_page.sh) that the documentation's
# Ethernet example of the style serves whole from an Arduino Uno
# (ATmega328P: 2 KB RAM, 32 KB flash) and a Mega (ATmega2560: 8 KB RAM,
# 256 KB flash). Each sketch is built as the Arduino IDE builds it, with the
# real Ethernet library (tests/board/arduino_ide.sh), and run on the
# simulated board with a modelled W5100; a page fits when the sketch builds,
# fits the flash that the boot loader leaves, and curl receives the page byte
# for byte. Found by halving, from bounds that hold on either board; a build
# whose flash or static RAM is too big is not run. Prints a Markdown table:
# the page, and avr-size's flash (.text + .data), static RAM (.data + .bss)
# and what that leaves of the RAM for the stack (and the String style's heap),
# and the figure for the documents and warnings: the page less a margin for
# the Arduino IDE's newer avr-gcc (its code and stack differ from Debian's
# 5.4), 64 bytes where RAM bounds the page, 1 KB where flash does (less
# than 1 KB of it left), none where avr-gcc's array limit does, rounded
# down to 50 bytes.
# Run by hand, after building varnelle-convert and ethernet_board, with the
# library beside the checkout (or named by ARDUINO_ETHERNET_LIBRARY); takes
# about 15 minutes.
# Usage: bench/what_fits.sh [NATIVE_BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/native}")
convert=$build/cli/varnelle-convert
ethernet_board_program=$build/tests/board/ethernet_board
ETHERNET_LIBRARY=${ARDUINO_ETHERNET_LIBRARY:-$(realpath -m "$root/../shared/third_party/arduino-ethernet")}
work=$build/what_fits
examples=$root/docs/examples
source "$root/tests/board/avr_toolchain.sh"
source "$root/tests/board/arduino_ide.sh"
source "$root/tests/board/wiznet/ethernet_board.sh"
source "$root/tests/board/sized_page.sh"
ethernet_library_present || exit 1
trap ethernet_board_stop EXIT

# What the board's boot loader leaves of its flash for a sketch.
flash_for_sketches() {
  grep -E "^$1(\.menu\.cpu\.$2)?\.upload\.maximum_size=" "$AVR_CORE_SOURCES/boards.txt" | head -1 | cut -d= -f2
}

# Whether a page of size bytes arrives whole from the style's example on
# the board; its sketch and page stay in dir.
fits() {
  local board=$1 mcu=$2 ram=$3 style=$4 size=$5 dir=$work/$1-$4
  rm -rf "$dir" && mkdir -p "$dir"
  sized_page "$size" >"$dir/index.html"
  local sketch=$examples/${style}_page/${style}_page.ino
  if [ "$style" = char ]; then
    sketch=$dir/char_page.ino
    sized_char_sketch "$examples/char_page/char_page.ino" "$dir/index.html" >"$sketch"
  fi
  "$convert" --style "$style" --output "$dir/index_html.h" "$dir/index.html" 2>/dev/null
  ide_build_sketch "$work/$board" "$sketch" "$dir/sketch.elf" -I"$dir" >/dev/null 2>&1 || return 1
  local flash_used ram_used ram_left
  read -r flash_used ram_used ram_left < <(ide_sizes "$dir/sketch.elf" "$ram")
  [ "$flash_used" -le "$(flash_for_sketches "$board" "$mcu")" ] && [ "$ram_left" -gt 0 ] || return 1
  ethernet_board_start "$dir/sketch.elf" "$mcu" w5100 || { ethernet_board_stop; return 1; }
  curl -s --max-time 60 -o "$dir/body" "$base_url/" || true
  ethernet_board_stop
  cmp -s "$dir/index.html" "$dir/body"
}

mkdir -p "$work"
echo "Built with $(avr-gcc --version | head -1), the Arduino AVR core $(dpkg-query -W -f '${Version}' arduino-core-avr)" \
  "and Ethernet $(sed -n 's/^version=//p' "$ETHERNET_LIBRARY/library.properties")."
echo
echo "| board | style | largest page | flash | static RAM | left for the stack | figure |"
echo "|---|---|---|---|---|---|---|"
for row in "uno atmega328p 2048" "mega atmega2560 8192"; do
  read -r board mcu ram <<<"$row"
  ide_build_libraries "$work/$board" "$board"
  for style in string char progmem; do
    # A page the style's example serves on either board, and one it cannot
    # (the progmem string is one array, at most 32,767 bytes).
    low=256 high=$([ "$style" = progmem ] && echo 32767 || echo "$ram")
    while [ $((high - low)) -gt 16 ]; do
      middle=$(((low + high) / 2))
      if fits "$board" "$mcu" "$ram" "$style" "$middle"; then low=$middle; else high=$middle; fi
    done
    fits "$board" "$mcu" "$ram" "$style" "$low" || echo "(the $board's $style page of $low bytes did not arrive whole again)"
    dir=$work/$board-$style
    read -r flash_used ram_used ram_left < <(ide_sizes "$dir/sketch.elf" "$ram")
    page=$(wc -c <"$dir/index.html")
    margin=64
    if [ "$style" = progmem ]; then
      margin=0
      [ $(($(flash_for_sketches "$board" "$mcu") - flash_used)) -ge 1024 ] || margin=1024
    fi
    printf '| %s (%s) | %s | %d bytes | %d bytes | %d bytes | %d bytes | %d bytes |\n' "$board" "$mcu" "$style" \
      "$page" "$flash_used" "$ram_used" "$ram_left" $(((page - margin) / 50 * 50))
  done
done
