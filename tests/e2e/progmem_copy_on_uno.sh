#!/usr/bin/env bash
# The form's PROGMEM copy on a board: the text the end-to-end test took from
# the clipboard goes into a sketch for an Arduino Uno (ATmega328P), built
# with the board test's toolchain and run in simavr; what the sketch prints
# must be the page, byte for byte.
# Usage: progmem_copy_on_uno.sh OUTPUTS_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
outputs=$(realpath "$1")
work=$(realpath -m "$2")
source "$here/../board/avr_toolchain.sh"

copy="$outputs/progmem_copy.h"
page="$outputs/progmem_page.html"
# The copy names its string after the page's file; the sketch prints "page".
name=$(sed -n 's/^const char \([A-Za-z0-9_]*\)\[\] PROGMEM =$/\1/p' "$copy" | head -n1)
if [ -z "$name" ]; then
  echo "FAILED: $copy holds no PROGMEM string"
  exit 1
fi

mkdir -p "$work"
cp "$copy" "$work/fragment.inc"
avr_build_core "$work/uno" atmega328p standard
avr_build_sketch "$work/uno" "$here/../board/sketches/progmem_style.cpp" "$work/sketch.elf" -I"$work" \
  -Dpage="$name"
avr_run "$work/sketch.elf" atmega328p >"$work/printed"
if cmp -s "$page" "$work/printed"; then
  echo "ok: the PROGMEM copy of a $(wc -c <"$page")-byte page prints it on a simulated Uno"
else
  echo "FAILED: the Uno printed $work/printed, not $page"
  exit 1
fi
