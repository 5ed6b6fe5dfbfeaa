#!/usr/bin/env bash
# Installs the 64-bit zip as a user would: unpacked into a fresh Wine prefix,
# under a folder whose path has a space and Japanese characters. There
# Varnelle.exe starts to its idle window, converts a page and copies it (the
# end-to-end tests, pointed at the unpacked program), and
# varnelle-convert.exe converts a page that lies beside it.
set -uo pipefail
source "$(dirname "$0")/common.sh"

top="Varnelle-$version-win64"
zip="$packages/$top.zip"
[ -f "$zip" ] || { fail "no $zip"; finish; }
e2e="$root/build/win64/tests/e2e/e2e_tests.exe"

# A prefix of its own, made anew, apart from the test suites' prefix.
export VARNELLE_WINEPREFIX="$root/build/package-prefix"
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start

folder_name="バーネル テスト"
folder="$WINEPREFIX/drive_c/Program Files/$folder_name"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder" || fail "cannot unpack $zip"
installed="C:\\Program Files\\$folder_name\\$top"
unpacked="$folder/$top"

# The converter, started by its Windows path, on a page beside it.
cp "$fixtures/page.html" "$unpacked/ページ.html"
(cd "$unpacked" && "$WINELOADER" "$installed\\varnelle-convert.exe" --output "変換.txt" "ページ.html")
expect_same_file "varnelle-convert.exe converts a page in the unpacked folder" \
  "$fixtures/page_string.txt" "$unpacked/変換.txt"
"$WINELOADER" "$installed\\varnelle-convert.exe" --style char "$installed\\ページ.html" >"$unpacked/char.txt"
expect_same_file "varnelle-convert.exe writes the char style to standard output" \
  "$fixtures/page_char.txt" "$unpacked/char.txt"

# The program itself, driven from outside by the end-to-end tests.
mkdir -p "$root/build/screenshots/package" "$root/build/package-e2e-outputs"
"$WINELOADER" "$e2e" --varnelle="$installed\\Varnelle.exe" --fixtures="$fixtures" \
  --screenshots="$root/build/screenshots/package" --xdotool="$(command -v xdotool)" \
  --import="$(command -v import)" --converter="$installed\\varnelle-convert.exe" \
  --outputs="$root/build/package-e2e-outputs" \
  --gtest_filter='VarnelleEndToEnd.FirstStartShowsAnEmptyFormAndStoresTheDefaults:VarnelleEndToEnd.StringStyleCopiesThePageByteForByte' &&
  pass "Varnelle.exe starts, converts and copies from the unpacked folder" ||
  fail "Varnelle.exe from the unpacked folder fails its end-to-end tests"
finish
