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

# Each one-page rule's header, and the options it is written with.
one_page_rules=(
  "string_page/index_html.h|"
  "thermometer/index_html.h|--style progmem"
  "index_html_gz.h|--gzip"
)
for rule in "${one_page_rules[@]}"; do
  IFS='|' read -r header options <<<"$rule"
  varnelle-convert $options --output "$work/direct.h" "$project/data/index.html"
  cmp -s "$work/direct.h" "$project/$header" && pass "make: $header is the page converted with '$options'" ||
    fail "make: $header is not the page converted with '$options'"
done
finish
