#!/usr/bin/env bash
# Prints, as a Markdown table, how large each file of a web folder is gzip'd
# by gzip -9 -n, by varnelle-convert --gzip and by --gzip --smallest, with
# the totals and each total's share of gzip's. The README's table comes from
#   bench/gzip_sizes.sh tests/cli/fixtures/board_ui
# Takes the folder and the native build folder (default build/native).
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:?usage: gzip_sizes.sh FOLDER [BUILD]}
convert=${2:-$root/build/native}/cli/varnelle-convert

array_length() {
  "$convert" --gzip "$@" | sed -n 's/^const unsigned int .*_len = \([0-9]*\);$/\1/p'
}

echo "| file | bytes | \`gzip -9 -n\` | \`--gzip\` | \`--gzip --smallest\` |"
echo "|---|---:|---:|---:|---:|"
totals=(0 0 0 0)
while IFS= read -r file; do
  sizes=("$(wc -c <"$file")" "$(gzip -9 -n -c "$file" | wc -c)" "$(array_length "$file")"
    "$(array_length --smallest "$file")")
  echo "| ${file#"$folder"/} | ${sizes[0]} | ${sizes[1]} | ${sizes[2]} | ${sizes[3]} |"
  for i in 0 1 2 3; do totals[i]=$((totals[i] + sizes[i])); done
done < <(find "$folder" -type f | sort)
share() { awk -v a="$1" -v b="${totals[1]}" 'BEGIN { printf "%.3f", a / b }'; }
echo "| all | ${totals[0]} | ${totals[1]} (1) | ${totals[2]} ($(share "${totals[2]}")) |" \
  "${totals[3]} ($(share "${totals[3]}")) |"
