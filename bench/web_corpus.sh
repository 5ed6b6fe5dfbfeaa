#!/usr/bin/env bash
# Writes a web folder of 60 real files, the same on every machine set up by
# scripts/setup.sh, for timing a bundle's first build and its rerun against
# gzip -9 -n and cat over the same files:
#   bench/web_corpus.sh /dev/shm/corpus
#   varnelle-convert --bundle /dev/shm/corpus --output /dev/shm/corpus.h
#   gzip -9 -n -c /dev/shm/corpus/* >/dev/shm/corpus.gz
# They come from avr-libc's HTML manual (Debian's avr-libc package): every
# fifth page of 237 (48 pages, 2 to 160 KB), its 3 style sheets and the
# first 9 of its pictures, which a bundle stores as they are.
set -euo pipefail
folder=${1:?usage: web_corpus.sh FOLDER}
manual=/usr/share/doc/avr-libc/avr-libc-user-manual
export LC_ALL=C

rm -rf "$folder"
mkdir -p "$folder"
cd "$manual"
{
  ls -- *.html | sort | awk 'NR % 5 == 1'
  ls -- *.css
  ls -- *.png *.jpg | sort | head -n 9
} | while IFS= read -r file; do
  cp -- "$file" "$folder/"
done
