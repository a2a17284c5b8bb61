# SPDX-License-Identifier: MIT
# The page's own files, embedded into the page writer by a build tool of
# its own (tools/embed_page.cpp), which leaves out the scripts' comments and
# needless blanks. The scripts load in this order: each uses only those
# before it.
set(PAGE_TEMPLATE page.html)
set(PAGE_STYLE page.css)
set(PAGE_SCRIPTS
  words.js      # the page's words in the reader's language
  packed.js     # the page's data unpacked
  set_data.js   # the set's data read into tables and pixels
  playfield.js  # drawing the playfield, what a point or a move meets
  doll.js       # the doll's state: sets, places, fix values, cels mapped
  fkiss.js      # the FKiSS engine: presses, drags, events, actions, timers
  pose.js       # the pose kept in the browser, and saved as a configuration
  input.js      # pointer and keys on the playfield
  access.js     # the playfield by keyboard, for assistive technology too
  ui.js         # the bar: sets, reset, save, zoom; notify() and the note
  main.js)      # the page put together
set(PAGE_ASSETS_SOURCE ${CMAKE_BINARY_DIR}/generated/page_assets.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_executable(embed_page ${CMAKE_CURRENT_LIST_DIR}/tools/embed_page.cpp)
set(page_files ${PAGE_TEMPLATE} ${PAGE_STYLE} ${PAGE_SCRIPTS})
list(TRANSFORM page_files PREPEND ${CMAKE_CURRENT_LIST_DIR}/ OUTPUT_VARIABLE page_paths)
add_custom_command(OUTPUT ${PAGE_ASSETS_SOURCE}
  COMMAND embed_page ${PAGE_ASSETS_SOURCE} ${CMAKE_CURRENT_LIST_DIR} ${page_files}
  DEPENDS embed_page ${page_paths}
  COMMENT "Embedding the page's HTML, style and scripts")
