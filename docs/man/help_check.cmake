# SPDX-License-Identifier: MIT
# Fails unless every long option that PROGRAM --help lists is described in
# the manual page PAGE (as roff writes it: \-\-name).
#   cmake -DPROGRAM=... -DPAGE=... -P help_check.cmake
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE help
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help gave ${status}: ${errors}")
endif()
string(REGEX MATCHALL "--[a-z][-a-z]*" options "${help}")
list(REMOVE_DUPLICATES options)
if(NOT options)
  message(FATAL_ERROR "${PROGRAM} --help lists no option:\n${help}")
endif()
file(READ ${PAGE} page)
set(missing)
foreach(option ${options})
  string(REPLACE "-" "\\-" written "${option}")
  string(FIND "${page}" "${written}" at)
  if(at EQUAL -1)
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${PAGE} does not describe ${missing}")
endif()
