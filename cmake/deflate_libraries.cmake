# deflate_libraries: libdeflate, zlib and zopfli, which make the gzip streams.
# Natively Debian's; for Windows the static libraries that scripts/setup.sh
# builds (the toolchain files look there), so that the programs need no
# DLL beside them and write the same bytes as the native ones.
if(TARGET deflate_libraries)
  return()
endif()
if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
find_library(LIBDEFLATE_LIBRARY deflate REQUIRED)
find_path(ZOPFLI_INCLUDE_DIR zopfli/zopfli.h REQUIRED)
find_library(ZOPFLI_LIBRARY zopfli REQUIRED)
add_library(deflate_libraries INTERFACE)
target_include_directories(deflate_libraries SYSTEM INTERFACE ${LIBDEFLATE_INCLUDE_DIR} ${ZOPFLI_INCLUDE_DIR})
target_link_libraries(deflate_libraries INTERFACE ${LIBDEFLATE_LIBRARY} ${ZOPFLI_LIBRARY} ZLIB::ZLIB)
