# Fails when an object of the AVX2 folder defines a weak symbol: code that
# the linker may pick for callers outside the folder.
string(REPLACE "|" ";" objects "${OBJECTS}")
foreach(object IN LISTS objects)
  execute_process(COMMAND ${NM} -C --defined-only ${object}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${object}")
  endif()
  string(REGEX MATCHALL "[^\n]* [WV] [^\n]*" shared "${symbols}")
  if(shared)
    string(REPLACE ";" "\n" shared "${shared}")
    message(FATAL_ERROR "${object} defines code that plain callers may be given:\n${shared}")
  endif()
endforeach()
list(LENGTH objects count)
message(STATUS "${count} AVX2 objects define no shared code")
