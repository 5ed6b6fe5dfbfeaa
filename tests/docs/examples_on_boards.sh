#!/usr/bin/env bash
# Builds each Ethernet example sketch of the documentation as the Arduino
# IDE does (the sketch, the header that varnelle-convert makes beside it, the
# real Ethernet library) for an Uno and a Mega, checks with avr-size that it
# fits the board, and runs it on the simulated board with a modelled W5100
# and W5500: the body that curl receives must be the page, byte for byte.
# The pages: the documentation's example page, and for each style the
# largest page that the what-fits table lets through on the board.
# Usage: examples_on_boards.sh VARNELLE_CONVERT ETHERNET_BOARD LIBRARY_DIR WORK_DIR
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
source "$here/../board/sized_page.sh"
ethernet_library_present || exit 77
example_page="$examples/page/index.html"

# example | varnelle-convert's arguments | the header it writes | check:
# "same" compares the answer's body with the page, "gunzip" unpacks it first.
examples_table=(
  "string_page|--style string|index_html.h|same"
  "char_page|--style char|index_html.h|same"
  "progmem_page|--style progmem|index_html.h|same"
  "gzip_page|--gzip|index_html_gz.h|gunzip"
)
# board | MCU | RAM | flash left by the boot loader | the largest page of
# the what-fits table in the String, char and progmem styles; "warning":
# the figure of varnelle-convert's Uno warning, the largest page it lets through.
boards=(
  "uno|atmega328p|2048|32256|warning warning 18950"
  "mega|atmega2560|8192|253952|3800 3700 32750"
)

mkdir -p "$work"
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
trap ethernet_board_stop EXIT

uno_warning_figure() {
  sized_page 8192 >"$work/big.html"
  "$convert_program" --style "$1" "$work/big.html" 2>&1 >/dev/null | sed -n 's/.* larger than the \([0-9]*\) bytes .*/\1/p'
}

# The char example sizes its arrays for the example page.
sized_char_sketch "$examples/char_page/char_page.ino" "$example_page" |
  cmp -s - "$examples/char_page/char_page.ino" || fail "char_page: its arrays b and page are not sized for $example_page"

# Builds the sketch into dir with the page's header; says its sizes.
build() {
  local label=$1 sketch=$2 dir=$3
  if ! ide_build_sketch "$work/$board" "$sketch" "$dir/sketch.elf" -I"$dir"; then
    fail "$label (the sketch does not build)"
    return 1
  fi
  read -r flash_used ram_used ram_left < <(ide_sizes "$dir/sketch.elf" "$ram")
  echo "$label: flash $flash_used of $flash bytes, static RAM $ram_used of $ram bytes, $ram_left left for the stack"
  [ "$flash_used" -le "$flash" ] || { fail "$label (its flash does not fit)"; return 1; }
}

# Asks the running sketch for its page; the body must be the page.
check_answer() {
  local label=$1 dir=$2 page=$3 check=$4
  curl -s --max-time 120 -D "$dir/head" -o "$dir/body" "$base_url/" || true
  grep -q $'^HTTP/1.1 200 OK\r$' "$dir/head" && grep -q $'^Content-Type: text/html; charset=utf-8\r$' "$dir/head" ||
    { fail "$label (the answer's head is not a 200 with the page's type: $dir/head)"; return; }
  case "$check" in
    same) cp "$dir/body" "$dir/page" ;;
    gunzip)
      grep -q $'^Content-Encoding: gzip\r$' "$dir/head" || fail "$label (no Content-Encoding: gzip)"
      gzip -dc <"$dir/body" >"$dir/page" || true ;;
  esac
  if cmp -s "$page" "$dir/page"; then
    echo "ok: $label serves the page"
  else
    fail "$label (it served $dir/page, $(wc -c <"$dir/page") bytes, not $page, $(wc -c <"$page") bytes)"
  fi
}

for board_row in "${boards[@]}"; do
  IFS='|' read -r board mcu ram flash largest <<<"$board_row"
  read -r largest_string largest_char largest_progmem <<<"$largest"
  [ "$largest_string" != warning ] || largest_string=$(uno_warning_figure string)
  [ "$largest_char" != warning ] || largest_char=$(uno_warning_figure char)
  echo "building the Arduino core, SPI and Ethernet for the $board"
  ide_build_libraries "$work/$board" "$board"
  for row in "${examples_table[@]}"; do
    IFS='|' read -r example arguments header check <<<"$row"
    style=${example%_page}
    largest_var=largest_$style
    for size in example ${!largest_var:-}; do
      label="$example ($size page) on the $board"
      dir="$work/$board-$example-$size"
      rm -rf "$dir" && mkdir -p "$dir"
      sketch=$examples/$example/$example.ino
      page=$example_page
      if [ "$size" != example ]; then
        page=$dir/index.html
        sized_page "$size" >"$page"
        if [ "$style" = char ]; then
          sketch=$dir/$example.ino
          sized_char_sketch "$examples/$example/$example.ino" "$page" >"$sketch"
        fi
      fi
      "$convert_program" $arguments --output "$dir/$header" "$page" 2>"$dir/convert.log"
      build "$label" "$sketch" "$dir" || continue
      for chip in w5100 w5500; do
        if ethernet_board_start "$dir/sketch.elf" "$mcu" "$chip"; then
          check_answer "$label, $chip" "$dir" "$page" "$check"
        else
          fail "$label, $chip (no socket listens: $work/board.log)"
        fi
        ethernet_board_stop
      done
    done
  done
done
exit $failed
