#!/usr/bin/env bash
# What serving a 20-file bundle costs an Uno in RAM: avr-size of a sketch
# that serves it over Serial against the same sketch with an empty loop.
# The table and its strings are in flash, so the static RAM (data + bss)
# may differ by 64 bytes at the most.
# Usage: board_ram_test.sh VARNELLE_CONVERT WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convert_program=$(realpath "$1")
work=$(realpath -m "$2")
source "$here/avr_toolchain.sh"

rm -rf "$work" && mkdir -p "$work/site/css" "$work/js"
for i in $(seq 1 10); do
  printf '<!DOCTYPE html>\n<title>Page %d</title>\n<p>温度 %d</p>\n' "$i" "$i" >"$work/site/page$i.html"
  printf 'p.n%d { color: #%03d; }\n' "$i" "$i" >"$work/site/css/style$i.css"
done
"$convert_program" --bundle "$work/site" --name ram --output "$work/ram_bundle.h"
echo "building the Arduino core for the Uno"
avr_build_core "$work/uno" atmega328p standard
static_ram() { avr-size "$1" | awk 'NR == 2 { print $2 + $3 }'; }
avr_build_sketch "$work/uno" "$here/sketches/serial_serve.cpp" "$work/empty.elf" -I"$work"
avr_build_sketch "$work/uno" "$here/sketches/serial_serve.cpp" "$work/serve.elf" -I"$work" -DSERVE
avr-size "$work/empty.elf" "$work/serve.elf"
files=$(find "$work/site" -type f | wc -l)
difference=$(($(static_ram "$work/serve.elf") - $(static_ram "$work/empty.elf")))
echo "serving $files files over Serial takes $difference more bytes of static RAM (data + bss)"
[ "$difference" -le 64 ]
