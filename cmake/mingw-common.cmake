set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_RC_COMPILER ${triple}-windres)
# The second holds libdeflate and zopfli, built from Debian's sources by
# scripts/setup.sh, as Debian ships no mingw-w64 build of them.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} /opt/varnelle-mingw/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Static run-time libraries: the programs start in a bare Wine prefix
# and on a user's machine without any mingw DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MC_COMPILER ${triple}-windmc)
