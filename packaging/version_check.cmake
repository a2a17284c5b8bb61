# SPDX-License-Identifier: MIT
# Fails unless the manual pages and the metainfo's newest release carry the
# project's version (the programs and the package take it from CMake).
#   cmake -DVERSION=... -DSOURCE_DIR=... -P version_check.cmake
file(GLOB pages ${SOURCE_DIR}/docs/man/*.1)
foreach(page ${pages})
  file(STRINGS ${page} heading REGEX "^\\.TH ")
  if(NOT heading MATCHES "\"Pictrim ${VERSION}\"")
    message(SEND_ERROR "${page}: ${heading} does not name Pictrim ${VERSION}")
  endif()
endforeach()
file(GLOB metainfo ${SOURCE_DIR}/data/*.metainfo.xml)
file(STRINGS ${metainfo} releases REGEX "<release ")
list(GET releases 0 newest)
if(NOT newest MATCHES "version=\"${VERSION}\"")
  message(SEND_ERROR "${metainfo}: the newest release is not ${VERSION}: ${newest}")
endif()
