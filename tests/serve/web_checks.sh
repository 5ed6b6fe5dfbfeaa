# What the host and the board proofs both check of a served site. Sourced;
# the caller sets base_url (http://127.0.0.1:PORT), site (the folder
# bundled) and work (a scratch folder), and counts failed.
#   check_site_in_browser      headless Chromium loads the site; its own
#                              script writes what it found into #results
#   check_asset_bytes          every file as curl receives it

ok() { echo "ok: $1"; }
fail() { echo "FAILED: $1"; failed=1; }

# A site path as a browser sends it: every byte but a few percent-escaped.
url_path() {
  printf '%s' "$1" | perl -pe 's/([^A-Za-z0-9\/._~-])/sprintf("%%%02X", ord($1))/ge'
}

# The page's DOM once its scripts have run (virtual time: the budget in ms
# does not run out while fetches are open), into $work/dom.html.
load_in_chromium() {
  local url=$1 budget=$2 profile
  profile=$(mktemp -d "$work/chromium.XXXXXX")
  timeout 180 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --user-data-dir="$profile" \
    --virtual-time-budget="$budget" --dump-dom "$url" >"$work/dom.html" 2>"$work/chromium.log" || true
  rm -rf "$profile"
}

# The text of the element with the id in $work/dom.html.
dom_text() {
  perl -0ne "print \$1 if /<pre id=\"$1\">(.*?)<\\/pre>/s" "$work/dom.html"
}

check_site_in_browser() {
  local label=$1 budget=${2:-10000}
  load_in_chromium "$base_url/" "$budget"
  local expected found
  expected=$'module: ok\nbig script: ok\nstyle: ok\nsvg image: ok\npng image: ok\njson: ok\njapanese: ok\nshift_jis page: ok'
  found=$(dom_text results)
  if [ "$found" = "$expected" ]; then
    ok "$label: Chromium ran the module, applied the style, decoded both images, parsed the JSON, read the Japanese and Shift_JIS text"
  else
    fail "$label: Chromium found: ${found:-nothing} (page in $work/dom.html)"
  fi
}

check_asset_bytes() {
  local label=$1 file path bad=0
  while IFS= read -r -d '' file; do
    path=${file#"$site"}
    if ! curl -sf --compressed --max-time 60 "$base_url$(url_path "$path")" -o "$work/got" || ! cmp -s "$file" "$work/got"; then
      fail "$label: $path differs as received"
      bad=1
    fi
  done < <(find "$site" -type f -print0)
  [ $bad -ne 0 ] || ok "$label: every file arrives byte for byte (curl --compressed)"
}
