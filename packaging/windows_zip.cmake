# The Windows zip: Varnelle.exe and varnelle-convert.exe side by side, with
# the Japanese guide, the README, the changelog and the licences as texts
# that Notepad opens right, and the screenshots the texts refer to.
# Everything goes into one component, left out of a plain install, so that
# the zip holds exactly these files.

set(zip_component windows_zip)
set(text_dir ${CMAKE_CURRENT_BINARY_DIR}/texts)

set(notepad_texts)
function(add_notepad_text source name picture)
  set(target ${text_dir}/${name})
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DTARGET=${target} -DPICTURE=${picture}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/notepad_text.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/notepad_text.cmake
    VERBATIM)
  set(notepad_texts ${notepad_texts} ${target} PARENT_SCOPE)
endfunction()

add_notepad_text(${PROJECT_SOURCE_DIR}/docs/guide-ja.md guide-ja.txt 画面)
add_notepad_text(${PROJECT_SOURCE_DIR}/README.md README.txt picture)
add_notepad_text(${PROJECT_SOURCE_DIR}/CHANGELOG.md CHANGELOG.txt picture)
add_notepad_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt picture)
add_notepad_text(${CMAKE_CURRENT_SOURCE_DIR}/third-party-notices.txt THIRD-PARTY-NOTICES.txt picture)
add_custom_target(notepad_texts ALL DEPENDS ${notepad_texts})

install(TARGETS Varnelle varnelle-convert RUNTIME DESTINATION .
        COMPONENT ${zip_component} EXCLUDE_FROM_ALL)
install(FILES ${notepad_texts} DESTINATION . COMPONENT ${zip_component} EXCLUDE_FROM_ALL)
# The pictures that the guide and the README show.
set(screenshots varnelle-converted.png varnelle-utf8-page.png varnelle-file-menu.png varnelle-about.png)
list(TRANSFORM screenshots PREPEND ${PROJECT_SOURCE_DIR}/docs/)
install(FILES ${screenshots} DESTINATION screenshots COMPONENT ${zip_component} EXCLUDE_FROM_ALL)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(windows_kind win64)
else()
  set(windows_kind win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Varnelle-${PROJECT_VERSION}-${windows_kind})
# Build folder, project, component, folder in the package: only the zip's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Varnelle;${zip_component};/")
