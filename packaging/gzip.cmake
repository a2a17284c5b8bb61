# SPDX-License-Identifier: MIT
# pictrim_install_gzipped(SOURCE DESTINATION): installs SOURCE as SOURCE.gz,
# compressed at build time with gzip -9n (no name or time in the header, so
# the bytes do not depend on when it was built), as Debian wants manual
# pages, changelogs and documents. Without gzip the file is installed as it is.
find_program(GZIP_PROGRAM gzip)

function(pictrim_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  if(NOT GZIP_PROGRAM)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP_PROGRAM} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()
