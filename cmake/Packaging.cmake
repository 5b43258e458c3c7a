# What `cmake --install` puts into the prefix besides the two programs, and
# the Debian package built from it (`cpack -G DEB` in the build tree).
include(GNUInstallDirs)

set(MINASERA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${MINASERA_PACKAGING_DIR}/minasera.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Debian wants manual pages compressed; -n keeps the time stamp out so the
# package is the same from one build to the next.
set(MINASERA_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/minasera-table.1.gz)
add_custom_command(
  OUTPUT ${MINASERA_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${MINASERA_PACKAGING_DIR}/minasera-table.1 > ${MINASERA_MAN_PAGE}
  DEPENDS ${MINASERA_PACKAGING_DIR}/minasera-table.1
  VERBATIM)
add_custom_target(minasera_man_page ALL DEPENDS ${MINASERA_MAN_PAGE})
install(FILES ${MINASERA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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

set(CPACK_PACKAGE_NAME minasera)
set(CPACK_PACKAGE_VENDOR "minasera")
set(CPACK_PACKAGE_CONTACT "minasera maintainers <minasera@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Sunrise and sunset tables (JST) for the airports and airfields of Japan")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "The time of sunrise and sunset, in Japan Standard Time to the minute, for\n"
       "every day of a year at any of the 186 airports, airfields and heliports of\n"
       "Japan: an annual table and an annual graph in a window, a printed A4 page,\n"
       "and minasera-table for scripts and spreadsheets.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the programs are linked against
# (dpkg-shlibdeps); the font is loaded by name at run time, which no linker
# sees: the window maps its font names to the IPA Gothic faces.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")

include(CPack)
