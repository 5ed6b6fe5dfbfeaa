# Wine environment for one run: a throwaway prefix under build/, the Japanese
# locale (ANSI code page 932), a virtual X display and one persistent
# wineserver. Source it, then call wine_env_start; wine_env_stop ends it all.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
wine_dir=/usr/lib/wine

export WINELOADER=$wine_dir/wine64
export WINESERVER=$wine_dir/wineserver
export WINEPREFIX=${VARNELLE_WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

xvfb_pid=
wineserver_pid=

# Starts Xvfb on a free display number unless keep_display is set and a
# display is already there.
wine_env_start_display() {
  if [ -n "${keep_display:-}" ] && [ -n "${DISPLAY:-}" ]; then return; fi
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

# With "keep", an existing prefix is reused so settings survive between runs.
wine_env_start() {
  wine_env_start_display
  [ "${1:-}" = keep ] || rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # Daemonizes, but holds the caller's pipes open unless they are redirected.
  "$WINESERVER" -p >/dev/null 2>&1 </dev/null &
  wineserver_pid=$!
  "$WINELOADER" wineboot -i >/dev/null 2>&1
  # Wine links the user's Documents, Desktop and the like to the Unix home
  # folder; the tests save files there as a user would, so they get folders
  # of their own inside the prefix instead.
  local folder
  for folder in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
    if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
  done
  # A crash prints a backtrace and ends the process instead of waiting
  # for a click on the crash dialog.
  "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # The form's typeface, fixed-pitch Japanese Gothic, drawn with its closest
  # installed kin so that dialog units and text widths come out as on Windows.
  "$WINELOADER" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /t REG_SZ /d 'Noto Sans Mono CJK JP' /f >/dev/null 2>&1
  # The in-process GUI tests start and close the program's main window once
  # a test. The virtual display has no window manager, and Wine waits about
  # 2 s for one to acknowledge each managed top-level window it takes down.
  # Handing that test program's windows to X unmanaged skips the wait; what
  # the program asks of Windows is the same. Varnelle.exe itself, driven by
  # the end-to-end tests, stays managed.
  "$WINELOADER" reg add 'HKCU\Software\Wine\AppDefaults\gui_tests.exe\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  echo "wine: prefix $WINEPREFIX, display $DISPLAY"
}

wine_env_stop() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  [ -n "$wineserver_pid" ] && wait "$wineserver_pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  xvfb_pid=
  wineserver_pid=
}
