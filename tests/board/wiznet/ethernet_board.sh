# Runs a sketch on a simulated board with a modelled WIZnet chip. Sourced;
# the caller sets ethernet_board_program and work (a scratch folder).
#   ethernet_board_start ELF MCU CHIP   sets base_url and port; the board's
#                                       serial output goes to $work/serial.txt
#   ethernet_board_stop                 closes its standard input, waits
#   wait_for_serial TEXT                until the board has printed TEXT (any
#                                       bytes), at most 30 s

ethernet_board_pid=
ethernet_board_stop() {
  if [ -n "$ethernet_board_pid" ]; then
    exec 7>&-
    wait "$ethernet_board_pid" || echo "ethernet_board: $(tail -1 "$work/board.log")"
    ethernet_board_pid=
  fi
}

ethernet_board_start() {
  rm -f "$work/port" "$work/keep"
  mkfifo "$work/keep"
  "$ethernet_board_program" "$1" "$2" "$3" "$work/port" <"$work/keep" >"$work/serial.txt" 2>"$work/board.log" &
  ethernet_board_pid=$!
  exec 7>"$work/keep"
  for _ in $(seq 600); do [ -s "$work/port" ] && break; sleep 0.05; done
  port=$(head -1 "$work/port" 2>/dev/null || true)
  base_url=http://127.0.0.1:$port
  [ -n "$port" ]
}

wait_for_serial() {
  for _ in $(seq 600); do
    TEXT=$1 perl -0777 -ne 'exit(index($_, $ENV{TEXT}) < 0)' "$work/serial.txt" && return 0
    sleep 0.05
  done
  return 1
}
