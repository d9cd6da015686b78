# The desktop game as a Debian package (CPack): the game in /usr/games, its
# content in /usr/share/games/rookery, a menu entry, icons drawn from the knight
# model, AppStream metainfo with screenshots drawn by the gallery, the manual
# page rookery(6) and the docs Debian asks for. Build with the `package` presets
# (see the README); frontends/desktop/package/tests/run.sh checks the result.
include(GNUInstallDirs)
set(ROOKERY_PACKAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(staged ${CMAKE_CURRENT_BINARY_DIR}/package)
set(ROOKERY_PACKAGE_CONTACT "Rookery developers <rookery@users.noreply.github.com>")
# The software centres know the game by this reverse-DNS id: the menu entry,
# the icons and the metainfo are named after it; the program and the package
# stay `rookery`.
set(ROOKERY_APP_ID io.github.rookery.rookery)
set(ROOKERY_HOMEPAGE https://rookery.github.io/)
file(MAKE_DIRECTORY ${staged})

install(TARGETS rookery RUNTIME DESTINATION games)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${ROOKERY_INSTALLED_CONTENT_SUBDIR})
# The desktop's own: the web game does not download it with the content.
install(FILES ${PROJECT_SOURCE_DIR}/frontends/desktop/gamecontrollerdb.txt
  DESTINATION ${ROOKERY_INSTALLED_CONTENT_SUBDIR})
install(FILES ${ROOKERY_PACKAGE_DIR}/${ROOKERY_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ROOKERY_PACKAGE_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rookery)

# The screenshots of the software centres: the gallery's landscape screens in
# English, 1920x1080, each "name|caption". They are packaged, and the homepage
# publishes the same files under screenshots/.
set(ROOKERY_SCREENSHOTS
  "level10-aim|Hold and drag: the arrow shows where the knight will stop"
  "level31-aim|A one-way portal carries the knight across the board"
  "level41-aim|A guard on patrol cannot be beaten: keep out of his way"
  "level120-aim|The last of 120 levels"
  "select-results|Level select, with the best result of every level won")
set(ROOKERY_SCREENSHOT_ENTRIES "")
set(screenshots "")
set(screenshot_names "")
foreach(entry IN LISTS ROOKERY_SCREENSHOTS)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 caption)
  set(type "")
  if(ROOKERY_SCREENSHOT_ENTRIES STREQUAL "")
    set(type " type=\"default\"")
  endif()
  string(APPEND ROOKERY_SCREENSHOT_ENTRIES
    "    <screenshot${type}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"1920\" height=\"1080\">"
    "${ROOKERY_HOMEPAGE}screenshots/${name}.png</image>\n"
    "    </screenshot>\n")
  list(APPEND screenshot_names ${name})
  list(APPEND screenshots ${staged}/screenshots/landscape-${name}.png)
endforeach()
string(STRIP "${ROOKERY_SCREENSHOT_ENTRIES}" ROOKERY_SCREENSHOT_ENTRIES)
set(ROOKERY_SCREENSHOT_ENTRIES "    ${ROOKERY_SCREENSHOT_ENTRIES}")
if(TARGET gallery)
  add_custom_command(OUTPUT ${screenshots}
    COMMAND gallery ${staged}/screenshots --content ${PROJECT_SOURCE_DIR}/content
      --shape landscape --language en --only ${screenshot_names}
    DEPENDS gallery)
  foreach(name IN LISTS screenshot_names)
    install(FILES ${staged}/screenshots/landscape-${name}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/rookery/screenshots RENAME ${name}.png)
  endforeach()
else()
  set(screenshots "")
endif()

configure_file(${ROOKERY_PACKAGE_DIR}/${ROOKERY_APP_ID}.metainfo.xml
  ${staged}/${ROOKERY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${staged}/${ROOKERY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the manual page and the changelog compressed, without a timestamp.
set(ROOKERY_INSTALLED_CONTENT ${CMAKE_INSTALL_PREFIX}/${ROOKERY_INSTALLED_CONTENT_SUBDIR})
configure_file(${ROOKERY_PACKAGE_DIR}/rookery.6 ${staged}/rookery.6 @ONLY)
# The changelog's date in Debian's form (RFC 5322), worked out from the release
# date: the weekday by Sakamoto's method.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched ${ROOKERY_RELEASE_DATE})
if(NOT matched)
  message(FATAL_ERROR "ROOKERY_RELEASE_DATE '${ROOKERY_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
set(year ${CMAKE_MATCH_1})
set(day_text ${CMAKE_MATCH_3})
string(REGEX REPLACE "^0" "" month ${CMAKE_MATCH_2})
string(REGEX REPLACE "^0" "" day ${day_text})
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR index "${month} - 1")
list(GET month_offsets ${index} offset)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${year} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekdays ${weekday} weekday_name)
list(GET months ${index} month_name)
set(ROOKERY_CHANGELOG_DATE "${weekday_name}, ${day_text} ${month_name} ${year} 12:00:00 +0000")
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

# The icon in the sizes desktops look for and as vector shapes, drawn when
# rookery_icon exists.
set(icons "")
if(TARGET rookery_icon)
  foreach(size 16 24 32 48 64 128 256 512)
    set(icon ${staged}/icons/${size}x${size}/${ROOKERY_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}x${size}
      COMMAND rookery_icon ${icon} ${size} ${PROJECT_SOURCE_DIR}/content
      DEPENDS rookery_icon)
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  set(icon ${staged}/icons/scalable/${ROOKERY_APP_ID}.svg)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/scalable
    COMMAND rookery_icon ${icon}
    DEPENDS rookery_icon)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
add_custom_target(rookery_package_files ALL DEPENDS ${compressed} ${icons} ${screenshots})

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
