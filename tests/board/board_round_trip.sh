#!/usr/bin/env bash
# Proves the converter's output on a real board's toolchain: each case puts
# a fragment into a sketch, builds it with the Arduino AVR core for an
# ATmega2560, runs it in simavr and compares what the sketch prints over its
# serial port with the expected bytes, byte for byte.
# Usage: board_round_trip.sh VARNELLE_CONVERT WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convert_program=$(realpath "$1")
work=$(realpath -m "$2")
source "$here/avr_toolchain.sh"

# Makers of fragments; {page} in a case's command is its page's path.
convert() { "$convert_program" "$@"; }
# A PROGMEM byte array of any file, as the sketch byte_array prints it.
byte_array() {
  local name=$1 file=$2
  echo "const unsigned char ${name}[] PROGMEM = {"
  od -An -v -tx1 "$file" | sed -e 's/ *\([0-9a-f][0-9a-f]\)/0x\1,/g'
  echo "};"
  echo "const unsigned int ${name}_len = $(wc -c <"$file");"
}

# label | sketch | fragment command | page | check: "same" compares the
# printed bytes with the page (written as the sketch must rebuild it),
# "gunzip" unpacks them first.
cases=(
  "string style, Shift_JIS|string_style|convert --style string {page}|$here/pages/shift_jis.html|same"
  "string style, UTF-8|string_style|convert --style string {page}|$here/pages/utf8.html|same"
  "string style, long lines|string_style|convert --style string {page}|$here/pages/long_lines.html|same"
  "char style, Shift_JIS|char_style|convert --style char {page}|$here/pages/shift_jis.html|same"
  "char style, UTF-8|char_style|convert --style char {page}|$here/pages/utf8.html|same"
  "char style, long lines|char_style|convert --style char {page}|$here/pages/long_lines.html|same"
  "progmem style, Shift_JIS|progmem_style|convert --style progmem --name page {page}|$here/pages/shift_jis.html|same"
  "progmem style, UTF-8|progmem_style|convert --style progmem --name page {page}|$here/pages/utf8.html|same"
  "progmem style, long lines|progmem_style|convert --style progmem --name page {page}|$here/pages/long_lines.html|same"
  "byte array, every byte value|byte_array|byte_array blob {page}|$work/every_byte.bin|same"
)

mkdir -p "$work"
perl -e 'print map { chr } 0 .. 255' >"$work/every_byte.bin"
echo "building the Arduino core for the ATmega2560"
avr_build_core "$work/mega" atmega2560 mega

failed=0
number=0
for row in "${cases[@]}"; do
  IFS='|' read -r label sketch command page check <<<"$row"
  number=$((number + 1))
  dir="$work/case$number"
  rm -rf "$dir" && mkdir -p "$dir"
  # The page is named in the case's folder, so that no path is split into words.
  cp "$page" "$dir/page.input"
  (cd "$dir" && ${command//\{page\}/page.input} >fragment.inc)
  # The char style's buffers, sized for the page and its longest line.
  page_size=$(($(wc -c <"$page") + 1))
  line_size=$(($(LC_ALL=C awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$page") + 2))
  if ! avr_build_sketch "$work/mega" "$here/sketches/$sketch.cpp" "$dir/sketch.elf" -I"$dir" \
    -DPAGE_SIZE="$page_size" -DLINE_SIZE="$line_size"; then
    echo "FAILED: $label (the sketch does not build)"
    failed=1
    continue
  fi
  avr_run "$dir/sketch.elf" atmega2560 >"$dir/printed"
  case "$check" in
    same) cp "$dir/printed" "$dir/got" ;;
    gunzip) gzip -dc <"$dir/printed" >"$dir/got" || true ;;
  esac
  if cmp -s "$page" "$dir/got"; then
    echo "ok: $label"
  else
    echo "FAILED: $label (printed $dir/got, expected $page)"
    failed=1
  fi
done
exit $failed
