#!/usr/bin/env bash
# What fits where: for the String, char and progmem styles, the largest page
# of a realistic mix (bench/what_fits/dashboard.html, repeated and cut
# after a line) that an Arduino Uno (ATmega328P: 2 KB RAM, 32 KB flash) and
# a Mega (ATmega2560: 8 KB RAM, 256 KB flash) rebuild correctly, each found
# by halving: the sketch must build, fit the flash that the boot loader
# leaves, run in simavr and print the page byte for byte. Prints a Markdown table with the flash and static RAM use that
# avr-size gives for that page (the String style's heap comes on top).
# Run by hand, after building varnelle-convert; takes several minutes.
# Usage: bench/what_fits.sh [NATIVE_BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
convert=$build/cli/varnelle-convert
work=$build/what_fits
source "$root/tests/board/avr_toolchain.sh"

# The mix repeated to at least size bytes, then cut after its last whole
# line. Each line of a repetition carries its number, as the compiler
# would otherwise keep a repeated line's literal once and a page of the
# String or char style would seem to need less RAM than a real one does.
make_page() {
  local size=$1
  perl -e 'local $/; my $mix = <STDIN>; my $page = $mix;
           for (my $n = 2; length($page) < $ARGV[0]; ++$n) { (my $more = $mix) =~ s/\n/ <!--$n-->\n/g; $page .= $more; }
           $page = substr($page, 0, $ARGV[0]); $page =~ s/[^\n]*\z//; print $page' \
    "$size" <"$root/bench/what_fits/dashboard.html"
}

# What the board's boot loader leaves of its flash for a sketch.
flash_for_sketches() {
  grep -E "^$1(\.menu\.cpu\.$2)?\.upload\.maximum_size=" "$AVR_CORE_SOURCES/boards.txt" | head -1 | cut -d= -f2
}

# Whether a page of size bytes rebuilds on the board; its sketch stays as
# dir/sketch.elf.
fits() {
  local board=$1 mcu=$2 style=$3 size=$4 dir=$work/$1-$3
  rm -rf "$dir" && mkdir -p "$dir"
  make_page "$size" >"$dir/page.html"
  local name=()
  [ "$style" != progmem ] || name=(--name page)
  "$convert" --style "$style" "${name[@]}" "$dir/page.html" >"$dir/fragment.inc" 2>/dev/null
  local page_size=$(($(wc -c <"$dir/page.html") + 1))
  local line_size=$(($(LC_ALL=C awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$dir/page.html") + 2))
  avr_build_sketch "$work/core-$board" "$root/tests/board/sketches/${style}_style.cpp" "$dir/sketch.elf" \
    -I"$dir" -DPAGE_SIZE="$page_size" -DLINE_SIZE="$line_size" >/dev/null 2>&1 || return 1
  local flash
  flash=$(avr-size -A "$dir/sketch.elf" | awk '$1 == ".text" || $1 == ".data" { s += $2 } END { print s }')
  [ "$flash" -le "$(flash_for_sketches "$board" "$mcu")" ] || return 1
  AVR_RUN_TIMEOUT=60 avr_run "$dir/sketch.elf" "$mcu" >"$dir/printed" || true
  cmp -s "$dir/page.html" "$dir/printed"
}

mkdir -p "$work"
echo "| board | style | largest page | flash | RAM, static |"
echo "|---|---|---|---|---|"
for row in "uno atmega328p standard" "mega atmega2560 mega"; do
  read -r board mcu variant <<<"$row"
  avr_build_core "$work/core-$board" "$mcu" "$variant"
  for style in string char progmem; do
    low=0 high=40000
    while [ $((high - low)) -gt 16 ]; do
      middle=$(((low + high) / 2))
      if fits "$board" "$mcu" "$style" "$middle"; then low=$middle; else high=$middle; fi
    done
    fits "$board" "$mcu" "$style" "$low" || true
    dir=$work/$board-$style
    sizes=$(avr-size -A "$dir/sketch.elf" | awk '$1 == ".text" { t = $2 } $1 == ".data" { d = $2 } $1 == ".bss" { b = $2 }
                                                END { printf "%d %d", t + d, d + b }')
    read -r flash ram <<<"$sizes"
    printf '| %s (%s) | %s | %d bytes | %d bytes | %d bytes |\n' "$board" "$mcu" "$style" \
      "$(wc -c <"$dir/page.html")" "$flash" "$ram"
  done
done
