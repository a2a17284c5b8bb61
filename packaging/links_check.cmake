# SPDX-License-Identifier: MIT
# Fails unless every link of the README and BEHAVIOUR.md leads somewhere:
# each file it names is there, relative to the document, and each "#anchor"
# is a heading of the document it points into. Web addresses are not
# fetched.
#   cmake -DSOURCE_DIR=... -P links_check.cmake
#       the documents in the source tree
#   cmake -DBUILD_DIR=... -DPREFIX=... -DDOCDIR=... -P links_check.cmake
#       the documents as cmake --install puts them under PREFIX (gzipped, in
#       DOCDIR), so that the installed README's pictures are checked too
#   cmake -DDOC_FOLDER=/usr/share/doc/pictrim -P links_check.cmake
#       the documents of an installed package
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/links.cmake)

# The text of a document, gzipped or not.
function(read_document path out)
  if(path MATCHES "\\.gz$")
    execute_process(COMMAND gzip -dc ${path} OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${path}: gzip -dc gave ${status}")
    endif()
  else()
    file(READ ${path} text)
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(check_document path)
  read_document(${path} text)
  get_filename_component(folder ${path} DIRECTORY)
  pictrim_document_links("${text}" targets)
  foreach(target ${targets})
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    string(REGEX MATCH "#.*$" anchor "${target}")
    string(REGEX REPLACE "#.*$" "" file "${target}")
    if(file STREQUAL "")
      set(linked ${path})
    else()
      set(linked ${folder}/${file})
      if(NOT EXISTS ${linked})
        message(SEND_ERROR "${path}: the link (${target}) leads to no file")
        continue()
      endif()
    endif()
    if(NOT anchor STREQUAL "")
      read_document(${linked} linkedText)
      pictrim_document_anchors("${linkedText}" anchors)
      string(SUBSTRING "${anchor}" 1 -1 name)
      if(NOT name IN_LIST anchors)
        message(SEND_ERROR "${path}: the link (${target}) leads to no heading")
      endif()
    endif()
  endforeach()
endfunction()

if(DEFINED SOURCE_DIR)
  set(documents ${SOURCE_DIR}/README.md ${SOURCE_DIR}/docs/BEHAVIOUR.md)
else()
  if(NOT DEFINED DOC_FOLDER)
    file(REMOVE_RECURSE ${PREFIX})
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                    RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cmake --install ${BUILD_DIR} gave ${status}")
    endif()
    set(DOC_FOLDER ${PREFIX}/${DOCDIR})
  endif()
  set(documents)
  foreach(name README.md BEHAVIOUR.md)
    set(document ${DOC_FOLDER}/${name})
    if(EXISTS ${document}.gz)
      set(document ${document}.gz)
    endif()
    if(NOT EXISTS ${document})
      message(FATAL_ERROR "${name} is not installed in ${DOC_FOLDER}")
    endif()
    list(APPEND documents ${document})
  endforeach()
endif()
foreach(document ${documents})
  check_document(${document})
endforeach()
