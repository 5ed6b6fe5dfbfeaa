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
# Starts the program, which loads the page the settings name.
start_program() {
  "$WINELOADER" "$exe" &
  program=$!
  frame=$(xdotool search --sync --onlyvisible --name '^(無題 - )?Varnelle' | head -n 1)
  sleep 2
}
stop_program() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  wait "$program" 2>/dev/null || true
}
# The screen's area of one window: shoot_window WINDOW FILE.
shoot_window() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" | tr '\n' ' ')
  eval "$geometry"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}
# The frame's own area, dialogs over it included.
shoot() {
  shoot_window "$frame" "$out/$1"
  echo "took $out/$1"
}
click() { xdotool mousemove --window "$frame" "$1" "$2" click 1; sleep 1; }

start_program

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
stop_program

# The context menu's pictures, from a second start with a page of about
# 3 KB (more than an Uno rebuilds in the String style) in a sketch's data
# folder beside a style sheet.
data_folder="$sketch_folder/dashboard/data"
mkdir -p "$data_folder/css"
perl -CS -e 'print qq(<!DOCTYPE html>\n<html lang="ja">\n<head><meta charset="utf-8"><title>\x{6e29}\x{5ea6}\x{8a08}</title></head>\n<body>\n);
  print qq(<p class="row">\x{30bb}\x{30f3}\x{30b5}\x{30fc} $_: <span id="t$_">--</span> &deg;C</p>\n) for 0 .. 44;
  print qq(</body>\n</html>\n)' >"$data_folder/index.html"
printf 'body { color: #333; }\n' >"$data_folder/css/site.css"
reg "$key\\file" /v html /t REG_SZ /d "$user_folder\\dashboard\\data\\index.html"

start_program
right_click_list() { xdotool mousemove --window "$frame" 300 300 click 3; sleep 1; }

click 580 101  # 変換
# Wide enough for the whole warning in the status bar.
eval "$(xdotool getwindowgeometry --shell "$frame" | tr '\n' ' ')"
normal_width=$WIDTH normal_height=$HEIGHT
xdotool windowsize "$frame" 1000 "$normal_height"
sleep 1
shoot context-menu-uno-warning.png
xdotool windowsize "$frame" "$normal_width" "$normal_height"
sleep 1
right_click_list
shoot context-menu.png
xdotool key p
sleep 2
shoot context-menu-progmem-copied.png

# The folder and save dialogs are the system's, drawn by Wine here: only
# the save dialog's name and type rows and its buttons look as on Windows,
# so that part alone is kept.
right_click_list
xdotool key f
xdotool search --sync --onlyvisible --name 'ヘッダーにまとめるフォルダー' >/dev/null
sleep 1
xdotool type --delay 30 "$user_folder\\dashboard\\data"
xdotool key Return
dialog=$(xdotool search --sync --onlyvisible --name 'ヘッダーの保存先' | head -n 1)
sleep 1
shoot_window "$dialog" "$out/whole-save-dialog.png"
convert "$out/whole-save-dialog.png" -gravity SouthWest -crop "${SAVE_ROWS:-545x92+105+4}" +repage \
  "$out/context-menu-save-header.png"
rm -f "$out/whole-save-dialog.png"
echo "took $out/context-menu-save-header.png"
xdotool key Return
sleep 3
shoot context-menu-bundle-written.png
stop_program
