#!/usr/bin/env bash
# Builds the serving examples of docs/web-bundle.md against the test site's
# bundle: the field reading one for a Mega with the Arduino AVR core, run in
# simavr, and the ESP8266, ESP32 and WebServer ones with the host compiler
# against stand-ins of the ESP cores, as no ESP toolchain is available here.
# The Ethernet one is served to Chromium with the real library
# (tests/docs/bundle_on_boards.sh).
# Usage: doc_examples_test.sh VARNELLE_CONVERT CXX WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../docs/examples" && pwd)
convert_program=$(realpath "$1")
cxx=$2
work=$(realpath -m "$3")
source "$here/../board/avr_toolchain.sh"

rm -rf "$work" && mkdir -p "$work"
"$convert_program" --bundle "$here/site" --output "$work/web_bundle.h"
failed=0

for example in bundle_esp8266 bundle_esp32 bundle_esp_webserver; do
  flags=()
  [ "$example" != bundle_esp_webserver ] || flags=(-DWEB_SERVER)
  if "$cxx" -std=gnu++17 -Wall -Wextra -Werror -I"$here/stand_ins/esp" -I"$work" "${flags[@]}" \
    -DEXAMPLE="\"$examples/$example/$example.ino\"" "$here/esp_example_on_host.cpp" -o "$work/$example" &&
    "$work/$example"; then
    echo "ok: $example builds and serves on the host"
  else
    echo "FAILED: $example"
    failed=1
  fi
done

avr_build_core "$work/mega" atmega2560 mega
avr_build_sketch "$work/mega" "$examples/bundle_read_fields/bundle_read_fields.ino" "$work/fields.elf" \
  -x c++ -include Arduino.h -I"$work"
printed=$(timeout 5 simavr -m atmega2560 -f 16000000 "$work/fields.elf" 2>&1 | sed -e 's/\x1b\[[0-9;]*m//g' | tr -d '\r' || true)
if grep -q "text/html; charset=utf-8, [0-9]* bytes gzip'd, first byte 1F" <<<"$printed"; then
  echo "ok: bundle_read_fields reads an entry from flash in simavr"
else
  echo "FAILED: bundle_read_fields printed: $printed"
  failed=1
fi
exit $failed
