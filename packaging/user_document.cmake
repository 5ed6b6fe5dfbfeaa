# Writes one of the users' documents as a package carries it. Each relative
# link that leads to another of the documents is pointed at that document's
# name in the package, and a link into docs/screenshots/ at the package's
# screenshots folder. For the Windows zip (NOTEPAD=ON) the text is then made
# the way Notepad reads it right on every Windows version (UTF-8 with a
# byte-order mark, CR LF line ends), and a picture becomes a line naming
# its file, as Notepad shows none.
#
#   cmake -DSOURCE=in.md -DTARGET=out.txt -DROOT=repository
#         -DNAMES=path=name,path=name -DNOTEPAD=ON|OFF -DPICTURE=word
#         -P user_document.cmake

file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")

get_filename_component(folder "${SOURCE}" DIRECTORY)
string(REPLACE "," ";" names "${NAMES}")
# A list element holding a bracket would not split, so the links are marked
# by a word of their own first.
string(REPLACE "](" "<link>" marked "${text}")
string(REGEX MATCHALL "<link>[^)# ]+" links "${marked}")
list(REMOVE_DUPLICATES links)
foreach(link IN LISTS links)
  string(SUBSTRING "${link}" 6 -1 target)
  if(target MATCHES "^[a-z]+:")
    continue()
  endif()
  get_filename_component(absolute "${folder}/${target}" ABSOLUTE)
  file(RELATIVE_PATH in_repository "${ROOT}" "${absolute}")
  set(renamed)
  foreach(pair IN LISTS names)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 path)
    if(path STREQUAL in_repository)
      list(GET pair 1 renamed)
    endif()
  endforeach()
  if(in_repository MATCHES "^docs/(screenshots/.*)$")
    set(renamed "${CMAKE_MATCH_1}")
  endif()
  if(NOT renamed)
    message(FATAL_ERROR "${SOURCE}: the link to ${target} leads to no document of the package")
  endif()
  string(REPLACE "](${target}" "](${renamed}" text "${text}")
endforeach()

if(NOTEPAD)
  string(REGEX REPLACE "!\\[([^]]*)\\]\\(screenshots/([^)]*)\\)" "[${PICTURE}: \\1 (screenshots\\\\\\2)]"
         text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 byte_order_mark)
  file(WRITE "${TARGET}" "${byte_order_mark}${text}")
else()
  file(WRITE "${TARGET}" "${text}")
endif()
