# Building and running sketches for a classic Arduino board with Debian's
# avr-gcc, Arduino AVR core and simavr. Sourced by the board test and the
# what-fits benchmark.
#   avr_build_core DIR MCU VARIANT   compiles the core once into DIR/core.a
#   avr_build_sketch DIR SKETCH ELF [FLAG...]
#   avr_run ELF MCU                  prints what the sketch sent between its
#                                    markers, as the bytes themselves

AVR_CORE_SOURCES=/usr/share/arduino/hardware/arduino/avr
AVR_HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The core's own flags, and for C++ what Debian's avr-gcc 5.4 needs with the
# newer core: gnu++11 for its language, -fpermissive for the core's loose
# conversions, no thread-safe statics (no guard functions on the board).
avr_flags() {
  local dir=$1
  echo "-mmcu=$(cat "$dir/mcu") -DF_CPU=16000000L -DARDUINO=10813 -DARDUINO_ARCH_AVR -Os -ffunction-sections" \
    "-fdata-sections -I$dir/core -I$AVR_CORE_SOURCES/variants/$(cat "$dir/variant")"
}
avr_cxx_flags() {
  echo "$(avr_flags "$1") -std=gnu++11 -fpermissive -fno-exceptions -fno-threadsafe-statics" \
    "-DDECIMAL_DIG=__DECIMAL_DIG__"
}

# The core's sources into DIR, as avr-gcc 5.4 compiles them: this core sizes
# two buffers of WString.cpp with a static const that avr-gcc 5.4 does not
# take as a constant; 64 bytes hold any float it prints.
avr_copy_core() {
  cp -r "$AVR_CORE_SOURCES/cores/arduino" "$1"
  sed -i -e 's/char buf\[FLOAT_BUF_SIZE\]/char buf[64]/' -e 's/char buf\[DOUBLE_BUF_SIZE\]/char buf[64]/' \
    "$1/WString.cpp"
}

avr_build_core() {
  local dir=$1 mcu=$2 variant=$3
  rm -rf "$dir" && mkdir -p "$dir/obj"
  avr_copy_core "$dir/core"
  echo "$mcu" >"$dir/mcu"
  echo "$variant" >"$dir/variant"
  local source object pids=()
  for source in "$dir"/core/*.c "$dir"/core/*.cpp "$dir"/core/*.S; do
    object="$dir/obj/$(basename "$source").o"
    case "$source" in
      *.cpp) avr-g++ $(avr_cxx_flags "$dir") -c "$source" -o "$object" & ;;
      *.S) avr-gcc $(avr_flags "$dir") -x assembler-with-cpp -c "$source" -o "$object" & ;;
      *) avr-gcc $(avr_flags "$dir") -std=gnu11 -c "$source" -o "$object" & ;;
    esac
    pids+=($!)
    if [ ${#pids[@]} -ge 2 ]; then wait "${pids[0]}" || return 1; pids=("${pids[@]:1}"); fi
  done
  for pid in "${pids[@]}"; do wait "$pid" || return 1; done
  avr-ar rcs "$dir/core.a" "$dir"/obj/*.o
}

avr_build_sketch() {
  local dir=$1 sketch=$2 elf=$3
  shift 3
  # The String and char styles leave a page's "??" as it is, which GNU
  # dialects read as two question marks, as meant; no need to say so.
  avr-g++ $(avr_cxx_flags "$dir") -Wno-trigraphs -I"$AVR_HARNESS_DIR/sketches" "$@" -c "$sketch" -o "$elf.o" &&
    avr-gcc -mmcu="$(cat "$dir/mcu")" -Os -Wl,--gc-sections "$elf.o" "$dir/core.a" -lm -o "$elf"
}

# The sketch prints its bytes as hex between BEGIN and END lines, since
# simavr wraps each line it passes on in colour codes and shows its line
# feed as a dot.
avr_run() {
  local elf=$1 mcu=$2
  timeout "${AVR_RUN_TIMEOUT:-120}" simavr -m "$mcu" -f 16000000 "$elf" 2>&1 |
    sed -e 's/\x1b\[[0-9;]*m//g' | tr -d '\r.' |
    sed -n '/^BEGIN$/,/^END$/p' | sed -e '1d' -e '$d' | tr -d '\n' | perl -ne 'print pack("H*", $_)'
}

# A sketch as a maker writes it (an .ino) with the Arduino Ethernet library
# in LIBRARY (its src/) and the core's SPI library, which are compiled once
# into DIR/ethernet.a. A quick build: the .ino becomes a .cpp with Arduino.h
# first and no generated prototypes.
#   avr_build_ethernet_sketch DIR LIBRARY INO ELF [FLAG...]
AVR_SPI_LIBRARY=$AVR_CORE_SOURCES/libraries/SPI/src
avr_build_ethernet_sketch() {
  local dir=$1 library=$2 ino=$3 elf=$4
  shift 4
  local includes="-I$library/src -I$AVR_SPI_LIBRARY"
  if [ ! -f "$dir/ethernet.a" ]; then
    mkdir -p "$dir/ethernet"
    local source
    for source in "$library"/src/*.cpp "$library"/src/utility/*.cpp "$AVR_SPI_LIBRARY"/*.cpp; do
      avr-g++ $(avr_cxx_flags "$dir") $includes -c "$source" -o "$dir/ethernet/$(basename "$source").o" || return 1
    done
    avr-ar rcs "$dir/ethernet.a" "$dir"/ethernet/*.o
  fi
  { echo '#include <Arduino.h>'; echo "#line 1 \"$ino\""; cat "$ino"; } >"$elf.cpp"
  avr-g++ $(avr_cxx_flags "$dir") $includes "$@" -c "$elf.cpp" -o "$elf.o" &&
    avr-gcc -mmcu="$(cat "$dir/mcu")" -Os -Wl,--gc-sections "$elf.o" "$dir/ethernet.a" "$dir/core.a" -lm -o "$elf"
}
