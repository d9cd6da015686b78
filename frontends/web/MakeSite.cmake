# Copies the page files into the site folder and writes sw.js with the digest
# of every file it keeps (each is cached under its digest) and of the build;
# then the compressed copies of every file beside it (precompress.mjs).
#   cmake -DSOURCE=dir -DSITE=dir -DFILES="a;b;..." -DNODE=node -P MakeSite.cmake
set(ROOKERY_GAME_FILES rookery.js rookery.wasm rookery.data rookery-more.data solver.js solver.wasm)
set(DIGESTS "")
set(FILE_DIGESTS "")
foreach(name IN LISTS FILES ROOKERY_GAME_FILES)
  if(name STREQUAL "sw.js")
    continue()
  endif()
  if(EXISTS ${SOURCE}/${name})
    set(path ${SOURCE}/${name})
    file(COPY ${path} DESTINATION ${SITE})
  else()
    set(path ${SITE}/${name})
  endif()
  file(SHA256 ${path} digest)
  string(SUBSTRING ${digest} 0 16 digest)
  string(APPEND DIGESTS ${digest})
  list(APPEND FILE_DIGESTS "\n  \"${name}\": \"${digest}\"")
endforeach()
string(SHA256 BUILD ${DIGESTS})
string(SUBSTRING ${BUILD} 0 16 ROOKERY_BUILD)
list(JOIN FILE_DIGESTS "," ROOKERY_FILE_DIGESTS)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)

set(SITE_FILES ${FILES} ${ROOKERY_GAME_FILES})
execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/precompress.mjs ${SITE} ${SITE_FILES}
                COMMAND_ERROR_IS_FATAL ANY)
