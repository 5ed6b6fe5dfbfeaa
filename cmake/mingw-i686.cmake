# Windows i686 build with mingw-w64: the 32-bit program that ships.
# It cannot run on these machines, so nothing of it is executed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
