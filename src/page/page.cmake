# SPDX-License-Identifier: MIT
# The page's own files, embedded into the page writer by embed.cmake. The
# scripts load in this order: each uses only those before it.
set(PAGE_TEMPLATE page.html)
set(PAGE_STYLE page.css)
set(PAGE_SCRIPTS
  words.js      # the page's words in the reader's language
  packed.js     # the page's data unpacked
  set_data.js   # the set's data read into tables and pixels
  playfield.js  # drawing the playfield, which object a point falls on
  doll.js       # the doll's state: sets, places, fix values, a drag
  pose.js       # the pose kept in the browser, and saved as a configuration
  input.js      # pointer and keys on the playfield
  access.js     # the playfield by keyboard, for assistive technology too
  ui.js         # the bar: sets, reset, save, zoom
  main.js)      # the page put together
set(PAGE_ASSETS_SOURCE ${CMAKE_BINARY_DIR}/generated/page_assets.cpp)
set(page_files ${PAGE_TEMPLATE} ${PAGE_STYLE} ${PAGE_SCRIPTS})
list(TRANSFORM page_files PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
string(REPLACE ";" "," page_scripts "${PAGE_SCRIPTS}")
add_custom_command(OUTPUT ${PAGE_ASSETS_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUT=${PAGE_ASSETS_SOURCE} -DDIR=${CMAKE_CURRENT_LIST_DIR}
          -DTEMPLATE=${PAGE_TEMPLATE} -DSTYLE=${PAGE_STYLE} -DSCRIPTS=${page_scripts}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed.cmake
  DEPENDS ${page_files} ${CMAKE_CURRENT_LIST_DIR}/embed.cmake
  COMMENT "Embedding the page's HTML, style and scripts")
