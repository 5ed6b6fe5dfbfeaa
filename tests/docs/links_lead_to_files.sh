#!/usr/bin/env bash
# Every relative link of the README, the users' documents and the changelog
# leads to a file in the repository, and every path of the manual page under
# /usr/share/doc/varnelle-convert/ is a file the Debian package installs.
# The package checks follow the same links inside the unpacked packages.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
failures=0

documents=(README.md CHANGELOG.md docs/README-user.md docs/guide-ja.md docs/web-bundle.md docs/ARCHITECTURE.md)
for document in "${documents[@]}"; do
  folder=$(dirname "$document")
  # Link targets of Markdown links and pictures, without a #part; not web addresses.
  while read -r target; do
    if [ -e "$folder/$target" ]; then
      echo "ok: $document -> $target"
    else
      echo "FAILED: $document links to $target, which is no file"
      failures=$((failures + 1))
    fi
  done < <(grep -o '\](\([^)]*\))' "$document" | sed -e 's/^](//' -e 's/)$//' -e 's/#.*//' -e 's/ .*//' |
    grep -v -e '^[a-z]*:' -e '^$')
done

manual=docs/varnelle-convert.1.in
while read -r installed; do
  if grep -qx "./usr/share/doc/varnelle-convert/$installed" tests/packages/deb_files.txt; then
    echo "ok: $manual -> /usr/share/doc/varnelle-convert/$installed"
  else
    echo "FAILED: $manual names /usr/share/doc/varnelle-convert/$installed, which the package does not install"
    failures=$((failures + 1))
  fi
done < <(sed 's/\\-/-/g; s/\\%//g' "$manual" | grep -o '/usr/share/doc/varnelle-convert/[^ ]*' |
  sed -e 's|^/usr/share/doc/varnelle-convert/||' -e 's/[.,]$//')

[ "$failures" -eq 0 ]
