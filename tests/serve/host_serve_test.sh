#!/usr/bin/env bash
# Proves the bundle's serving code from the host: the test site is bundled,
# compiled with the host compiler into a small server on 127.0.0.1, and
# loaded by headless Chromium and curl, with requests a browser never sends
# (overlong, stalled, binary) each followed by one that must still be served.
# Usage: host_serve_test.sh VARNELLE_CONVERT CXX WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convert_program=$(realpath "$1")
cxx=$2
work=$(realpath -m "$3")
source "$here/web_checks.sh"

# The test site and a large file: an answer long enough that a reset at the
# close would cut it short.
rm -rf "$work" && mkdir -p "$work"
site=$work/site
cp -r "$here/site" "$site"
head -c 300000 /dev/urandom >"$site/data/large.bin"
"$convert_program" --bundle "$site" --name site --output "$work/site_bundle.h"
"$cxx" -std=gnu++11 -O1 -Wall -Wextra -Werror -I"$work" -I"$here" "$here/host_server.cpp" -o "$work/host_server"

# The server ends when the pipe to its standard input closes.
mkfifo "$work/keep"
"$work/host_server" "$work/port" <"$work/keep" &
server=$!
exec 7>"$work/keep"
trap 'exec 7>&-; wait $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
base_url=http://127.0.0.1:$(cat "$work/port")
failed=0

# The status line and headers a request gets, and its body's size.
status_of() { curl -s -o /dev/null --max-time 10 -w '%{http_code}' "$@"; }
served_next() {
  [ "$(status_of "$base_url/")" = 200 ] && ok "$1, and the next request is served" || fail "$1: the next request is not served"
}
# Sends raw bytes on a fresh connection and keeps what comes back until the server closes.
raw_request() {
  exec 8<>"/dev/tcp/127.0.0.1/${base_url##*:}"
  printf "$1" >&8
  timeout 10 cat <&8 >"$work/raw" || true
  exec 8<&-
}

check_site_in_browser host
check_asset_bytes host

headers=$(curl -s -D - -o /dev/null "$base_url/shift_jis.html")
grep -qi '^Content-Type: text/html; charset=Shift_JIS' <<<"$headers" && ok "Shift_JIS page says so" ||
  fail "Shift_JIS page: $headers"
headers=$(curl -s -D - -o /dev/null "$base_url/js/app.mjs")
grep -qi '^Content-Type: text/javascript; charset=utf-8' <<<"$headers" && grep -qi '^Content-Encoding: gzip' <<<"$headers" &&
  ok "module is text/javascript, gzip'd" || fail "module headers: $headers"

get_length=$(curl -s -D - -o /dev/null "$base_url/index.html" | tr -d '\r' | sed -n 's/^Content-Length: //Ip')
raw_request 'HEAD /index.html HTTP/1.1\r\nHost: x\r\n\r\n'
head_length=$(tr -d '\r' <"$work/raw" | sed -n 's/^Content-Length: //Ip')
if head -c 15 "$work/raw" | grep -q '^HTTP/1.1 200' && [ "$head_length" = "$get_length" ] &&
  [ "$(tail -c 4 "$work/raw" | od -An -tx1 | tr -d ' \n')" = 0d0a0d0a ]; then
  served_next "HEAD: the GET's headers, no body"
else
  fail "HEAD: $(cat "$work/raw")"
fi

etag=$(curl -s -D - -o /dev/null "$base_url/" | tr -d '\r' | sed -n 's/^ETag: //Ip')
headers=$(curl -s -D - -o "$work/body" -H "If-None-Match: $etag" "$base_url/")
if grep -q '^HTTP/1.1 304' <<<"$headers" && grep -qi "^ETag: $etag" <<<"$headers" &&
  grep -qi '^Cache-Control: no-cache' <<<"$headers" && [ ! -s "$work/body" ]; then
  served_next "If-None-Match: 304 with the ETag and Cache-Control, no body"
else
  fail "304: $headers"
fi

[ "$(status_of "$base_url/missing.html")" = 404 ] && served_next "unknown path: 404" || fail "unknown path"
headers=$(curl -s -D - -o /dev/null -X DELETE "$base_url/")
grep -q '^HTTP/1.1 405' <<<"$headers" && grep -qi '^Allow: GET, HEAD' <<<"$headers" &&
  served_next "DELETE: 405 with Allow" || fail "405: $headers"

raw_request "GET /$(head -c 4000 /dev/zero | tr '\0' a) HTTP/1.1\r\n\r\n"
head -1 "$work/raw" | grep -q '^HTTP/1.1 414' && served_next "overlong request line: 414" || fail "overlong line"
raw_request "GET / HTTP/1.1\r\nIf-None-Match: \"$(head -c 4000 /dev/zero | tr '\0' a)\"\r\n\r\n"
head -1 "$work/raw" | grep -q '^HTTP/1.1 431' && served_next "overlong If-None-Match: 431" || fail "overlong header"
raw_request '\0\001\377\376GET\0/ HTTP/1.1\r\n\r\n'
head -1 "$work/raw" | grep -q '^HTTP/1.1 400' && served_next "binary bytes: 400" || fail "binary: $(head -c 100 "$work/raw")"

# What a request leaves after its head (a body, a second request, a chunked
# body) is read before the close, so that the close is no reset.
for rest in 'Content-Length: 5\r\n\r\nhello' '\r\nGET / HTTP/1.1\r\n\r\n' \
  'Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n'; do
  raw_request "GET /data/large.bin HTTP/1.1\r\n$rest"
  perl -0777 -pe 's/\A.*?\r\n\r\n//s' "$work/raw" >"$work/raw_body"
  if cmp -s "$work/raw_body" "$site/data/large.bin"; then
    served_next "a large answer to a request with more after its head ($rest) arrives whole"
  else
    fail "a request with more after its head ($rest): $(wc -c <"$work/raw_body") of 300000 bytes arrived"
  fi
done

started=$(date +%s%N)
raw_request 'GET / HT'
waited=$((($(date +%s%N) - started) / 1000000))
if [ ! -s "$work/raw" ] && [ $waited -ge 1500 ] && [ $waited -lt 5000 ]; then
  served_next "stalled client dropped after ${waited} ms without an answer"
else
  fail "stalled client: ${waited} ms, got $(head -c 100 "$work/raw")"
fi

exit $failed
