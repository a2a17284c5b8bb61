# SPDX-License-Identifier: MIT
# The links of a Markdown document, for its install rules and its check.
#
# pictrim_document_links(TEXT OUT): every link target of TEXT, in order, as
# written inside the parentheses of [text](target) and ![alt](target).
# pictrim_local_files(TEXT OUT): the files TEXT links to in its own tree:
# no web address, no "#anchor", each once.
# pictrim_document_anchors(TEXT OUT): the anchors of TEXT's headings, as
# GitHub makes them (lower case, blanks to "-", punctuation dropped),
# counting ASCII only.

# TEXT without its fenced blocks, whose lines are code: no links, no headings.
function(pictrim_prose text out)
  string(REGEX REPLACE "\n *```[^\n]*\n([^`]|`[^`]|``[^`])*\n *```" "\n" prose "\n${text}")
  string(REPLACE ";" " " prose "${prose}")
  set(${out} "${prose}" PARENT_SCOPE)
endfunction()

function(pictrim_document_links text out)
  pictrim_prose("${text}" prose)
  string(REGEX MATCHALL "\\]\\([^)\n]+\\)" found "${prose}")
  # A "]" would upset the list's brackets: each entry becomes "TARGET)".
  string(REPLACE "](" "" found "${found}")
  set(targets)
  foreach(link ${found})
    string(REGEX REPLACE "^([^ )]+).*\\)$" "\\1" target "${link}")
    list(APPEND targets "${target}")
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(pictrim_local_files text out)
  pictrim_document_links("${text}" targets)
  set(files)
  foreach(target ${targets})
    if(target MATCHES "^[a-z]+:")
      continue()
    endif()
    string(REGEX REPLACE "#.*$" "" file "${target}")
    if(NOT file STREQUAL "")
      list(APPEND files "${file}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(pictrim_document_anchors text out)
  pictrim_prose("${text}" prose)
  string(REGEX MATCHALL "\n#+ [^\n]*" headings "${prose}")
  set(anchors)
  foreach(heading ${headings})
    string(REGEX REPLACE "^\n#+ " "" anchor "${heading}")
    string(TOLOWER "${anchor}" anchor)
    string(REGEX REPLACE "[^-a-z0-9_ ]" "" anchor "${anchor}")
    string(REPLACE " " "-" anchor "${anchor}")
    list(APPEND anchors "${anchor}")
  endforeach()
  set(${out} ${anchors} PARENT_SCOPE)
endfunction()
