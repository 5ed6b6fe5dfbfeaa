# Proves the generated code: converts the page in each style, compiles the
# lines into a sketch-like harness with the host compiler in the GNU C++
# dialects Arduino cores use, runs it and compares what it prints with the
# page, byte for byte.
# Takes GENERATOR, CXX, HARNESS, PAGE and WORK_DIR; with PAGE_MAKER instead
# of PAGE, that program writes the page and the text it must rebuild to.

include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(DEFINED PAGE_MAKER)
  set(PAGE ${WORK_DIR}/page.html)
  set(EXPECTED ${WORK_DIR}/expected.html)
  run(${PAGE_MAKER} ${PAGE} ${EXPECTED})
else()
  set(EXPECTED ${PAGE})
endif()
run(${GENERATOR} ${PAGE} ${WORK_DIR})

foreach(standard gnu++11 gnu++17 c++11)
  set(program ${WORK_DIR}/harness-${standard})
  # The strict dialect reads trigraphs, which only the progmem style avoids.
  if(standard STREQUAL "c++11")
    set(styles progmem)
    set(only -DONLY_PROGMEM)
  else()
    set(styles string char progmem)
    set(only -Wno-trigraphs)  # ignored in these dialects; the warning only says so
  endif()
  run(${CXX} -std=${standard} ${only} -Wall -Wextra -Werror -I${WORK_DIR} ${HARNESS} -o ${program})
  foreach(style ${styles})
    set(printed ${WORK_DIR}/${style}-${standard}.html)
    run(${program} ${style} OUTPUT_FILE ${printed})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${printed} RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "the ${style} style compiled as ${standard} prints ${printed}, not ${EXPECTED}")
    endif()
  endforeach()
endforeach()
