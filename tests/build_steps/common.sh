# Shared by the build-step tests: the example project in a work folder, and
# the checks that a build tool makes the bundle's header, and the program
# that includes it, again exactly when the web folder's files change.
# Source it; the caller defines run_build (prints the tool's output) and
# expect_no_work (fails unless the tool has nothing to do).

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
examples="$root/docs/examples"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures build-step check(s) failed" >&2; exit 1; }
}

modified() { date -r "$1" +%s%N; }

# Starts the work folder WORK afresh, with the program CONVERT on the PATH
# as varnelle-convert, as the recipes call it.
start_work() {
  local work=$1 convert=$2
  rm -rf "$work" && mkdir -p "$work/bin"
  ln -s "$convert" "$work/bin/varnelle-convert"
  export PATH="$work/bin:$PATH"
}

# Copies the build-step examples into PROJECT with a web folder data/
# (the example page and a style sheet) and the sketch folders string_page/
# and thermometer/ that the make rules write into.
make_project() {
  local project=$1
  rm -rf "$project" && mkdir -p "$project/data"
  cp "$examples"/build_steps/* "$project/"
  cp -r "$examples/string_page" "$project/"
  mkdir "$project/thermometer"
  cp "$examples/page/index.html" "$project/data/"
  printf 'body { color: #333; }\n' >"$project/data/style.css"
}

# The URL paths that the built PROGRAM lists, each followed by a space.
listed_paths() { "$1" | sed -n 's|^\(/[^ ]*\) [0-9]*$|\1|p' | tr '\n' ' '; }

# Builds PROJECT's HEADER and PROGRAM with run_build, then checks the
# rebuilds: none when nothing changed, none downstream of the header when a
# file is touched with the same bytes, header and program when a file
# changes, is added or is removed.
check_rebuilds() {
  local project=$1 header=$2 program=$3 what=$4 output header_time program_time
  if ! output=$(run_build 2>&1); then
    fail "$what: the first build fails: $output"
    return
  fi
  [ -f "$header" ] && pass "$what: the first build makes the header" || fail "$what: no header after the first build"
  [ "$(listed_paths "$program")" == "/index.html /style.css " ] &&
    pass "$what: the program lists the web folder's files" || fail "$what: the program lists $(listed_paths "$program")"

  header_time=$(modified "$header")
  program_time=$(modified "$program")
  run_build >/dev/null 2>&1
  expect_no_work "$what: a second build"
  [ "$(modified "$header")" == "$header_time" ] && [ "$(modified "$program")" == "$program_time" ] &&
    pass "$what: a second build leaves header and program" || fail "$what: a second build remade header or program"

  touch "$project/data/style.css"
  run_build >/dev/null 2>&1
  [ "$(modified "$header")" == "$header_time" ] && [ "$(modified "$program")" == "$program_time" ] &&
    pass "$what: a touched file with the same bytes remakes nothing downstream of the header" ||
    fail "$what: a touched file remade the header or the program"

  printf 'body { color: #444; }\n' >"$project/data/style.css"
  run_build >/dev/null 2>&1
  [ "$(modified "$header")" != "$header_time" ] && [ "$(modified "$program")" != "$program_time" ] &&
    pass "$what: a changed file remakes the header and the program" ||
    fail "$what: a changed file did not remake the header and the program"

  program_time=$(modified "$program")
  mkdir "$project/data/js" && printf 'let n = 1;\n' >"$project/data/js/app.js"
  run_build >/dev/null 2>&1
  [ "$(modified "$program")" != "$program_time" ] && [ "$(listed_paths "$program")" == "/index.html /js/app.js /style.css " ] &&
    pass "$what: an added file remakes the header and the program" ||
    fail "$what: an added file did not reach the program: $(listed_paths "$program")"

  rm -r "$project/data/js"
  if output=$(run_build 2>&1) && [ "$(listed_paths "$program")" == "/index.html /style.css " ]; then
    pass "$what: a removed file remakes the header and the program"
  else
    fail "$what: after a file was removed: $output; the program lists $(listed_paths "$program")"
  fi
}
