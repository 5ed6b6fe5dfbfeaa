#!/usr/bin/env bash
# Sets up, builds and starts Varnelle under Wine with the Japanese locale.
# On a machine with a screen ($DISPLAY set) the window shows there; without
# one it runs on a virtual display, saves a screenshot and says where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" win64 >/dev/null

export VARNELLE_WINEPREFIX="$root/build/run-prefix"
had_display=${DISPLAY:-}
keep_display=1
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start keep

exe="$root/build/win64/app/Varnelle.exe"
if [ -n "$had_display" ]; then
  "$WINELOADER" "$exe"
  exit 0
fi

"$WINELOADER" "$exe" &
app=$!
shot="$root/build/screenshots/varnelle-run.png"
mkdir -p "$(dirname "$shot")"
sleep 4
import -window root -trim +repage "$shot"
echo "Varnelle ran on a virtual display; screenshot: $shot"
"$WINESERVER" -k >/dev/null 2>&1 || true
wait "$app" 2>/dev/null || true
