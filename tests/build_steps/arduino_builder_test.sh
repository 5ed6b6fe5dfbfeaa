#!/usr/bin/env bash
# The Arduino hook of the documents (docs/examples/arduino_hook/
# platform.local.txt), each of its properties given to Debian's
# arduino-builder (the builder of the Arduino IDE 1.8) with -prefs: a
# sketch for the Mega with a data folder beside it builds from the very
# first time, its header is the folder's bundle, and a second build leaves
# the header as it is; a changed file makes it again.
# Usage: arduino_builder_test.sh VARNELLE_CONVERT WORK_DIR
set -uo pipefail
source "$(dirname "$0")/common.sh"
convert_program=$(realpath "$1")
work=$(realpath -m "$2")

start_work "$work" "$convert_program"

# A space in both folders, as the quotes of the properties must allow.
sketch="$work/my sketches/bundle_read_fields"
build="$work/build path"
mkdir -p "$sketch/data" "$build"
cp "$examples/bundle_read_fields/bundle_read_fields.ino" "$sketch/"
cp "$examples/page/index.html" "$sketch/data/"
printf 'body { color: #333; }\n' >"$sketch/data/style.css"

prefs=()
while IFS= read -r property; do
  prefs+=("-prefs=$property")
done < <(grep -v -e '^#' -e '^$' "$examples/arduino_hook/platform.local.txt")
# Debian's avr-gcc 5.4 defines no DECIMAL_DIG for C++, which the core's
# WString.cpp uses. build.extra_flags, empty for the Mega, carries it.
prefs+=("-prefs=build.extra_flags=-DDECIMAL_DIG=__DECIMAL_DIG__")
# Debian keeps the builder's own ctags settings in /usr/share/arduino-builder.
run_build() {
  arduino-builder -compile -hardware /usr/share/arduino-builder -hardware /usr/share/arduino/hardware \
    -tools /usr/bin -fqbn arduino:avr:mega:cpu=atmega2560 "${prefs[@]}" -build-path "$build" \
    "$sketch/bundle_read_fields.ino"
}
header="$build/web_bundle.h"
bundle_of_data() { "$convert_program" --bundle "$sketch/data" --output "$work/direct.h" && cmp -s "$work/direct.h" "$header"; }

if output=$(run_build 2>&1) && [ -f "$build/bundle_read_fields.ino.hex" ]; then
  pass "the first build makes the sketch for the Mega"
else
  fail "the first build fails: $output"
  finish
fi
bundle_of_data && pass "the header is the data folder's bundle" || fail "the header is not the data folder's bundle"
[ "$(ls -A "$sketch" | LC_ALL=C sort | tr '\n' ' ')" == "bundle_read_fields.ino data " ] &&
  pass "the sketch folder is left as it was" || fail "the sketch folder now holds: $(ls -A "$sketch")"

header_time=$(modified "$header")
output=$(run_build 2>&1) || fail "the second build fails: $output"
[ "$(modified "$header")" == "$header_time" ] && pass "a second build leaves the header as it is" ||
  fail "a second build rewrote the header"

printf 'body { color: #444; }\n' >"$sketch/data/style.css"
output=$(run_build 2>&1) || fail "the build after a change fails: $output"
bundle_of_data && [ "$(modified "$header")" != "$header_time" ] &&
  pass "a changed file in data makes the header again" || fail "a changed file did not reach the header"
finish
