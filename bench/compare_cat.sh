#!/usr/bin/env bash
# Times varnelle-convert against cat on the same generated page of a million
# lines (about 64 MB), side by side in one run, and prints how many times
# cat's time each use takes: converting in both styles, reading the page,
# and decoding the statements, reading them. Every output goes to /dev/null,
# as cat's does; the decoded page is checked against the page. Takes the
# native build folder (default build/native) with make_page and
# varnelle-convert built.
set -euo pipefail
export LC_ALL=C  # a decimal point in every number
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
convert=$build/cli/varnelle-convert
tmp=$build/tmp
mkdir -p "$tmp"
page=$tmp/page.html
statements=$tmp/page_statements.txt
"$build/bench/make_page" "$page"
"$convert" --output "$statements" "$page"
if "$convert" --decode "$statements" | cmp -s - "$page"; then same=yes; else same=NO; fi

calc() { awk "BEGIN { print $1 }"; }

# Wall seconds to the microsecond: cat takes only milliseconds.
seconds_of() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  calc "$EPOCHREALTIME - $start"
}

# The best of seven runs of each command, taken in turn so that both see the
# same load on a busy machine; prints both times and the ratio.
compare() {
  local label=$1 input=$2
  shift 2
  local best_cat= best_cmd= t
  for _ in 1 2 3 4 5 6 7; do
    t=$(seconds_of cat "$input")
    if [ -z "$best_cat" ] || [ "$(calc "$t < $best_cat")" = 1 ]; then best_cat=$t; fi
    t=$(seconds_of "$@")
    if [ -z "$best_cmd" ] || [ "$(calc "$t < $best_cmd")" = 1 ]; then best_cmd=$t; fi
  done
  printf '%-14s %.4f s, cat %.4f s, ratio %.2fx\n' "$label" "$best_cmd" "$best_cat" \
    "$(calc "$best_cmd / ($best_cat > 0 ? $best_cat : 0.001)")"
}

printf 'page: %d bytes, statements: %d bytes\n' "$(stat -c %s "$page")" "$(stat -c %s "$statements")"
compare "convert string" "$page" "$convert" "$page"
compare "convert char" "$page" "$convert" --style char "$page"
compare "decode" "$statements" "$convert" --decode "$statements"
echo "decoded page the same: $same"
rm -f "$statements"
[ "$same" = yes ]
