# The desktop game as a Debian package (CPack): the game in /usr/games, its
# content in /usr/share/games/rookery, a menu entry, icons drawn from the knight
# model, AppStream metainfo, the manual page rookery(6) and the docs Debian asks
# for. Build with the `package` presets (see the README).
include(GNUInstallDirs)
set(ROOKERY_PACKAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(staged ${CMAKE_CURRENT_BINARY_DIR}/package)
set(ROOKERY_PACKAGE_CONTACT "Rookery developers <rookery@users.noreply.github.com>")
file(MAKE_DIRECTORY ${staged})

install(TARGETS rookery RUNTIME DESTINATION games)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${ROOKERY_INSTALLED_CONTENT_SUBDIR})
install(FILES ${ROOKERY_PACKAGE_DIR}/rookery.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${ROOKERY_PACKAGE_DIR}/rookery.metainfo.xml ${staged}/rookery.metainfo.xml @ONLY)
install(FILES ${staged}/rookery.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ROOKERY_PACKAGE_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rookery)

# Debian wants the manual page and the changelog compressed, without a timestamp.
set(ROOKERY_INSTALLED_CONTENT ${CMAKE_INSTALL_PREFIX}/${ROOKERY_INSTALLED_CONTENT_SUBDIR})
configure_file(${ROOKERY_PACKAGE_DIR}/rookery.6 ${staged}/rookery.6 @ONLY)
configure_file(${ROOKERY_PACKAGE_DIR}/changelog ${staged}/changelog @ONLY)
set(compressed "")
foreach(name rookery.6 changelog)
  add_custom_command(OUTPUT ${staged}/${name}.gz
    COMMAND gzip -9nkf ${staged}/${name}
    DEPENDS ${staged}/${name})
  list(APPEND compressed ${staged}/${name}.gz)
endforeach()
install(FILES ${staged}/rookery.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rookery)

# The icon in the sizes desktops look for, drawn offscreen when rookery_icon exists.
set(icons "")
if(TARGET rookery_icon)
  foreach(size 16 24 32 48 64 128 256 512)
    set(icon ${staged}/icons/${size}x${size}/rookery.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}x${size}
      COMMAND rookery_icon ${icon} ${size} ${PROJECT_SOURCE_DIR}/content
      DEPENDS rookery_icon)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
add_custom_target(rookery_package_files ALL DEPENDS ${compressed} ${icons})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rookery)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ROOKERY_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding puzzle game with a knight on a little 3D board")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A knight stands on a small board seen from above. Push him up, down,"
  "left or right and he slides until something stops him: beat every"
  "enemy and rescue the princess across 120 levels, with swords, levers,"
  "doors, barrels, portals and guards on patrol.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
