# The Windows zip: Varnelle.exe and varnelle-convert.exe side by side, with
# the users' documents as texts that Notepad opens right, and the
# screenshots the texts refer to. Everything goes into one component, left
# out of a plain install, so that the zip holds exactly these files.

set(zip_component windows_zip)

include(user_documents.cmake)
add_user_documents(1 ON ${CMAKE_CURRENT_BINARY_DIR}/texts notepad_texts)
add_custom_target(notepad_texts ALL DEPENDS ${notepad_texts})

install(TARGETS Varnelle varnelle-convert RUNTIME DESTINATION .
        COMPONENT ${zip_component} EXCLUDE_FROM_ALL)
install(FILES ${notepad_texts} DESTINATION . COMPONENT ${zip_component} EXCLUDE_FROM_ALL)
install(FILES ${user_screenshots} DESTINATION screenshots COMPONENT ${zip_component} EXCLUDE_FROM_ALL)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(windows_kind win64)
else()
  set(windows_kind win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Varnelle-${PROJECT_VERSION}-${windows_kind})
# Build folder, project, component, folder in the package: only the zip's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Varnelle;${zip_component};/")
