#!/usr/bin/env bash
# The CMake package as `cmake --install` puts it in (the .deb holds the same
# files): the example project finds it with find_package(Varnelle) and is
# built with Ninja and with Makefiles, and makes its headers again exactly
# when the web folder's files change; a project for a board takes it too.
# Usage: cmake_package_test.sh VARNELLE_BUILD_DIR WORK_DIR
set -uo pipefail
source "$(dirname "$0")/common.sh"
varnelle_build=$(realpath "$1")
work=$(realpath -m "$2")

rm -rf "$work" && mkdir -p "$work"
cmake --install "$varnelle_build" --prefix "$work/prefix" >/dev/null || { fail "cmake --install fails"; finish; }

generators=(
  "Ninja"
  "Unix Makefiles"
)
for generator in "${generators[@]}"; do
  project="$work/project ${generator// /-}"
  build="$project/build"
  make_project "$project"
  if ! cmake -S "$project" -B "$build" -G "$generator" -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/configure.log" 2>&1; then
    fail "$generator: configuring the example project: $(cat "$work/configure.log")"
    continue
  fi
  run_build() { cmake --build "$build"; }
  if [ "$generator" == Ninja ]; then
    # Ninja's own dry run: nothing to run, also after a touched file, as
    # the header's step is marked restat.
    expect_no_work() {
      [[ "$(ninja -C "$build" -n)" == *"no work to do"* ]] && pass "$1: ninja -n reports no work" ||
        fail "$1: ninja -n reports work: $(ninja -C "$build" -n -d explain 2>&1 | head -5)"
    }
  else
    expect_no_work() {
      local output
      output=$(run_build 2>&1)
      [[ "$output" != *Bundling* && "$output" != *Converting* && "$output" != *Linking* ]] &&
        pass "$1: make runs no step" || fail "$1: make runs steps: $output"
    }
  fi
  check_rebuilds "$project" "$build/web_bundle.h" "$build/list_assets" "CMake with $generator"
  [ "$generator" == Ninja ] && expect_no_work "CMake with Ninja, after the changes"
done

# A project that builds for a board (avr-g++, 16-bit pointers) still takes
# the package and runs this computer's converter.
project="$work/project for a board"
make_project "$project"
if cmake -S "$project" -B "$project/build" -G Ninja -DCMAKE_SYSTEM_NAME=Generic -DCMAKE_CXX_COMPILER=avr-g++ \
  -DCMAKE_CXX_FLAGS=-mmcu=atmega2560 -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/configure.log" 2>&1 &&
  grep -q "$work/prefix/bin/varnelle-convert --bundle" "$project/build/build.ninja"; then
  pass "a project for an AVR board finds the package and the converter"
else
  fail "a project for an AVR board: $(cat "$work/configure.log")"
fi
finish
