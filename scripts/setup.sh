#!/usr/bin/env bash
# Installs what building and testing Varnelle needs, and only what is missing.
# Safe to run again: with everything present it returns in well under a second.
set -euo pipefail

packages=(
  cmake ninja-build g++ make ccache
  g++-mingw-w64-x86-64 g++-mingw-w64-i686
  wine64 xvfb xauth xdotool imagemagick
  fonts-noto-cjk locales
  googletest libbenchmark-dev
  clang libclang-rt-dev
  gcc-avr avr-libc arduino-core-avr arduino-builder simavr libsimavr-dev
  chromium curl
  zlib1g-dev libz-mingw-w64-dev libdeflate-dev libzopfli-dev
  dpkg-dev file man-db unzip python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  # wine32 cannot run on these machines and would hijack the wine wrapper.
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# The mingw compilers come in win32- and posix-thread flavours; std::thread and
# friends need posix, and both must agree with what the build expects.
for arch in x86_64 i686; do
  for lang in gcc g++; do
    alt="/usr/bin/$arch-w64-mingw32-$lang-posix"
    if [ -x "$alt" ] && [ "$(readlink -f /usr/bin/$arch-w64-mingw32-$lang)" != "$(readlink -f "$alt")" ]; then
      "${sudo_cmd[@]}" update-alternatives --set "$arch-w64-mingw32-$lang" "$alt" >/dev/null
    fi
  done
done

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "setup: generating the ja_JP.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    "${sudo_cmd[@]}" sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null
  else
    "${sudo_cmd[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
  fi
fi

# Debian ships no mingw-w64 build of libdeflate or zopfli: the same source
# releases as the native libraries are fetched from the archive and built
# as static libraries for both Windows builds, so that every build writes
# the same gzip bytes. The toolchain files look in this folder.
mingw_deps=/opt/varnelle-mingw
source_version() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
wanted="$(source_version libdeflate-dev) $(source_version libzopfli-dev)"
if [ "$(cat "$mingw_deps/built-from" 2>/dev/null)" != "$wanted" ]; then
  echo "setup: building $wanted for mingw-w64"
  "$(dirname "$0")/build-mingw-deps.sh" "$mingw_deps" $wanted
fi
