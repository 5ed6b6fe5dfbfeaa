#!/usr/bin/env bash
# The make rules of the documents (docs/examples/build_steps/Makefile) with
# GNU make and the converter on the PATH: the bundle's header is made again
# exactly when the web folder's files change, the one-page headers when
# the page does.
# Usage: make_rule_test.sh VARNELLE_CONVERT WORK_DIR
set -uo pipefail
source "$(dirname "$0")/common.sh"
convert_program=$(realpath "$1")
work=$(realpath -m "$2")

start_work "$work" "$convert_program"
project="$work/project"
make_project "$project"

run_build() { make -C "$project"; }
expect_no_work() {
  make -q -C "$project" && pass "$1: make -q finds everything up to date" || fail "$1: make -q finds work"
}
check_rebuilds "$project" "$project/web_bundle.h" "$project/list_assets" "make"

varnelle-convert "$project/data/index.html" >"$work/string.h"
cmp -s "$work/string.h" "$project/string_page/index_html.h" &&
  pass "make: the one-page rule writes the page in the String style" || fail "make: string_page/index_html.h differs"
finish
