# Building a sketch as the Arduino IDE builds it, with the real Ethernet
# library: the flags of the core's platform.txt, the .ino made a .cpp with
# Arduino.h first and a prototype for each function, the core in an
# archive, the SPI and Ethernet libraries' objects linked as they are.
# Sourced after avr_toolchain.sh; the caller sets ETHERNET_LIBRARY (the
# library's folder).
#   ethernet_library_present       whether the library is there; if not,
#                                  says so on one line
#   ide_build_libraries DIR BOARD  compiles the core, SPI and Ethernet once
#                                  into DIR for BOARD (uno or mega)
#   ide_build_sketch DIR INO ELF [FLAG...]
#   ide_sizes ELF RAM              flash, static RAM, RAM left for the stack

# What Arduino IDE 1.8.19 passes as its version.
IDE_VERSION=10819

ethernet_library_present() {
  [ -f "$ETHERNET_LIBRARY/src/Ethernet.h" ] && return 0
  echo "skipped: no Arduino Ethernet library in $ETHERNET_LIBRARY (see README.md)"
  return 1
}

# platform.txt's compiler.*.flags with the IDE's default warning level (-w),
# its defines for the board, and the core's and libraries' folders. Debian's
# avr-gcc 5.4 also needs DECIMAL_DIG for the newer core.
ide_defines() {
  local dir=$1
  echo "-mmcu=$(cat "$dir/mcu") -DF_CPU=16000000L -DARDUINO=$IDE_VERSION -DARDUINO_$(cat "$dir/board_define")" \
    "-DARDUINO_ARCH_AVR -DDECIMAL_DIG=__DECIMAL_DIG__ -I$dir/core -I$AVR_CORE_SOURCES/variants/$(cat "$dir/variant")" \
    "-I$AVR_CORE_SOURCES/libraries/SPI/src -I$ETHERNET_LIBRARY/src"
}
ide_compile() {
  local dir=$1 source=$2 object=$3
  shift 3
  case "$source" in
    *.cpp) avr-g++ -c -g -Os -w -std=gnu++11 -fpermissive -fno-exceptions -ffunction-sections -fdata-sections \
      -fno-threadsafe-statics -Wno-error=narrowing -flto $(ide_defines "$dir") "$@" "$source" -o "$object" ;;
    *.S) avr-gcc -c -g -x assembler-with-cpp -flto $(ide_defines "$dir") "$source" -o "$object" ;;
    *) avr-gcc -c -g -Os -w -std=gnu11 -ffunction-sections -fdata-sections -flto -fno-fat-lto-objects \
      $(ide_defines "$dir") "$source" -o "$object" ;;
  esac
}

ide_build_libraries() {
  local dir=$1 board=$2
  rm -rf "$dir" && mkdir -p "$dir/core-obj" "$dir/library-obj"
  case "$board" in
    uno) echo atmega328p >"$dir/mcu"; echo standard >"$dir/variant"; echo AVR_UNO >"$dir/board_define" ;;
    mega) echo atmega2560 >"$dir/mcu"; echo mega >"$dir/variant"; echo AVR_MEGA2560 >"$dir/board_define" ;;
  esac
  avr_copy_core "$dir/core"
  local source pids=()
  for source in "$dir"/core/*.c "$dir"/core/*.cpp "$dir"/core/*.S \
    "$AVR_CORE_SOURCES"/libraries/SPI/src/*.cpp "$ETHERNET_LIBRARY"/src/*.cpp "$ETHERNET_LIBRARY"/src/utility/*.cpp; do
    case "$source" in
      "$dir"/core/*) ide_compile "$dir" "$source" "$dir/core-obj/$(basename "$source").o" & ;;
      *) ide_compile "$dir" "$source" "$dir/library-obj/$(basename "$source").o" & ;;
    esac
    pids+=($!)
    if [ ${#pids[@]} -ge 2 ]; then wait "${pids[0]}" || return 1; pids=("${pids[@]:1}"); fi
  done
  for pid in "${pids[@]}"; do wait "$pid" || return 1; done
  avr-gcc-ar rcs "$dir/core.a" "$dir"/core-obj/*.o
}

# The .ino as the IDE hands it to the compiler: Arduino.h first, then the
# sketch with a prototype of each of its functions before the first one,
# #line keeping the compiler's messages on the sketch's own lines.
ino_to_cpp() {
  local ino=$1
  perl -e '
    my ($path) = @ARGV;
    open my $f, "<", $path or die "$path: $!";
    my @lines = <$f>;
    my $definition = qr/^(?!(?:if|else|for|while|switch|return|struct|class|namespace|enum|typedef)\b)([A-Za-z_][\w:<>*& ]*[\s*&]+[A-Za-z_]\w*\s*\([^;{}]*\))\s*\{/;
    my ($first, @prototypes);
    for my $i (0 .. $#lines) {
      next unless $lines[$i] =~ $definition;
      $first //= $i;
      push @prototypes, "$1;\n";
    }
    print "#include <Arduino.h>\n#line 1 \"$path\"\n";
    for my $i (0 .. $#lines) {
      print "#line ", $i + 1, " \"$path\"\n", @prototypes, "#line ", $i + 1, " \"$path\"\n" if defined $first && $i == $first;
      print $lines[$i];
    }' "$ino"
}

ide_build_sketch() {
  local dir=$1 ino=$2 elf=$3
  shift 3
  ino_to_cpp "$ino" >"$elf.cpp"
  # The sketch's own folder is on the include path, as the IDE copies it whole.
  ide_compile "$dir" "$elf.cpp" "$elf.o" -I"$(dirname "$ino")" "$@" &&
    avr-gcc -w -Os -g -flto -fuse-linker-plugin -Wl,--gc-sections -mmcu="$(cat "$dir/mcu")" -o "$elf" \
      "$elf.o" "$dir"/library-obj/*.o "$dir/core.a" -lm
}

# Flash (.text + .data), static RAM (.data + .bss) and the RAM left for the
# stack and the heap, of an ELF, for the board's RAM size.
ide_sizes() {
  local elf=$1 ram=$2
  avr-size -A "$elf" | awk -v ram="$ram" '$1 == ".text" { t = $2 } $1 == ".data" { d = $2 } $1 == ".bss" { b = $2 }
    END { printf "%d %d %d\n", t + d, d + b, ram - d - b }'
}
