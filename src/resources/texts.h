// SPDX-License-Identifier: MIT
// The program's own texts: menu and dialog texts, every message, and
// pictrim-cut's own messages, kept here once per language under the same
// ids, readable in UTF-8. The program's texts are handed out as CP932 like
// every text the program holds; Japanese is the default.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/language.h"

enum TextId {
  // Menu PictrimMENU. An "&" marks the letter that Alt takes the item by
  // (the English menu's; the Japanese one has none).
  TEXT_MENU_FILE,
  TEXT_MENU_RESIZE,
  TEXT_MENU_MAKE_CELS,
  TEXT_MENU_SETTINGS,
  // Idle screen.
  TEXT_IDLE_TITLE,
  TEXT_IDLE_MAKER,
  TEXT_IDLE_AUTHOR,
  // File command.
  TEXT_OPEN_PICTURE_TITLE,
  TEXT_PICTURE_NOT_OPENED,  // "%s" is the picture's path; the reason follows on a second line
  // The Open dialogs' file types, each shown beside its patterns.
  TEXT_FILTER_PICTURES,  // *.DIB;*.BMP
  TEXT_FILTER_DIB,
  TEXT_FILTER_BMP,
  TEXT_FILTER_PNG,
  TEXT_FILTER_ALL,    // *.*
  TEXT_FILTER_LISTS,  // *.CPN
  // Settings dialog.
  TEXT_SETTINGS_CAPTION,
  TEXT_SETTINGS_SEARCH,
  TEXT_SETTINGS_ERASE_FRAME,
  TEXT_SETTINGS_WRITE_NAME,
  TEXT_SETTINGS_ADD_EXTN,
  TEXT_SETTINGS_OFFSET_USE,
  TEXT_SETTINGS_DROP_MAKE,
  TEXT_SETTINGS_DROP_DIALOG,
  TEXT_SETTINGS_SAVE,
  TEXT_SETTINGS_SET,
  TEXT_SETTINGS_CANCEL,
  TEXT_SETTINGS_LABEL,
  TEXT_SETTINGS_SEARCH_TITLE,
  TEXT_SETTINGS_NOT_SAVED,  // followed by the settings file's path
  TEXT_SETTINGS_NO_PATH,    // ... or by this, when no path fits
  // Dropped files.
  TEXT_DROP_PICTURE_INVALID,
  TEXT_DROP_NO_PICTURE,
  TEXT_DROP_ASK_MAKE,
  TEXT_DROP_PAUSE,
  // Cutting.
  TEXT_CEL_NOT_WRITTEN,  // "%s" is the cel's name
  TEXT_CEL_TOO_SMALL,
  TEXT_PALETTE_NOT_WRITTEN,
  TEXT_PICTURE_TOO_LARGE,
  TEXT_NO_MEMORY,
  TEXT_LIST_INVALID,
  TEXT_TOO_MANY_COLORS,
  TEXT_PICTURE_UNUSABLE,  // width or height zero, or no colour table
  TEXT_NAME_TOO_LONG,     // "%s" is the name as far as it fits
  TEXT_OUTSIDE_FOLDER,    // "%s" is the name as the list gave it
  TEXT_NAME_INVALID,      // "%s" is the name; it holds a character CP932 lacks or a control byte
  // pictrim-cut's own messages, printed after "pictrim-cut: SUBJECT: ";
  // those that say where or why are also the second lines of the window's
  // boxes (Worded, below).
  TEXT_CUT_NO_WINDOW,
  TEXT_CUT_PATH_NOT_CP932,
  TEXT_CUT_PATH_TOO_LONG,
  TEXT_CUT_NOT_SHOWN,
  TEXT_CUT_NOT_ALL_MADE,
  TEXT_CUT_NO_PREVIEW,
  TEXT_CUT_NOT_WRITTEN,
  TEXT_CUT_NO_PICTURE,        // the .DIB, .BMP and .PNG candidates
  TEXT_CUT_NO_NAMED_PICTURE,  // the named picture, then the three candidates
  TEXT_CUT_PICTURE_INSTEAD,   // the named picture, then the candidate cut
  TEXT_CUT_NOT_A_PICTURE,     // "%s" is one of the reasons below
  TEXT_CUT_CANNOT_OPEN,       // the loader's codes 1 to 5
  TEXT_CUT_SHORT_HEADER,
  TEXT_CUT_BELOW_58,
  TEXT_CUT_NO_ROOM,
  TEXT_CUT_SHORTER,
  TEXT_CUT_NO_PALETTE,      // the palette building's 6
  TEXT_CUT_UNREADABLE,      // any other code
  TEXT_CUT_PNG_TRUECOLOUR,  // a PNG that cannot be opened: by PngFailureReason
  TEXT_CUT_PNG_GREY_ALPHA,
  TEXT_CUT_PNG_GREY_16,
  TEXT_CUT_PNG_TOO_TALL,
  TEXT_CUT_PNG_TOO_WIDE,
  TEXT_CUT_PNG_ENDS_EARLY,
  TEXT_CUT_PNG_DAMAGED,  // libpng's own words
  TEXT_CUT_PNG_UNDECODED,
  TEXT_CUT_PNG_NO_ROOM,  // to decode it
  TEXT_CUT_PNG_NO_ROOM_FOR_BITMAP,
  TEXT_CUT_DRAWS_NOTHING,      // a layout the loader takes but nothing draws
  TEXT_CUT_OTHER_KIND,         // JPEG, GIF, TIFF or WebP, by the file's first bytes
  TEXT_CUT_DEEP_BMP,           // its bits per pixel: 16, 24 or 32
  TEXT_CUT_NO_SIZE,            // its width and height
  TEXT_CUT_EMPTY_NAME,         // a list or preview named ""
  TEXT_CUT_NO_CURRENT_FOLDER,  // the system's reason
  TEXT_CUT_FILE_NOT_WRITTEN,   // one file of the list
  TEXT_CUT_FILES_NOT_WRITTEN,  // the number, more than one
  TEXT_CUT_NAMES_LEFT_OUT,     // a UTF-8 list's names that CP932 lacks
  TEXT_CUT_LIST_UNREADABLE,    // the system's reason
  TEXT_CUT_LIST_NOT_TEXT,      // a NUL byte in it, or no regular file
  TEXT_CUT_PICTURE_LIMITS,     // its rows and colours, then the limits
  TEXT_CUT_SPOT_TOO_SMALL,     // column, row, width, height, the smallest width and height
  TEXT_CUT_FRAME_GAP,          // a spot one pixel thick: column, row, width, height
  TEXT_CUT_NO_CEL_MADE,
  TEXT_CUT_FILE_REASON,   // the system's reason
  TEXT_CUT_NAMES_UNUSED,  // the number, then the first few names
  TEXT_CUT_NO_SETTINGS_PATH,
  // The set's configuration (--cnf).
  TEXT_CUT_CNF_NAME_LEFT_OUT,
  TEXT_CUT_CNF_OF_CNF_LIST,
  TEXT_CUT_CNF_NO_PALETTE,
  TEXT_CUT_CNF_NAME_TAKEN,
  TEXT_CUT_CNF_PALETTE_NAME,
  TEXT_CUT_CNF_FOLDER,
  TEXT_CUT_CNF_UNREADABLE,
  TEXT_CUT_CNF_EDITED,
  // Every program's command line (base/options.h), printed after "PROGRAM: ".
  TEXT_OPTION_UNKNOWN,         // the argument
  TEXT_OPTION_NEEDS_VALUE,     // the option and its value's name
  TEXT_OPTION_TAKES_NO_VALUE,  // the option
  TEXT_SCRIPT_NO_SCRIPT,
  TEXT_SCRIPT_TWO_SCRIPTS,
  // pictrim-cut's command line, printed after "pictrim-cut: ".
  TEXT_CUT_PROFILE_NOT_NUMBER,  // the value
  TEXT_CUT_SET_KEY,             // the value, the keys --set takes
  TEXT_CUT_SET_VALUE,           // the value
  TEXT_CUT_LIST_ENCODING,   // the value
  TEXT_CUT_NO_LIST,
  // pictrim-cut --layout, printed after "pictrim-cut: SUBJECT: ".
  TEXT_CUT_LAYOUT_PREVIEW,
  TEXT_CUT_LAYOUT_UNREADABLE,  // the system's reason
  TEXT_CUT_LAYOUT_TOO_LARGE,  // the cap
  TEXT_CUT_LAYOUT_NOT_JSON_AT,  // the byte
  TEXT_CUT_LAYOUT_NOT_JSON,
  TEXT_CUT_LAYOUT_FIELD,  // the member
  TEXT_CUT_LAYOUT_OTHER_SHEET,  // the sheet it names
  TEXT_CUT_LAYOUT_FEW_COLOURS,  // the picture's colours, the palette's
  TEXT_CUT_LAYOUT_NOT_INDEXED,
  TEXT_CUT_LAYOUT_EIGHT_BITS,
  // pictrim-page and pictrim-cut --page: a set's files, printed after
  // "PROGRAM: SUBJECT: ".
  TEXT_PAGE_FILE_MISSING,
  TEXT_PAGE_FILE_OUTSIDE,
  TEXT_PAGE_CEL_DAMAGED,
  TEXT_PAGE_PALETTE_DAMAGED,
  TEXT_PAGE_CEL_NO_PALETTE,
  TEXT_PAGE_FILE_NOT_REGULAR,
  TEXT_PAGE_FILE_TOO_LARGE,   // the cap
  TEXT_PAGE_FILE_UNREADABLE,  // the system's reason
  TEXT_PAGE_CEL_KIND,         // its bits per pixel
  TEXT_PAGE_UNREADABLE,       // the system's reason
  TEXT_PAGE_TOO_LARGE,        // the cap
  TEXT_PAGE_NOT_REGULAR,
  TEXT_PAGE_SET_TOO_LARGE,  // the cap
  TEXT_PAGE_NO_MEMORY,
  TEXT_PAGE_NOT_CONFIGURATION,
  TEXT_PAGE_NO_PALETTE,
  TEXT_PAGE_NOT_WRITTEN,    // the system's reason
  TEXT_PAGE_WRITE_OUTSIDE,  // the page's own name leads out of the set's folder
  TEXT_PAGE_OVER_OTHER,     // a device, FIFO or socket at the page's own name
  TEXT_PAGE_OVER_SET,       // the page named as one of the set's own files
  TEXT_PAGE_OVER_RUN,       // pictrim-cut --page: the page named as the list or a file of the cut
  TEXT_PAGE_NO_CNF,         // pictrim-cut --page after a cut that left no configuration
  TEXT_PAGE_ARCHIVE_UNREADABLE,         // libarchive's reason
  TEXT_PAGE_ARCHIVE_MEMBER_UNREADABLE,  // libarchive's reason
  TEXT_PAGE_ARCHIVE_MEMBER_OUTSIDE,
  TEXT_PAGE_ARCHIVE_MEMBER_LINK,
  TEXT_PAGE_ARCHIVE_NO_CONFIGURATION,
  TEXT_PAGE_ARCHIVE_CONFIGURATIONS,  // the archive's .cnf files
  TEXT_PAGE_ARCHIVE_NO_MEMBER,
  // pictrim-page's command line, printed after "pictrim-page: ".
  TEXT_PAGE_NO_SET,
  TEXT_PAGE_TWO_SETS,
  TEXT_PAGE_MEMBER_NOT_ARCHIVE,  // --member given with a configuration, not an archive
  // An FKiSS command that does not run, printed after "pictrim-page:
  // SET:LINE: COMMAND: " and listed on the page after "line N: COMMAND: ".
  TEXT_PAGE_FKISS_UNKNOWN,
  TEXT_PAGE_FKISS_NOT_RUN,
  TEXT_PAGE_FKISS_SHELL,
  TEXT_PAGE_FKISS_ARGUMENTS,
  TEXT_PAGE_FKISS_VARIABLE,
  TEXT_PAGE_FKISS_NO_CEL,
  TEXT_PAGE_FKISS_NO_OBJECT,
  TEXT_PAGE_FKISS_NO_ALARM,
  TEXT_PAGE_FKISS_OUTSIDE_EVENT,
  TEXT_PAGE_FKISS_EVENT_NOT_RUN,
  TEXT_PAGE_FKISS_BEFORE_HANDLER,
  TEXT_PAGE_FKISS_TIMER_RAISED,  // the shortest timer in ms
  TEXT_PAGE_FKISS_TOO_MANY_PAIRS,
  TEXT_PAGE_FKISS_SYNTAX,
  TEXT_PAGE_FKISS_WITH_ACTIONS,  // one of the above, said of an event
  // The page's own words.
  TEXT_PAGE_FKISS_NOTE,
  TEXT_PAGE_FKISS_LINE,         // the line, the command, why
  TEXT_PAGE_FKISS_CUT_ACTIONS,  // the line, the most actions
  TEXT_PAGE_FKISS_CUT_DEPTH,    // the line, the most depth
  TEXT_PAGE_FKISS_CUT_BEHIND,
  TEXT_PAGE_SETS,
  TEXT_PAGE_RESET,
  TEXT_PAGE_FIT,
  TEXT_PAGE_SAVE,
  TEXT_PAGE_SET_BUTTON,  // the set's number
  TEXT_PAGE_HINT,        // the playfield's description
  TEXT_PAGE_CHOSEN,      // the object, its x, its y
  TEXT_PAGE_PICKED,      // the object
  TEXT_PAGE_PUT,         // the object, its x, its y
  TEXT_PAGE_FIXED,       // the object, the presses left
  TEXT_PAGE_KEPT,
  TEXT_PAGE_CLEARED,
  // pictrim-sheet: a set's files and the sheets, printed after
  // "pictrim-sheet: SUBJECT: ".
  TEXT_SHEET_FILE_MISSING,
  TEXT_SHEET_FILE_OUTSIDE,
  TEXT_SHEET_CEL_DAMAGED,
  TEXT_SHEET_PALETTE_DAMAGED,
  TEXT_SHEET_CEL_NO_PALETTE,
  TEXT_SHEET_FILE_NOT_REGULAR,
  TEXT_SHEET_FILE_TOO_LARGE,  // the cap
  TEXT_SHEET_FILE_UNREADABLE,  // the system's reason
  TEXT_SHEET_CEL_KIND,  // its bits per pixel
  TEXT_SHEET_UNREADABLE,  // the system's reason
  TEXT_SHEET_TOO_LARGE,  // the cap
  TEXT_SHEET_NOT_REGULAR,
  TEXT_SHEET_SET_TOO_LARGE,  // the cap
  TEXT_SHEET_NO_MEMORY,
  TEXT_SHEET_NOT_CONFIGURATION,
  TEXT_SHEET_NO_PALETTE,
  TEXT_SHEET_CEL_COLOURS,
  TEXT_SHEET_NAME_NOT_LISTABLE,
  TEXT_SHEET_TAIL_NOT_KEPT,  // the cap
  TEXT_SHEET_NO_CEL,
  TEXT_SHEET_FOLDER_NOT_MADE,  // the system's reason
  TEXT_SHEET_NOT_WRITTEN,
  TEXT_SHEET_OVER_SET,
  TEXT_SHEET_NO_SET,
  TEXT_SHEET_TWO_SETS,
  TEXT_COUNT
};

