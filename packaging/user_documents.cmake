# The users' documents that both packages carry: the source, its name in the
# Windows zip, its name in the Debian package's documentation folder, and
# the word that names a picture in the zip's text. Links between them are
# pointed at those names (user_document.cmake).
set(user_documents
  "docs/README-user.md|README.txt|README.md|picture"
  "docs/guide-ja.md|guide-ja.txt|guide-ja.md|画面"
  "docs/web-bundle.md|web-bundle.txt|web-bundle.md|picture"
  "CHANGELOG.md|CHANGELOG.txt|CHANGELOG.md|picture"
  "LICENSE|LICENSE.txt|copyright|picture"
  "packaging/third-party-notices.txt|THIRD-PARTY-NOTICES.txt|THIRD-PARTY-NOTICES.txt|picture")
# The pictures the documents show, in a screenshots folder beside them.
file(GLOB user_screenshots CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screenshots/*.png)

# Writes the documents into FOLDER under their names of column COLUMN
# (1 the zip, 2 the Debian package), as Notepad texts when NOTEPAD is ON,
# and sets OUT_FILES to them.
function(add_user_documents column notepad folder out_files)
  set(names)
  foreach(row IN LISTS user_documents)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 source)
    list(GET fields ${column} name)
    list(APPEND names "${source}=${name}")
  endforeach()
  list(JOIN names "," names)

  set(files)
  foreach(row IN LISTS user_documents)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 source)
    list(GET fields ${column} name)
    list(GET fields 3 picture)
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${source} -DTARGET=${folder}/${name}
              -DROOT=${PROJECT_SOURCE_DIR} -DNAMES=${names} -DNOTEPAD=${notepad} -DPICTURE=${picture}
              -P ${CMAKE_CURRENT_SOURCE_DIR}/user_document.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${CMAKE_CURRENT_SOURCE_DIR}/user_document.cmake
              ${CMAKE_CURRENT_SOURCE_DIR}/user_documents.cmake
      VERBATIM)
    list(APPEND files ${folder}/${name})
  endforeach()
  set(${out_files} ${files} PARENT_SCOPE)
endfunction()
