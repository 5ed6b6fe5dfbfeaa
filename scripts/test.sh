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
cmake --build "$fuzz" --target page_fuzzer
mkdir -p "$fuzz/corpus"
# Its progress lines go to a log; the summary, or the finding, is printed.
fuzz_log="$fuzz/page_fuzzer.log"
if (cd "$fuzz" && ./tests/core/page_fuzzer -max_total_time=60 -max_len=12000 -print_final_stats=1 \
  corpus "$root/tests/core/page_fuzzer_corpus") >"$fuzz_log" 2>&1; then
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$fuzz_log" || tail -n 5 "$fuzz_log"
else
  tail -n 60 "$fuzz_log"
  echo "page fuzzer failed; its whole output is in $fuzz_log" >&2
  exit 1
fi

source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
ctest --test-dir "$root/build/win64" --output-on-failure
