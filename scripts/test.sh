#!/usr/bin/env bash
# Sets up, builds and runs every test suite: natively, then under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" native win64 win32

ctest --test-dir "$root/build/native" --output-on-failure

# The core and varnelle-convert again with the plain loops only, as the
# 32-bit program runs them.
plain="$root/build/plain"
[ -f "$plain/build.ninja" ] || cmake -S "$root" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNELLE_VECTOR=OFF \
  >/dev/null
cmake --build "$plain" --target core_tests round_trip_generator round_trip_hard_page varnelle-convert cli_tests
ctest --test-dir "$plain" -R "^(core_tests|round_trip.*|cli_tests)$" --output-on-failure

# The core tests and the round trip again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
sanitize="$root/build/sanitize"
[ -f "$sanitize/build.ninja" ] || cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
cmake --build "$sanitize" --target core_tests round_trip_generator round_trip_hard_page
ctest --test-dir "$sanitize" -R "^(core_tests|round_trip.*)$" --output-on-failure

# The page fuzz target for about a minute, from the committed seeds; what it
# finds stays in build/fuzz/corpus for the next run.
fuzz="$root/build/fuzz"
[ -f "$fuzz/build.ninja" ] || CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNELLE_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build "$fuzz" --target page_fuzzer progmem_fuzzer request_fuzzer
mkdir -p "$fuzz/corpus" "$fuzz/progmem_corpus" "$fuzz/request_corpus"
# Each target's progress lines go to a log; its summary, or its finding, is printed.
run_fuzzer() {
  local target=$1 seconds=$2 corpus=$3 seeds=$4 log="$fuzz/$(basename "$1").log"
  if (cd "$fuzz" && "./$target" -max_total_time="$seconds" -max_len=12000 -print_final_stats=1 \
    "$corpus" "$seeds") >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || tail -n 5 "$log"
  else
    tail -n 60 "$log"
    echo "$target failed; its whole output is in $log" >&2
    exit 1
  fi
}
run_fuzzer tests/core/page_fuzzer 60 corpus "$root/tests/core/page_fuzzer_corpus"
# The progmem encoder for a short while, from the same seeds.
run_fuzzer tests/core/progmem_fuzzer 20 progmem_corpus "$root/tests/core/page_fuzzer_corpus"
# The bundle's request reading for a short while: a fake clock that wraps,
# requests in bursts, failing writes.
run_fuzzer tests/serve/request_fuzzer 20 request_corpus "$root/tests/serve/request_fuzzer_corpus"

source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
ctest --test-dir "$root/build/win64" --output-on-failure

# The release packages, made and then checked as a user would install them.
"$root/scripts/package.sh"
"$root/tests/packages/check_zips.sh"
"$root/tests/packages/check_deb.sh"
"$root/tests/packages/check_zip_under_wine.sh"
