# What `cmake --install` puts into the prefix besides the two programs, and
# the Debian package built from it (`cpack -G DEB` in the build tree).
include(GNUInstallDirs)

set(MINASERA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${MINASERA_PACKAGING_DIR}/minasera.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Who answers for minasera: the package's Maintainer field, the changelog's
# sign-off and the copyright file's contact all come from here.
set(MINASERA_MAINTAINER "Minasera Maintainers <maintainers@minasera.example.org>"
    CACHE STRING "Name and mail address of the package maintainer")

# Debian wants manual pages and the changelog compressed; -n keeps the time
# stamp out so the package is the same from one build to the next. The
# window's page, the changelog and the copyright file are configured first,
# for the version and the maintainer.
set(MINASERA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(MINASERA_COMPRESSED)
function(minasera_gzip input name)
  add_custom_command(
    OUTPUT ${MINASERA_PACKAGING_OUT}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MINASERA_PACKAGING_OUT}
    COMMAND gzip -9 -n -c ${input} > ${MINASERA_PACKAGING_OUT}/${name}.gz
    DEPENDS ${input}
    VERBATIM)
  set(MINASERA_COMPRESSED ${MINASERA_COMPRESSED} ${MINASERA_PACKAGING_OUT}/${name}.gz
      PARENT_SCOPE)
endfunction()
function(minasera_gzip_configured source name)
  configure_file(${MINASERA_PACKAGING_DIR}/${source} ${MINASERA_PACKAGING_OUT}/${name} @ONLY)
  minasera_gzip(${MINASERA_PACKAGING_OUT}/${name} ${name})
  set(MINASERA_COMPRESSED ${MINASERA_COMPRESSED} PARENT_SCOPE)
endfunction()

minasera_gzip_configured(minasera-table.1 minasera-table.1)
if(TARGET minasera)
  minasera_gzip_configured(minasera.1 minasera.1)
endif()
# A new version needs a new changelog entry on top: the package stage of
# scripts/stages.sh checks that the first entry names the package's version.
minasera_gzip_configured(changelog.in changelog.Debian)
configure_file(${MINASERA_PACKAGING_DIR}/copyright.in ${MINASERA_PACKAGING_OUT}/copyright @ONLY)
add_custom_target(minasera_packaging_files ALL DEPENDS ${MINASERA_COMPRESSED})

install(FILES ${MINASERA_PACKAGING_OUT}/minasera-table.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET minasera)
  install(FILES ${MINASERA_PACKAGING_OUT}/minasera.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${MINASERA_PACKAGING_OUT}/copyright ${MINASERA_PACKAGING_OUT}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The window's icon, in the freedesktop icon theme layout. The drawings come
# with the window; a tree without them still builds and installs.
set(MINASERA_ICON_DIR ${PROJECT_SOURCE_DIR}/app/icons)
if(EXISTS ${MINASERA_ICON_DIR}/minasera.svg)
  install(FILES ${MINASERA_ICON_DIR}/minasera.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
if(EXISTS ${MINASERA_ICON_DIR}/minasera-48.png)
  install(FILES ${MINASERA_ICON_DIR}/minasera-48.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
          RENAME minasera.png)
endif()

# The browser page, built apart with emscripten (scripts/web.sh writes it to
# build-web/site): installed in share/minasera/web when its folder is named
# here. A named folder without the page fails, at configure and at install.
set(MINASERA_WEB_SITE "" CACHE PATH
    "The built browser page (build-web/site of scripts/web.sh); empty installs none")
if(MINASERA_WEB_SITE)
  if(NOT EXISTS ${MINASERA_WEB_SITE}/index.html OR NOT EXISTS ${MINASERA_WEB_SITE}/js/minasera.js)
    message(FATAL_ERROR "MINASERA_WEB_SITE=${MINASERA_WEB_SITE} holds no built page: "
                        "run bash scripts/web.sh first")
  endif()
  install(CODE "if(NOT EXISTS \"${MINASERA_WEB_SITE}/js/minasera.js\")
    message(FATAL_ERROR \"the browser page is gone from ${MINASERA_WEB_SITE}: run bash scripts/web.sh\")
  endif()")
  install(DIRECTORY ${MINASERA_WEB_SITE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/minasera/web)
endif()

set(CPACK_PACKAGE_NAME minasera)
set(CPACK_PACKAGE_VENDOR "minasera")
set(CPACK_PACKAGE_CONTACT "${MINASERA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MINASERA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Sunrise and sunset tables (JST) for the airports and airfields of Japan")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "The time of sunrise and sunset, in Japan Standard Time to the minute, for\n"
       "every day of a year at any of the 186 airports, airfields and heliports of\n"
       "Japan: an annual table and an annual graph in a window, a printed A4 page,\n"
       "minasera-table for scripts and spreadsheets, and the same in a web page\n"
       "that any browser opens offline (/usr/share/minasera/web/index.html).")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(WARNING "the package installs under /usr, but the programs are built for "
                  "${CMAKE_INSTALL_PREFIX}: the tool's fallback path to its page maker will not match")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# Debian revision 1 of the upstream version: the package carries
# changelog.Debian.gz, the name Debian gives a non-native package's log.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the programs are linked against
# (dpkg-shlibdeps); the font and the tz database are read by name at run
# time, which no linker sees: the window maps its font names to the IPA
# Gothic faces, and minasera-table --zone reads /usr/share/zoneinfo. ERFA's
# runtime (liberfa1), which --ephemeris precise computes with, is named
# too, so that the dependency holds even where shlibdeps is turned off.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, tzdata, liberfa1")

include(CPack)
