#!/usr/bin/env bash
# Checks both Windows zips in build/packages/ as a download: they unpack
# without error into one folder named after the package, hold exactly the
# listed files, their programs are stripped, built for their kind of Windows
# and import only system DLLs, and their texts open right in Notepad.
set -uo pipefail
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The DLL names a program imports, lower case, one a line, sorted.
imported_dlls() {
  "$1" -p "$2" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u
}

# Built for the right Windows, stripped, and importing only system DLLs.
check_program() {
  local objdump=$1-objdump format=$2 exe=$3 name foreign
  name=$(basename "$exe")
  "$objdump" -f "$exe" | grep -q "file format $format$" && pass "$name is $format" ||
    fail "$name is not $format"
  "$objdump" -t "$exe" 2>&1 | grep -q "no symbols" && pass "$name is stripped" ||
    fail "$name keeps its symbol table"
  foreign=$(comm -23 <(imported_dlls "$objdump" "$exe") <(grep -v '^#' "$expected/system_dlls.txt" | sort))
  [ -z "$foreign" ] && pass "$name imports only system DLLs" || fail "$name imports" $foreign
}

# Notepad reads UTF-8 right with a byte-order mark, and older ones want CR LF.
check_text() {
  local file=$1 name before=$failures
  name=$(basename "$file")
  [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ] || fail "$name has no byte-order mark"
  iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "$name is not UTF-8"
  ! grep -q -v $'\r$' "$file" || fail "$name has a line end without CR"
  [ "$failures" -eq "$before" ] && pass "$name is UTF-8 with a byte-order mark and CR LF"
}

check_zip() {
  local kind=$1 triple=$2 format=$3
  local top="Varnelle-$version-$kind" zip="$packages/Varnelle-$version-$kind.zip"
  [ -f "$zip" ] || { fail "no $zip"; return; }
  unzip -tq "$zip" >/dev/null && pass "$top.zip is intact" || fail "$top.zip does not test clean"
  expect_same "$top.zip holds the listed files in one folder" \
    "$(sed "s|^|$top/|" "$expected/zip_files.txt" | sort)" "$(unzip -Z1 "$zip" | grep -v '/$' | sort)"

  unzip -q "$zip" -d "$work/$kind"
  local dir="$work/$kind/$top"
  check_program "$triple" "$format" "$dir/Varnelle.exe"
  check_program "$triple" "$format" "$dir/varnelle-convert.exe"
  for text in "$dir"/*.txt; do check_text "$text"; done
  grep -q 'Varnelle ガイド' "$dir/guide-ja.txt" || fail "guide-ja.txt is not the Japanese guide"
  grep -q 'MIT License' "$dir/LICENSE.txt" || fail "LICENSE.txt is not the licence"
  expect_links_lead_to_files "$dir"/*.txt
  for library in zlib libdeflate zopfli winpthreads mingw-w64; do
    grep -q "$library" "$dir/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt does not name $library"
  done
}

check_zip win64 x86_64-w64-mingw32 pei-x86-64
check_zip win32 i686-w64-mingw32 pei-i386
finish
