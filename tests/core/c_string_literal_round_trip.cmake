# Proves the C string literal rules: writes the literals, compiles the
# harness as C and as C++ in strict dialects (which read trigraphs) and GNU
# ones, runs it and compares what it prints with the texts, byte for byte.
# Takes GENERATOR, CXX, HARNESS and WORK_DIR.

include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run(${GENERATOR} ${WORK_DIR})

foreach(dialect "c;c99" "c;gnu11" "c++;c++11" "c++;gnu++17")
  list(GET dialect 0 language)
  list(GET dialect 1 standard)
  set(program ${WORK_DIR}/harness-${standard})
  run(${CXX} -x ${language} -std=${standard} -pedantic -Wall -Wextra -Werror -I${WORK_DIR} ${HARNESS} -o ${program})
  set(printed ${WORK_DIR}/printed-${standard}.bin)
  run(${program} OUTPUT_FILE ${printed})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/expected.bin ${printed}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the literals compiled as ${standard} print ${printed}, not ${WORK_DIR}/expected.bin")
  endif()
endforeach()
