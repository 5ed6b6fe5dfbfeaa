#!/usr/bin/env bash
# Checks the converter's Debian package in build/packages/ as a user would
# look at it, without installing it on this machine: its fields, its files,
# its program converting a page and its manual page rendering. Also checks
# that a plain `cmake --install` of the native build puts in the same files,
# and that its CMake package finds the program.
set -uo pipefail
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

arch=$(dpkg --print-architecture)
deb="$packages/varnelle-convert_${version}_$arch.deb"
[ -f "$deb" ] || { fail "no $deb"; finish; }

field() { dpkg-deb -f "$deb" "$1"; }
expect_same "package name" varnelle-convert "$(field Package)"
expect_same "package version" "$version" "$(field Version)"
expect_same "package architecture" "$arch" "$(field Architecture)"
# Linked with its C++ run time in, it needs only the C library and the
# three that make its gzip streams: libdeflate, zopfli and zlib.
at_least='( \(>= [0-9:.]+\))?'
[[ "$(field Depends)" =~ ^libc6$at_least,\ libdeflate0$at_least,\ libzopfli1$at_least,\ zlib1g$at_least$ ]] &&
  pass "depends on libc6, libdeflate0, libzopfli1 and zlib1g only" || fail "Depends is '$(field Depends)'"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] && pass "maintainer and description" ||
  fail "no maintainer or description"
dpkg-deb -I "$deb" >/dev/null && pass "dpkg-deb -I reads the package" || fail "dpkg-deb -I fails"
expect_same "the package holds the listed files" \
  "$(sort "$expected/deb_files.txt")" "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"

dpkg-deb -x "$deb" "$work/unpacked"
program="$work/unpacked/usr/bin/varnelle-convert"
"$program" "$fixtures/page.html" >"$work/string.txt"
expect_same_file "the packaged program converts a page in the String style" "$fixtures/page_string.txt" "$work/string.txt"
"$program" --style char --output "$work/char.txt" "$fixtures/page.html"
expect_same_file "the packaged program converts a page in the char style" "$fixtures/page_char.txt" "$work/char.txt"
"$program" --decode "$work/string.txt" >"$work/decoded.html"
expect_same "the packaged program decodes the page back" \
  "$(tr -d '\r' <"$fixtures/page.html")" "$(cat "$work/decoded.html")"
expect_same "the program's version" "varnelle-convert $version" "$("$program" --version)"

documents="$work/unpacked/usr/share/doc/varnelle-convert"
expect_links_lead_to_files "$documents"/*.md
grep -q "Varnelle ガイド" "$documents/guide-ja.md" && grep -q "zlib" "$documents/THIRD-PARTY-NOTICES.txt" &&
  pass "the documents are the guide and the notices" || fail "guide-ja.md or THIRD-PARTY-NOTICES.txt is not what it should be"

page="$work/unpacked/usr/share/man/man1/varnelle-convert.1.gz"
rendered=$(MANWIDTH=80 man --warnings -l "$page" 2>"$work/man-warnings.txt")
[ $? -eq 0 ] && [ ! -s "$work/man-warnings.txt" ] && pass "man -l renders the page without warnings" ||
  fail "man -l: $(cat "$work/man-warnings.txt")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" <<<"$rendered" || fail "the manual page has no $section section"
done
grep -q -- "--skip-other" <<<"$rendered" && grep -q "Varnelle $version" <<<"$rendered" &&
  pass "the manual page names the options and the version" || fail "the manual page lacks options or version"
for named in $(grep -o "/usr/share/doc/varnelle-convert/[^ ]*[a-z]" <<<"$rendered"); do
  [ -f "$work/unpacked$named" ] || fail "the manual page names $named, which the package does not hold"
done

# The CMake package finds the program beside it, wherever it is unpacked.
mkdir -p "$work/find"
cat >"$work/find/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(find_varnelle NONE)
find_package(Varnelle 1.1 REQUIRED)
get_target_property(program Varnelle::convert IMPORTED_LOCATION)
message(STATUS "program: ${program}")
CMAKE
found=$(cmake -S "$work/find" -B "$work/find/build" -DCMAKE_PREFIX_PATH="$work/unpacked/usr" 2>&1)
expect_same "find_package(Varnelle) finds the packaged program" "-- program: $program" \
  "$(grep -- '-- program:' <<<"$found" || echo "$found")"

cmake --install "$root/build/native" --prefix "$work/installed" >/dev/null
expect_same "cmake --install puts in the program, its manual page and the documents" \
  "$(sed 's|^\./usr/||' "$expected/deb_files.txt" | sort)" \
  "$(cd "$work/installed" && find . -type f | sed 's|^\./||' | sort)"
finish
