#!/usr/bin/env bash
# Sets up, builds and writes the release packages into build/packages/:
#   Varnelle-<version>-win64.zip   the program and the converter for 64-bit Windows
#   Varnelle-<version>-win32.zip   the same for 32-bit Windows
#   varnelle-convert_<version>_<arch>.deb   the converter for Debian and Ubuntu
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/packages"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" native win64 win32

rm -rf "$out"
mkdir -p "$out"
shopt -s nullglob
for b in win64 win32 native; do
  # CPack's work folder stays in the build; only the packages come out.
  staging="$root/build/$b/cpack"
  rm -rf "$staging"
  (cd "$root/build/$b" && cpack -B "$staging" >/dev/null)
  cp "$staging"/*.zip "$staging"/*.deb "$out"/
done
echo "packages in $out:"
ls -1 "$out"
