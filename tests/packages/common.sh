# Shared by the package checks: where the packages are, the version they
# carry, and how a check reports. Source it.

# The tools' messages in English and plain byte order, as the checks read
# them, whatever locale the caller runs in (the Wine set-up sets Japanese).
export LC_ALL=C

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages="$root/build/packages"
expected="$root/tests/packages"
fixtures="$root/tests/e2e/fixtures"
# The version is written once, in the top CMakeLists.txt.
version=$(sed -n 's/^project(Varnelle VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

pass() { echo "ok: $*"; }

# Compares two texts given as strings; shows the difference on failure.
expect_same() {
  local what=$1 want=$2 got=$3
  if [ "$want" == "$got" ]; then
    pass "$what"
  else
    fail "$what"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") >&2 || true
  fi
}

expect_same_file() {
  local what=$1 want=$2 got=$3
  if cmp -s "$want" "$got"; then pass "$what"; else fail "$what: $got differs from $want"; fi
}

# Ends the script with the number of failed checks as its status.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures package check(s) failed" >&2
    exit 1
  fi
}

# Every relative link of the Markdown-style texts given leads to a file of
# the unpacked package: [text](target) beside the text, and a picture line
# of a Notepad text, (screenshots\name), in the screenshots folder.
expect_links_lead_to_files() {
  local text target before=$failures
  for text in "$@"; do
    while read -r target; do
      [ -e "$(dirname "$text")/${target//\\//}" ] ||
        fail "$(basename "$text") links to $target, which the package does not hold"
    done < <(grep -o -e '\](\([^)]*\))' -e '(screenshots\\[^)]*)' "$text" |
      sed -e 's/^\]//' -e 's/^(//' -e 's/)$//' -e 's/#.*//' | grep -v -e '^[a-z]*:' -e '^$')
  done
  [ "$failures" -eq "$before" ] && pass "every link of the package's documents leads to a file in it"
}
