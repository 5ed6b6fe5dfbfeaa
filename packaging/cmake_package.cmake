# The CMake package of the converter: find_package(Varnelle) gives the
# imported program Varnelle::convert and the functions that add it as a
# build step (cmake/VarnelleConfig.cmake.in). Its files name nothing of this
# machine, so they sit with the other architecture-independent files.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_folder ${CMAKE_INSTALL_DATADIR}/varnelle/cmake)
set(VARNELLE_CONVERT_FILE_NAME varnelle-convert${CMAKE_EXECUTABLE_SUFFIX})
configure_package_config_file(cmake/VarnelleConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/VarnelleConfig.cmake
  INSTALL_DESTINATION ${package_folder}
  PATH_VARS CMAKE_INSTALL_BINDIR)
# ARCH_INDEPENDENT: a project that builds for a board (32-bit pointers, as
# an ESP-IDF project) still runs this computer's converter.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VarnelleConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion
  ARCH_INDEPENDENT)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/VarnelleConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/VarnelleConfigVersion.cmake
  DESTINATION ${package_folder})
