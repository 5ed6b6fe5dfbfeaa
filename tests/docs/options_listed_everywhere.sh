#!/usr/bin/env bash
# Every option that --help describes is in --help's usage lines, in the
# manual page's synopsis and in the guide's option table, and the table
# lists no option that --help does not describe.
# Usage: options_listed_everywhere.sh VARNELLE_CONVERT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
help=$("$1" --help)
cd "$root"

options_in() { grep -o -e '--[a-z][a-z-]*' | sort -u; }
described=$(grep -E '^  --[a-z]' <<<"$help" | sed 's/^  //' | cut -d' ' -f1 | sort -u)
usage=$(sed '/^$/q' <<<"$help" | options_in)
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' docs/varnelle-convert.1.in | sed 's/\\-/-/g' | options_in)
table=$(grep -E '^\| `--' docs/guide-ja.md | cut -d'|' -f2 | options_in)

failures=0
# check WHERE LISTED [OPTION...]: LISTED holds every described option but
# the OPTIONs given.
check() {
  local where=$1 listed=$2 option
  shift 2
  for option in $described; do
    [[ " $* " != *" $option "* ]] || continue
    if grep -qx -- "$option" <<<"$listed"; then
      echo "ok: $where lists $option"
    else
      echo "FAILED: $where lacks $option, which --help describes"
      failures=$((failures + 1))
    fi
  done
}
# The usage lines show the uses; --help itself shows them.
check "--help's usage lines" "$usage" --help --version
check "the manual's synopsis" "$synopsis"
check "the guide's option table" "$table"
for option in $table; do
  grep -qx -- "$option" <<<"$described" || {
    echo "FAILED: the guide's option table lists $option, which --help does not describe"
    failures=$((failures + 1))
  }
done
[ "$failures" -eq 0 ]
