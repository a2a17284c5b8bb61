# SPDX-License-Identifier: MIT
# The program's code calls the platform layer only through its face,
# src/platform/*.h: it includes nothing under platform/core (the layer's
# inside), platform/qt or platform/headless (the backends), and no Qt header.
# pictrim-cut's own code (src/cutter) runs on the headless backend and drives
# it as the apps do: it may include the backend's controls, headless.h.
# Includes run down the house: only start-up (shell) and pictrim-cut's code
# above it include the shell; the subsystems below take their boxes and the
# program's shared state from base/.
#
#   cmake -DSOURCE_DIR=DIR -P face_check.cmake   checks the program's folders in DIR/src
#   cmake -DSELF_TEST=DIR -P face_check.cmake    writes a small tree into DIR and checks
#                                                that every fault in it is found
cmake_minimum_required(VERSION 3.25)

set(PROGRAM_FOLDERS shell base settings picture cutting resources cutter kiss page)

# Appends "FILE: HEADER" to `out` for each include in `root`'s program
# folders that reaches past the face.
function(find_faults root out)
  set(faults)
  foreach(folder IN LISTS PROGRAM_FOLDERS)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${root}/src/${folder}/*.h"
         "${root}/src/${folder}/*.cpp")
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS includes)
        if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
          continue()
        endif()
        set(header "${CMAKE_MATCH_1}")
        if(folder STREQUAL "cutter" AND header STREQUAL "platform/headless/headless.h")
          continue()
        endif()
        # The inside, a backend, or a face header reached by another path; or Qt;
        # or the shell, from a subsystem below it.
        if((header MATCHES "^shell/" AND NOT folder MATCHES "^(shell|cutter)$")
           OR (header MATCHES "(^|/)platform/" AND NOT header MATCHES "^platform/[^/]+\\.h$")
           OR header MATCHES "^Q[A-Za-z]*(/|$)")
          file(RELATIVE_PATH shown "${root}" "${source}")
          list(APPEND faults "${shown}: ${header}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST)
  file(REMOVE_RECURSE "${SELF_TEST}")
  file(WRITE "${SELF_TEST}/src/shell/bad.cpp"
       "#include \"platform/core/backend.h\"\n"
       "#include \"platform/kernel.h\"\n"
       "  #  include <platform/headless/headless.h>\n"
       "#include \"../platform/core/font.h\"\n"
       "#include <QWidget>\n")
  file(WRITE "${SELF_TEST}/src/cutter/bad.h" "#include \"platform/qt/native_window.h\"\n")
  file(WRITE "${SELF_TEST}/src/cutter/good.cpp" "#include \"platform/headless/headless.h\"\n")
  file(WRITE "${SELF_TEST}/src/picture/good.cpp"
       "#include <vector>\n#include \"platform/gdi.h\"\n#include \"picture/loader.h\"\n"
       "// #include \"platform/core/font.h\" in a comment is no include\n")
  file(WRITE "${SELF_TEST}/src/cutting/up.cpp" "#include \"shell/app.h\"\n#include \"base/message_box.h\"\n")
  file(WRITE "${SELF_TEST}/src/platform/core/inside.cpp" "#include \"platform/core/font.h\"\n")
  find_faults("${SELF_TEST}" found)
  list(SORT found)
  set(expected "src/cutter/bad.h: platform/qt/native_window.h" "src/cutting/up.cpp: shell/app.h"
               "src/shell/bad.cpp: ../platform/core/font.h" "src/shell/bad.cpp: QWidget"
               "src/shell/bad.cpp: platform/core/backend.h"
               "src/shell/bad.cpp: platform/headless/headless.h")
  list(SORT expected)
  if(NOT found STREQUAL expected)
    list(JOIN found "\n  " found)
    list(JOIN expected "\n  " expected)
    message(FATAL_ERROR "the check found\n  ${found}\ninstead of\n  ${expected}")
  endif()
  file(REMOVE_RECURSE "${SELF_TEST}")
  return()
endif()

find_faults("${SOURCE_DIR}" faults)
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "the program includes past the platform layer's face "
                      "(src/platform/*.h), or the shell from below it:\n  ${shown}")
endif()
