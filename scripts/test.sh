#!/usr/bin/env bash
# Sets up, builds and runs every test suite: natively, then under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" native win64 win32

ctest --test-dir "$root/build/native" --output-on-failure

source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
ctest --test-dir "$root/build/win64" --output-on-failure
