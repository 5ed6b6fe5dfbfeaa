#!/usr/bin/env bash
# Takes the documents' pictures anew from the real program under Wine, on a
# virtual display, with the example page in a folder a user would have
# (C:\Users\hanako\Documents\Arduino\...), never a path of the build or the
# tests. Run by hand after the form's look changes; check the pictures and
# commit them.
#   docs/screenshots/retake.sh [FOLDER]   (default: docs/screenshots)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/docs/screenshots}")
"$root/scripts/build.sh" win64 >/dev/null
exe="$root/build/win64/app/Varnelle.exe"

export VARNELLE_WINEPREFIX="$root/build/screenshot-prefix"
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start

user_folder='C:\Users\hanako\Documents\Arduino'
sketch_folder="$WINEPREFIX/drive_c/Users/hanako/Documents/Arduino"
mkdir -p "$sketch_folder/thermometer/data"
cp "$root/docs/examples/page/index.html" "$sketch_folder/thermometer/data/index.html"
: >"$sketch_folder/温度計.vrnl"
key='HKCU\Software\Varnelle for Zezoroza sketch\Varnelle'
reg() { "$WINELOADER" reg add "$@" /f >/dev/null 2>&1; }
reg "$key\\file" /v html /t REG_SZ /d "$user_folder\\thermometer\\data\\index.html"
reg "$key\\mode" /v convert /t REG_DWORD /d 0
reg "$key\\Recent File List" /v File1 /t REG_SZ /d "$user_folder\\温度計.vrnl"

mkdir -p "$out"
"$WINELOADER" "$exe" &
program=$!
frame=$(xdotool search --sync --onlyvisible --name '^(無題 - )?Varnelle' | head -n 1)
sleep 2
# The frame's own area of the screen, dialogs over it included.
shoot() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$frame" | tr '\n' ' ')
  eval "$geometry"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1"
  echo "took $out/$1"
}
click() { xdotool mousemove --window "$frame" "$1" "$2" click 1; sleep 1; }

shoot varnelle-utf8-page.png
click 580 101  # 変換
shoot varnelle-converted.png
xdotool key --window "$frame" alt+f
sleep 1
xdotool key --window "$frame" Down
sleep 1
shoot varnelle-file-menu.png
xdotool key --window "$frame" Escape Escape
sleep 1
xdotool key --window "$frame" alt+h
sleep 1
xdotool key --window "$frame" a
sleep 2
shoot varnelle-about.png
xdotool key Return
sleep 1
"$WINESERVER" -k >/dev/null 2>&1 || true
wait "$program" 2>/dev/null || true
