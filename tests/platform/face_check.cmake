# SPDX-License-Identifier: MIT
# The program's code calls the platform layer only through its face,
# src/platform/*.h: it includes nothing under platform/core (the layer's
# inside), platform/qt or platform/headless (the backends), and no Qt header.
# pictrim-cut's own code (src/cutter) runs on the headless backend and drives
# it as the apps do: it may include the backend's controls, headless.h.
# Includes run down the house: only start-up (shell) and pictrim-cut's code
# above it include the shell; the subsystems below take their boxes and the
# program's shared state from base/.
# And no includes run in a circle, anywhere under src: not among the files of
# one folder (a header and its source counted as one), nor among the
# subfolders of one folder (each subfolder, with all below it, counted as
# one: platform/core's task/, files/, gdi/, windows/, text/; src's own).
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

# The file an include names: beside the including file, or under src/.
# Empty for a header of the system or of a library.
function(resolve_include root source header out)
  get_filename_component(folder "${source}" DIRECTORY)
  set(found "")
  if(EXISTS "${folder}/${header}" AND NOT IS_DIRECTORY "${folder}/${header}")
    get_filename_component(found "${folder}/${header}" ABSOLUTE)
  elseif(EXISTS "${root}/src/${header}" AND NOT IS_DIRECTORY "${root}/src/${header}")
    get_filename_component(found "${root}/src/${header}" ABSOLUTE)
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The units of `units` that lie on a circle of the edges given as variables
# EDGES_<unit> (the units each one includes): what is left when every unit
# that includes none of the others left, or that none of them includes, has
# been taken away, again and again.
function(units_on_circles units out)
  set(left ${units})
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    set(kept)
    foreach(unit IN LISTS left)
      set(reaches FALSE)
      foreach(target IN LISTS EDGES_${unit})
        if(target IN_LIST left)
          set(reaches TRUE)
          break()
        endif()
      endforeach()
      set(reached FALSE)
      foreach(other IN LISTS left)
        if(unit IN_LIST EDGES_${other})
          set(reached TRUE)
          break()
        endif()
      endforeach()
      if(reaches AND reached)
        list(APPEND kept "${unit}")
      else()
        set(changed TRUE)
      endif()
    endforeach()
    set(left ${kept})
  endwhile()
  set(${out} "${left}" PARENT_SCOPE)
endfunction()

# The unit of `folder` that holds `path`: its stem for a file of the folder
# itself, "NAME/" for one below its subfolder NAME; empty outside the folder.
function(unit_in folder path out)
  set(unit "")
  string(FIND "${path}" "${folder}/" at)
  if(at EQUAL 0)
    file(RELATIVE_PATH inside "${folder}" "${path}")
    if(inside MATCHES "^([^/]+)/")
      set(unit "${CMAKE_MATCH_1}/")
    else()
      get_filename_component(unit "${inside}" NAME_WE)
    endif()
  endif()
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# Appends "FOLDER: include circle among UNIT, UNIT..." to `out` for every
# folder under `root`/src whose files (a header and its source as one unit,
# named by the file's stem) or whose subfolders (each with all below it, a
# unit named "NAME/") include each other in a circle.
function(find_circles root out)
  set(faults)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false "${root}/src/*.h" "${root}/src/*.cpp")
  set(folders)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    set(targets)
    foreach(line IN LISTS lines)
      if(line MATCHES "include[ \t]*\"([^\"]+)\"")
        resolve_include("${root}" "${source}" "${CMAKE_MATCH_1}" target)
        if(NOT target STREQUAL "")
          list(APPEND targets "${target}")
        endif()
      endif()
    endforeach()
    string(MD5 key "${source}")
    set(INCLUDES_${key} ${targets})
    get_filename_component(folder "${source}" DIRECTORY)
    while(NOT folder STREQUAL "${root}")
      list(APPEND folders "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  foreach(folder IN LISTS folders)
    # The files of the folder itself, by stem; its subfolders, by name.
    set(units)
    foreach(source IN LISTS sources)
      unit_in("${folder}" "${source}" unit)
      if(unit STREQUAL "")
        continue()
      endif()
      string(MD5 key "${source}")
      foreach(target IN LISTS INCLUDES_${key})
        unit_in("${folder}" "${target}" reached)
        # A file's own header, and a file's own subfolder, are no edge.
        if(NOT reached STREQUAL "" AND NOT reached STREQUAL unit)
          list(APPEND EDGES_${unit} "${reached}")
        endif()
      endforeach()
      list(APPEND units "${unit}")
    endforeach()
    list(REMOVE_DUPLICATES units)
    units_on_circles("${units}" circle)
    foreach(unit IN LISTS units)
      unset(EDGES_${unit})
    endforeach()
    if(NOT circle STREQUAL "")
      list(SORT circle)
      list(JOIN circle ", " shown)
      file(RELATIVE_PATH place "${root}" "${folder}")
      list(APPEND faults "${place}: include circle among ${shown}")
    endif()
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
  # Circles: a header and its source as one (a.cpp and b.cpp each include
  # the other's header), three files and one outside their circle, includes
  # beside the file, subfolders as one; a chain is none.
  foreach(empty IN ITEMS settings/a.h settings/b.h base/c1.h base/c2.h base/c3.h resources/y.h
                         resources/z.h page/m.h platform/core/one/s.h platform/core/two/q.h)
    file(WRITE "${SELF_TEST}/src/${empty}" "")
  endforeach()
  file(WRITE "${SELF_TEST}/src/settings/a.cpp" "#include \"settings/a.h\"\n#include \"settings/b.h\"\n")
  file(WRITE "${SELF_TEST}/src/settings/b.cpp" "#include \"settings/b.h\"\n#include \"settings/a.h\"\n")
  file(WRITE "${SELF_TEST}/src/base/c1.cpp" "#include \"base/c2.h\"\n")
  file(WRITE "${SELF_TEST}/src/base/c2.cpp" "#include \"base/c3.h\"\n")
  file(WRITE "${SELF_TEST}/src/base/c3.cpp" "#include \"base/c1.h\"\n")
  file(WRITE "${SELF_TEST}/src/base/tail.cpp" "#include \"base/c1.h\"\n")
  file(WRITE "${SELF_TEST}/src/resources/x.cpp" "#include \"resources/y.h\"\n")
  file(WRITE "${SELF_TEST}/src/resources/y.cpp" "#include \"resources/z.h\"\n")
  file(WRITE "${SELF_TEST}/src/page/m.cpp" "#include \"n.h\"\n")
  file(WRITE "${SELF_TEST}/src/page/n.h" "#include \"m.h\"\n")
  file(WRITE "${SELF_TEST}/src/platform/core/one/p.cpp" "#include \"platform/core/two/q.h\"\n")
  file(WRITE "${SELF_TEST}/src/platform/core/two/r.cpp" "#include \"platform/core/one/s.h\"\n")
  find_circles("${SELF_TEST}" found)
  list(SORT found)
  set(expected "src/base: include circle among c1, c2, c3" "src/page: include circle among m, n"
               "src/platform/core: include circle among one/, two/"
               "src/settings: include circle among a, b")
  if(NOT found STREQUAL expected)
    list(JOIN found "\n  " found)
    list(JOIN expected "\n  " expected)
    message(FATAL_ERROR "the circle check found\n  ${found}\ninstead of\n  ${expected}")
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
find_circles("${SOURCE_DIR}" circles)
if(circles)
  list(JOIN circles "\n  " shown)
  message(FATAL_ERROR "includes run in a circle (a header and its source are one file, "
                      "a subfolder with all below it one unit):\n  ${shown}")
endif()
