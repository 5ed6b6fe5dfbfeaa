#!/usr/bin/env bash
# Configures (once) and builds the requested builds:
#   native  the core, its tests and its benchmark
#   win64   the Windows x86_64 program and every test, run here under Wine
#   win32   the Windows i686 program that ships
# With no argument all three are built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(native win64 win32)

# A compiler cache spares rebuilding what another checkout or build type
# already compiled; paths under the checkout's parent are hashed relative.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
fi

for b in "${builds[@]}"; do
  dir="$root/build/$b"
  case "$b" in
    native) toolchain=() ;;
    win64) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake") ;;
    win32) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
    *) echo "build: unknown build '$b'" >&2; exit 2 ;;
  esac
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${toolchain[@]}" "${launcher[@]}" >/dev/null
  fi
  echo "build: $b"
  cmake --build "$dir"
done
