# A sketch running on a simulated board with a modelled Ethernet chip
# (ethernet_board), reached over 127.0.0.1. Sourced; the caller sets
# ethernet_board (the program) and work (a scratch folder).
#   board_start ELF MCU CHIP   runs it; sets base_url once a socket listens
#   board_stop                 ends it (closing its standard input)

board_pid=
board_stop() {
  if [ -n "$board_pid" ]; then
    exec 8>&-
    wait "$board_pid" || true
    board_pid=
  fi
}

board_start() {
  local elf=$1 mcu=$2 chip=$3
  board_stop
  rm -f "$work/port" "$work/keep"
  mkfifo "$work/keep"
  "$ethernet_board" "$elf" "$mcu" "$chip" "$work/port" <"$work/keep" >"$work/board.out" 2>"$work/board.log" &
  board_pid=$!
  exec 8>"$work/keep"
  for _ in $(seq 600); do [ -s "$work/port" ] && break; sleep 0.05; done
  base_url=http://127.0.0.1:$(cat "$work/port" 2>/dev/null)
  [ -s "$work/port" ]
}
