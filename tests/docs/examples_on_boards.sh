#!/usr/bin/env bash
# Builds each AVR example sketch of the documentation as the Arduino IDE
# would (the sketch, the header that varnelle-convert makes beside it, the
# Arduino AVR core) for an Uno and a Mega, checks with avr-size that it fits
# the board, and runs it in simavr: with a stand-in for the Ethernet library
# (stand_ins/avr) the answer to one request comes out of the serial port,
# and its body must be the example page, byte for byte.
# Usage: examples_on_boards.sh VARNELLE_CONVERT WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../docs/examples" && pwd)
convert_program=$(realpath "$1")
work=$(realpath -m "$2")
source "$here/../board/avr_toolchain.sh"
page="$examples/page/index.html"

# example | varnelle-convert's arguments | the header it writes | check:
# "same" compares the answer's body with the page, "gunzip" unpacks it first.
examples_table=(
  "string_page|--style string|index_html.h|same"
  "char_page|--style char|index_html.h|same"
  "progmem_page|--style progmem|index_html.h|same"
  "gzip_page|--gzip|index_html_gz.h|gunzip"
)
# board | MCU | core variant | RAM | flash left by the boot loader
boards=(
  "Uno|atmega328p|standard|2048|32256"
  "Mega|atmega2560|mega|8192|253952"
)
# What a sketch's static RAM must leave free: the stack, and for the String
# style the page it builds on the heap.
ram_kept_free=$(($(wc -c <"$page") + 256))

mkdir -p "$work"
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# The char example sizes its arrays for the page: b for its longest line
# with the line feed and the closing NUL, page for all of it and the NUL.
longest_line=$(LC_ALL=C awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$page")
b_size=$(sed -n 's/^char b\[\([0-9]*\)\];.*/\1/p' "$examples/char_page/char_page.ino")
page_size=$(sed -n 's/^char page\[\([0-9]*\)\];.*/\1/p' "$examples/char_page/char_page.ino")
[ "${b_size:-0}" -ge $((longest_line + 2)) ] || fail "char_page: b holds ${b_size:-no} bytes, its longest line needs $((longest_line + 2))"
[ "${page_size:-0}" -gt "$(wc -c <"$page")" ] || fail "char_page: page holds ${page_size:-no} bytes, the page needs $(($(wc -c <"$page") + 1))"

for board_row in "${boards[@]}"; do
  IFS='|' read -r board mcu variant ram flash <<<"$board_row"
  echo "building the Arduino core for the $board"
  avr_build_core "$work/$board" "$mcu" "$variant"
  for row in "${examples_table[@]}"; do
    IFS='|' read -r example arguments header check <<<"$row"
    label="$example on the $board"
    dir="$work/$board-$example"
    rm -rf "$dir" && mkdir -p "$dir"
    "$convert_program" $arguments --output "$dir/$header" "$page"
    # The IDE compiles a sketch as C++ with Arduino.h included first.
    if ! avr_build_sketch "$work/$board" "$examples/$example/$example.ino" "$dir/sketch.elf" \
      -I"$here/stand_ins/avr" -I"$AVR_CORE_SOURCES/libraries/SPI/src" -I"$dir" -x c++ -include Arduino.h; then
      fail "$label (the sketch does not build)"
      continue
    fi
    read -r text data bss _ < <(avr-size -B "$dir/sketch.elf" | tail -n 1)
    echo "$label: flash $((text + data)) of $flash bytes, static RAM $((data + bss)) of $ram bytes"
    [ $((text + data)) -le "$flash" ] || fail "$label (its flash does not fit)"
    [ $((data + bss + ram_kept_free)) -le "$ram" ] || fail "$label (its RAM leaves less than $ram_kept_free bytes)"

    avr_run "$dir/sketch.elf" "$mcu" >"$dir/answer"
    # The head ends at the first empty line; the body follows.
    perl -0777 -ne 'print $1 if /\A(.*?\r\n)\r\n/s' "$dir/answer" >"$dir/head"
    perl -0777 -ne 'print $1 if /\r\n\r\n(.*)\z/s' "$dir/answer" >"$dir/body"
    grep -q $'^HTTP/1.1 200 OK\r$' "$dir/head" && grep -q $'^Content-Type: text/html; charset=utf-8\r$' "$dir/head" ||
      fail "$label (the answer's head is not a 200 with the page's type: $dir/head)"
    case "$check" in
      same) cp "$dir/body" "$dir/page" ;;
      gunzip)
        grep -q $'^Content-Encoding: gzip\r$' "$dir/head" || fail "$label (no Content-Encoding: gzip)"
        gzip -dc <"$dir/body" >"$dir/page" || true ;;
    esac
    if cmp -s "$page" "$dir/page"; then
      echo "ok: $label serves the page"
    else
      fail "$label (it served $dir/page, not $page)"
    fi
  done
done
exit $failed
