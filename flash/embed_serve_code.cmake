# Writes a C++ header that defines NAME as the bytes of INPUT and a NUL, so
# that a file of code can be written out by the program as it is.
# cmake -DINPUT=file -DOUTPUT=file.h -DNAME=kName -P embed_serve_code.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
  "// Made at build time from ${INPUT}.\n"
  "#pragma once\n"
  "namespace varnelle::flash {\n"
  "inline constexpr char ${NAME}[] = {\n${bytes}0};\n"
  "}  // namespace varnelle::flash\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
