#!/usr/bin/env bash
# Times varnelle-convert against cat on the same generated page of a million
# lines (about 64 MB), side by side in one run, and prints how many times
# cat's time each use takes, the median over eleven pairs of runs:
# converting in both styles, reading the page, and decoding the statements,
# reading them. Every output goes to /dev/null,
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

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Eleven runs of each command, taken in turn so that each pair sees the
# same load on a busy machine; prints the median times and the median of
# the pairs' ratios, which one slow or lucky run does not move.
compare() {
  local label=$1 input=$2
  shift 2
  local cats=() commands=() ratios=() c t
  for _ in 1 2 3 4 5 6 7 8 9 10 11; do
    c=$(seconds_of cat "$input")
    t=$(seconds_of "$@")
    cats+=("$c") commands+=("$t") ratios+=("$(calc "$t / ($c > 0 ? $c : 0.000001)")")
  done
  printf '%-14s %.4f s, cat %.4f s, ratio %.2fx\n' "$label" \
    "$(printf '%s\n' "${commands[@]}" | median)" "$(printf '%s\n' "${cats[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | median)"
}

printf 'page: %d bytes, statements: %d bytes\n' "$(stat -c %s "$page")" "$(stat -c %s "$statements")"
compare "convert string" "$page" "$convert" "$page"
compare "convert char" "$page" "$convert" --style char "$page"
compare "decode" "$statements" "$convert" --decode "$statements"
echo "decoded page the same: $same"
rm -f "$statements"
[ "$same" = yes ]