// One text of a language's table, stored in UTF-8 beside its id.
struct TextEntry {
  TextId id;
  const char* utf8;
};

// A text and the values of its "%s", in order (ASCII: numbers, the system's
// and libpng's words): what, where or why, worded for pictrim-cut's line
// (Said) or for a box's second line in the window (Shown).
struct Worded {
  TextId id = TEXT_COUNT;  // TEXT_COUNT: nothing to say
  std::vector<std::string> values;
};

// The one way the texts are handed out, always in the interface's language
// (platform/language.h):
//   Text(id)             CP932, as the window shows it: converted once on
//                        first use, never null
//   Shown(worded)        CP932, its "%s" filled in: a box's second line
//   Said(id, {values})   UTF-8, its "%s" filled in by `values`, in order:
//   Said(worded)         what the command-line programs print
// A text with nothing to fill in keeps its "%s"; a Worded of TEXT_COUNT is
// empty.
const char* Text(TextId id);
std::string Shown(const Worded& worded);
std::string Said(TextId id, std::initializer_list<std::string> values = {});
std::string Said(const Worded& worded);
// The one text handed out in a language named, UTF-8 as stored, its "%s"
// kept: the page carries both languages' words and its reader's browser
// chooses between them (page/reader_data.h).
std::string SaidIn(Language language, TextId id);

// A size as a reader weighs it, for a "%s" of the texts: "800 B", "64 KiB",
// "4 MiB" (whole units, rounded down; the caps are whole units).
std::string SizeText(uint64_t bytes);

// A filter list for the Open dialog: each pair's shown text and pattern, a
// NUL after each, and one more NUL at the end.
struct FilterPair {
  TextId shown;
  const char* pattern;  // ";" parts patterns
};
// Writes the pairs into `out` of `size` bytes as the Open dialog takes them;
// 0 when they do not fit (`out` then holds an empty list).
int MakeFilterList(const FilterPair* pairs, int count, char* out, int size);
