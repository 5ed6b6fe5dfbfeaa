#!/usr/bin/env bash
# Times varnelle-convert against cat, as whole processes, the way builds run
# it: converting and decoding a generated page of a million lines (about
# 64 MB) into a file and through a pipe that another process reads,
# converting a page of about 100 KB, and six runs at once against six one
# after another. Each line prints the median times and the median of the
# ratios of eleven pairs of runs taken in turn, which one slow or lucky run
# does not move; "cpu" is user and system time together. The decoded page
# is checked against the page. Takes the native build folder (default
# build/native) with make_page and varnelle-convert built.
set -euo pipefail
export LC_ALL=C  # a decimal point in every number
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native}
convert=$build/cli/varnelle-convert
tmp=$build/tmp
mkdir -p "$tmp"
page=$tmp/page.html
small=$tmp/page_100k.html
statements=$tmp/page_statements.txt
out=$tmp/out
"$build/bench/make_page" "$page"
"$build/bench/make_page" "$small" 1600
"$convert" --output "$statements" "$page"
if "$convert" --decode "$statements" | cmp -s - "$page"; then same=yes; else same=NO; fi

calc() { awk "BEGIN { print $1 }"; }

# The wall and cpu seconds of a shell command line.
times_of() {
  local TIMEFORMAT='%R %U %S' t
  t=$( { time sh -c "$1" >/dev/null 2>&1; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, f, " "); print f[1], f[2] + f[3] }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# compare LABEL COMMAND BASELINE: eleven pairs, each command line run in
# turn, so that each pair sees the same load on a busy machine.
compare() {
  local label=$1 command=$2 baseline=$3
  local walls=() bases=() wallRatios=() cpuRatios=() a b
  for _ in 1 2 3 4 5 6 7 8 9 10 11; do
    read -r aw ac <<<"$(times_of "$command")"
    read -r bw bc <<<"$(times_of "$baseline")"
    walls+=("$aw") bases+=("$bw")
    wallRatios+=("$(calc "$aw / ($bw > 0 ? $bw : 0.001)")")
    cpuRatios+=("$(calc "$ac / ($bc > 0 ? $bc : 0.001)")")
  done
  printf '%-30s %.3f s against %.3f s: wall %.2fx, cpu %.2fx\n' "$label" \
    "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${bases[@]}" | median)" \
    "$(printf '%s\n' "${wallRatios[@]}" | median)" "$(printf '%s\n' "${cpuRatios[@]}" | median)"
}

six_at_once() {
  local c=$1
  echo "for i in 1 2 3 4 5 6; do $c >$out.\$i & done; wait"
}

six_in_turn() {
  local c=$1
  echo "for i in 1 2 3 4 5 6; do $c >$out.\$i; done"
}

printf 'page: %d bytes, statements: %d bytes, small page: %d bytes\n' \
  "$(stat -c %s "$page")" "$(stat -c %s "$statements")" "$(stat -c %s "$small")"
echo "varnelle-convert against cat:"
compare "convert into a file" "$convert $page >$out" "cat $page >$out"
compare "convert through a pipe" "$convert $page | wc -c >$out" "cat $page | wc -c >$out"
compare "convert char through a pipe" "$convert --style char $page | wc -c >$out" "cat $page | wc -c >$out"
compare "decode into a file" "$convert --decode $statements >$out" "cat $statements >$out"
compare "decode through a pipe" "$convert --decode $statements | wc -c >$out" "cat $statements | wc -c >$out"
compare "convert 100 KB into a file" "$convert $small >$out" "cat $small >$out"
echo "six runs at once against six in turn:"
compare "convert, six at once" "$(six_at_once "$convert $page")" "$(six_in_turn "$convert $page")"
echo "decoded page the same: $same"
rm -f "$statements" "$out" "$out".[1-6]
[ "$same" = yes ]
