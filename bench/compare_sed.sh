#!/usr/bin/env bash
# Times a plain sed script against the core on the same generated page of a
# million lines, both doing the String style's escaping and wrapping, checks
# that they write the same bytes, and prints the ratio. Takes the native
# build folder (default build/native) with make_page and varnelle-convert built.
set -euo pipefail
export LC_ALL=C  # byte-wise sed, and a decimal point in every number
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
tmp=$build/tmp
mkdir -p "$tmp"
page=$tmp/page.html
"$build/bench/make_page" "$page"

sed_script='s/\\/\\\\/g; s/"/\\"/g; s/^/\thtml += "/; s/$/\\n";/'

calc() { awk "BEGIN { print $1 }"; }

# The best of three runs of a command, in seconds: the machine may be busy.
best_of_three() {
  local best= t
  for _ in 1 2 3; do
    t=$( { TIMEFORMAT=%3R; time "$@" >/dev/null 2>&1; } 2>&1 )
    if [ -z "$best" ] || [ "$(calc "$t < $best")" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

run_sed() { sed "$sed_script" "$page" >"$1"; }
run_core() { "$build/cli/varnelle-convert" --output "$1" "$page"; }

run_sed "$tmp/sed.out"
run_core "$tmp/core.out"
if cmp -s "$tmp/sed.out" "$tmp/core.out"; then same=yes; else same=NO; fi
rm -f "$tmp/sed.out" "$tmp/core.out"

sed_s=$(best_of_three run_sed /dev/null)
core_s=$(best_of_three run_core /dev/null)
bytes=$(stat -c %s "$page")
mb=$(calc "$bytes / 1048576")
printf 'page:   %d bytes (%.1f MiB), %d lines\n' "$bytes" "$mb" "$(wc -l <"$page")"
printf 'sed:    %.3f s, %.0f MiB/s\n' "$sed_s" "$(calc "$mb / $sed_s")"
printf 'core:   %.3f s, %.0f MiB/s\n' "$core_s" "$(calc "$mb / $core_s")"
echo "same output: $same"
printf 'ratio:  %.1fx\n' "$(calc "$sed_s / $core_s")"
[ "$same" = yes ]
