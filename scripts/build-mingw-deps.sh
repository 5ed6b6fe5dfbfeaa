#!/usr/bin/env bash
# build-mingw-deps.sh PREFIX PACKAGE=VERSION ...: fetches the named Debian
# source packages (libdeflate, zopfli) and builds them as static libraries
# for x86_64-w64-mingw32 and i686-w64-mingw32 into PREFIX/<triple>/, then
# writes the packages' names and versions into PREFIX/built-from.
set -euo pipefail
prefix=$1
shift

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# apt-get source needs a deb-src entry: one is added for each deb entry of
# the release's own suite, with the same archive, components and key.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

one_line_source_entries() {
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$codename" '$1 == "deb" {
        line = $0; sub(/\[[^]]*\]/, "", line); split(line, field, /[ \t]+/)
        if (field[3] == suite) { sub(/^deb/, "deb-src"); print }
      }' "$f"
  done
}

stanza_source_entries() {
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Paragraphs are stanzas; Types and Suites are rewritten, the rest kept.
    awk -v suite="$codename" 'BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = $i " "
          if ($i ~ /^Suites:/) suites = $i " "
        }
        if (types !~ /[ \t]deb[ \t]/ || suites !~ ("[ \t]" suite "[ \t]")) next
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          if ($i ~ /^Types:/) print "Types: deb-src"
          else if ($i ~ /^Suites:/) print "Suites: " suite
          else print $i
        }
        print ""
      }' "$f"
  done
}

add_source_entries() {
  local base=/etc/apt/sources.list.d/varnelle-deb-src lines stanzas
  [ -f "$base.list" ] || [ -f "$base.sources" ] && return
  lines=$(one_line_source_entries)
  stanzas=$(stanza_source_entries)
  if [ -z "$lines$stanzas" ]; then
    echo "build-mingw-deps: no $codename entry in the apt sources to fetch sources from" >&2
    exit 1
  fi
  [ -z "$lines" ] || printf '%s\n' "$lines" | "${sudo_cmd[@]}" tee "$base.list" >/dev/null
  [ -z "$stanzas" ] || printf '%s\n' "$stanzas" | "${sudo_cmd[@]}" tee "$base.sources" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
add_source_entries
(cd "$work" && apt-get source -qq --download-only "$@" >/dev/null 2>&1 ||
  { "${sudo_cmd[@]}" apt-get update -qq && apt-get source -qq --download-only "$@" >/dev/null; })
for dsc in "$work"/*.dsc; do
  name=$(basename "$dsc" .dsc)
  # apt has checked each file against the archive's signed index.
  dpkg-source --no-check -x "$dsc" "$work/${name%%_*}" >/dev/null
done

# Compiles the C files into one static library for the triple.
build_library() {
  local triple=$1 library=$2 out=$3
  shift 3
  local flags=() sources=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do flags+=("$1"); shift; done
  shift
  sources=("$@")
  local objects=()
  for c in "${sources[@]}"; do
    # Named with their folder too: lib/x86 and lib/arm both hold cpu_features.c.
    local o="$out/obj/$library/$(basename "$(dirname "$c")")_$(basename "${c%.c}").o"
    mkdir -p "$(dirname "$o")"
    "$triple-gcc" "${flags[@]}" -c "$c" -o "$o"
    objects+=("$o")
  done
  rm -f "$out/lib/lib$library.a"
  "$triple-ar" rcs "$out/lib/lib$library.a" "${objects[@]}"
}

for triple in x86_64-w64-mingw32 i686-w64-mingw32; do
  out="$work/$triple"
  mkdir -p "$out/lib" "$out/include/zopfli"
  # The flags of each project's own makefile.
  deflate="$work/libdeflate"
  build_library "$triple" deflate "$out" -O2 -fomit-frame-pointer -std=c99 -fvisibility=hidden \
    -D_ANSI_SOURCE -I"$deflate" -- "$deflate"/lib/*.c "$deflate"/lib/*/*.c
  cp "$deflate/libdeflate.h" "$out/include/"
  # Zopfli weighs its choices in double precision: the 32-bit build computes
  # them in SSE2 registers as the 64-bit ones do, not in the x87's longer
  # ones, so that both choose alike.
  zopfli="$work/zopfli/src/zopfli"
  fp=()
  [ "$triple" = i686-w64-mingw32 ] && fp=(-msse2 -mfpmath=sse)
  build_library "$triple" zopfli "$out" -ansi -O2 "${fp[@]}" -- \
    "$zopfli"/{blocksplitter,cache,deflate,gzip_container,hash,katajainen,lz77,squeeze,tree,util,zlib_container,zopfli_lib}.c
  cp "$zopfli"/*.h "$out/include/zopfli/"
  rm -rf "$out/obj"
done

"${sudo_cmd[@]}" mkdir -p "$prefix"
for triple in x86_64-w64-mingw32 i686-w64-mingw32; do
  "${sudo_cmd[@]}" rm -rf "$prefix/$triple"
  "${sudo_cmd[@]}" cp -r "$work/$triple" "$prefix/$triple"
done
echo "$*" | "${sudo_cmd[@]}" tee "$prefix/built-from" >/dev/null
