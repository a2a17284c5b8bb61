// The program's own texts: menu and dialog texts and every message, kept
// here once per language, readable in UTF-8, and handed out as CP932 like
// every text the program holds. Japanese is the only language and the
// default.
#pragma once

enum TextId {
  // Menu PictrimMENU.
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
  TEXT_NAME_INVALID,      // "%s" is the name; it holds a character CP932 lacks
  TEXT_COUNT
};

// One text of a language's table, stored in UTF-8 beside its id.
struct TextEntry {
  TextId id;
  const char* utf8;
};

// The text in CP932, converted once on first use; never null.
const char* JText(TextId id);
