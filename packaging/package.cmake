# SPDX-License-Identifier: MIT
# The Debian package, made by CPack from what cmake --install installs
# (scripts/package.sh: cpack -G DEB). Its dependencies on shared libraries
# come from dpkg-shlibdeps; the ones no library link shows are named here.
set(PICTRIM_PACKAGE_MAINTAINER "The Pictrim developers <pictrim@example.org>"
    CACHE STRING "The Maintainer of the Debian package")

install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
pictrim_install_gzipped(${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictrim)
set(CPACK_PACKAGE_VENDOR "The Pictrim developers")
set(CPACK_PACKAGE_CONTACT "${PICTRIM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cutter of KiSS paper-doll cels out of one palette picture")
set(CPACK_PACKAGE_DESCRIPTION
    "A KiSS paper doll is a set of cels, small pictures that share one palette,
which a KiSS viewer lets the user drag around to dress the doll. Pictrim
saves the set builder from cutting every cel by hand: all the cels are
painted into one palette picture (at most 256 colours, 600 rows high), each
in a one-pixel frame, and a plain list names them.

Pictrim shows the picture, cuts every frame into a KiSS cel file, writes the
set's palette file with the background as its transparent colour, and marks
on screen what it cut. Lists dropped on its window are cut in a batch.

This package holds the desktop program (Qt 6), the command-line cutter
pictrim-cut for scripts, pictrim-script, which runs the window program
without a display from a script of user actions, pictrim-page, which
writes one self-contained web page that plays any KiSS set in a browser, and
pictrim-sheet, which lays any KiSS set out into framed sheets to edit and
cut again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_PROGRAM "${CMAKE_STRIP}")  # for strip.cmake
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The text of every device context is GNU Unifont, read at start-up; the
# window's Japanese texts want IPA Gothic and Qt's own Japanese buttons.
# libpng is loaded when the first PNG picture is read, and zlib when the
# first page is written (dlopen), so the package's scan of the programs'
# libraries does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "unifont, libpng16-16, zlib1g")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)

if(PICTRIM_TESTS)
  add_test(NAME package_versions_agree
           COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -P ${CMAKE_CURRENT_LIST_DIR}/version_check.cmake)
  # Every link of the README and BEHAVIOUR.md, in the source and installed.
  add_test(NAME document_links_lead_somewhere
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -P ${CMAKE_CURRENT_LIST_DIR}/links_check.cmake)
  add_test(NAME installed_document_links_lead_somewhere
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/links-install -DDOCDIR=${CMAKE_INSTALL_DOCDIR}
                   -P ${CMAKE_CURRENT_LIST_DIR}/links_check.cmake)
endif()
