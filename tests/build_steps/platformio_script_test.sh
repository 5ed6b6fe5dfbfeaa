#!/usr/bin/env bash
# The PlatformIO extra script of the documents, run under Python with a
# stand-in of PlatformIO's environment (PlatformIO fetches its platforms
# from its own registry, which these machines cannot reach): it is named
# as a pre: script by the example platformio.ini, calls the converter with
# the documented arguments, makes the header in include/, leaves it as it
# is when nothing changed, and fails the build when the converter fails.
# Usage: platformio_script_test.sh VARNELLE_CONVERT WORK_DIR
set -uo pipefail
source "$(dirname "$0")/common.sh"
convert_program=$(realpath "$1")
work=$(realpath -m "$2")
example="$examples/platformio_script"

rm -rf "$work" && mkdir -p "$work/bin"
# The converter on the PATH records its arguments, one a line, and runs.
cat >"$work/bin/varnelle-convert" <<RECORDER
#!/bin/sh
printf '%s\n' "\$@" >"$work/arguments.txt"
exec "$convert_program" "\$@"
RECORDER
chmod +x "$work/bin/varnelle-convert"
export PATH="$work/bin:$PATH"

project="$work/project"
mkdir -p "$project/include" "$project/data"
cp "$example/platformio.ini" "$example/varnelle_bundle.py" "$project/"
cp "$examples/page/index.html" "$project/data/"
run_script() { (cd "$project" && python3 "$here/platformio_env.py" varnelle_bundle.py "$project"); }

python3 - "$project/platformio.ini" <<'PYTHON' && pass "platformio.ini names the script as a pre: script" ||
import configparser, sys
config = configparser.ConfigParser()
config.read(sys.argv[1])
sys.exit(0 if "pre:varnelle_bundle.py" in config["env:esp32dev"]["extra_scripts"].split() else 1)
PYTHON
  fail "platformio.ini does not name pre:varnelle_bundle.py"

if run_script; then
  expect=$(printf '%s\n' --bundle "$project/data" --output "$project/include/web_bundle.h")
  [ "$(cat "$work/arguments.txt")" == "$expect" ] && pass "the script calls the converter with the documented arguments" ||
    fail "the script called: $(cat "$work/arguments.txt")"
  "$convert_program" --bundle "$project/data" --output "$work/direct.h"
  cmp -s "$work/direct.h" "$project/include/web_bundle.h" && pass "the script makes the header in include/" ||
    fail "include/web_bundle.h is not the folder's bundle"
else
  fail "the script fails"
fi

header_time=$(modified "$project/include/web_bundle.h")
run_script && [ "$(modified "$project/include/web_bundle.h")" == "$header_time" ] &&
  pass "a second run leaves the header as it is" || fail "a second run rewrote the header"

rm -r "$project/data"
run_script 2>/dev/null && fail "the script succeeds without a data folder" ||
  pass "the script fails the build when the converter fails"
finish
