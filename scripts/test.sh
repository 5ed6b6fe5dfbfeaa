#!/usr/bin/env bash
# Sets up, builds and runs every test suite: natively, then under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" native win64 win32

ctest --test-dir "$root/build/native" --output-on-failure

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
(cd "$fuzz" && ./tests/core/page_fuzzer -max_total_time=60 -max_len=12000 -print_final_stats=1 \
  corpus "$root/tests/core/page_fuzzer_corpus")

source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
ctest --test-dir "$root/build/win64" --output-on-failure

# The release packages, made and then checked as a user would install them.
"$root/scripts/package.sh"
"$root/tests/packages/check_zips.sh"
"$root/tests/packages/check_deb.sh"
"$root/tests/packages/check_zip_under_wine.sh"
