# The Debian package of the console converter: the program in /usr/bin, its
# manual page, and the users' documents with their pictures in
# /usr/share/doc/varnelle-convert/, the licence as the package's copyright
# file, and the CMake package in /usr/share/varnelle/cmake/. The same rules
# serve `cmake --install`.

set(man_page ${CMAKE_CURRENT_BINARY_DIR}/varnelle-convert.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/varnelle-convert.1.in ${man_page} @ONLY)
# Debian keeps manual pages gzipped, without a name or time in the header.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${man_page}.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${man_page}
  DEPENDS ${man_page}
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${man_page}.gz)
install(FILES ${man_page}.gz DESTINATION share/man/man1)
include(cmake_package.cmake)
include(user_documents.cmake)
add_user_documents(2 OFF ${CMAKE_CURRENT_BINARY_DIR}/documents documents)
add_custom_target(user_documents ALL DEPENDS ${documents})
install(FILES ${documents} DESTINATION share/doc/varnelle-convert)
install(FILES ${user_screenshots} DESTINATION share/doc/varnelle-convert/screenshots)

set(VARNELLE_PACKAGE_CONTACT "The Varnelle developers" CACHE STRING
    "Maintainer field of the Debian package: a name and <address>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_NAME varnelle-convert)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VARNELLE_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are read from the program's own imports.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# No double quotes or semicolons: CPack's generated configuration mangles them.
set(CPACK_PACKAGE_DESCRIPTION
    "varnelle-convert turns a web page source file (HTML, CSS or JavaScript) into
C code for an Arduino sketch that serves it: one statement a line that
rebuilds the page in RAM, in the String style (html +=) or the char style
(sprintf and strcat), or the page as one string in flash (--style progmem).
It also writes any file as a gzip array in flash (--gzip) and a whole web
folder as one header (--bundle), and reads statements back into the page
(--decode). It is the converter of the Varnelle desktop program as a command
for build scripts and make. The Japanese guide and the English README, with
sketches for the Uno, the Mega and the ESP32, are in
/usr/share/doc/varnelle-convert.")
