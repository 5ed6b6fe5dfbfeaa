#!/usr/bin/env bash
# Writes a web folder of 60 files, the same bytes on every run, for timing a
# bundle's first build and its rerun against gzip -9 -n and cat over the
# same files:
#   bench/web_corpus.sh /dev/shm/corpus
#   varnelle-convert --bundle /dev/shm/corpus --output /dev/shm/corpus.h
#   gzip -9 -n -c $(find /dev/shm/corpus -type f | sort) >/dev/shm/corpus.gz
# 27 files are the board UI's, three times over with a line that tells the
# copies apart; 33 are pages of the benchmark's generator, of 60 to 1,300
# lines, named as HTML, CSS and scripts. Takes the folder and the native
# build folder (default build/native).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:?usage: web_corpus.sh FOLDER [BUILD]}
make_page=${2:-$root/build/native}/bench/make_page
ui=$root/tests/cli/fixtures/board_ui

rm -rf "$folder"
mkdir -p "$folder/copies" "$folder/pages"
mapfile -t ui_files < <(cd "$ui" && find . -type f | sort)
for copy in 1 2 3; do
  for file in "${ui_files[@]}"; do
    name=${file#./}
    target="$folder/copies/$copy/$name"
    mkdir -p "$(dirname "$target")"
    { printf '\n'; cat "$ui/$name"; printf '\n<!-- copy %s -->\n' "$copy"; } >"$target"
  done
done
extensions=(html css js)
for i in $(seq 0 32); do
  "$make_page" "$folder/pages/page$i.${extensions[i % 3]}" $((60 + (i * 397) % 1240))
done
