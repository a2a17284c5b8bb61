// SPDX-License-Identifier: MIT
// One text for each reason a set's reading gives and each note of the
// sheets, the caps named in bytes a reader can weigh.
#include "sheet/problems.h"

#include <cstdlib>

#include "kiss/kiss_set.h"
#include "page/problems.h"
#include "resources/texts.h"

std::string SheetProblemText(const KissProblem& problem) {
  switch (problem.why) {
    case KISS_READ:
      return "";
    case KISS_FILE_MISSING:
      return Said(TEXT_SHEET_FILE_MISSING);
    case KISS_FILE_OUTSIDE:
      return Said(TEXT_SHEET_FILE_OUTSIDE);
    case KISS_FILE_NOT_REGULAR:
      return Said(TEXT_SHEET_FILE_NOT_REGULAR);
    case KISS_FILE_TOO_LARGE:
      return Said(TEXT_SHEET_FILE_TOO_LARGE,
                  {SizeText(std::strtoull(problem.detail.c_str(), nullptr, 10))});
    case KISS_FILE_UNREADABLE:
      return Said(TEXT_SHEET_FILE_UNREADABLE, {problem.detail});
    case KISS_CEL_DAMAGED:
      return Said(TEXT_SHEET_CEL_DAMAGED);
    case KISS_CEL_KIND:
      return Said(TEXT_SHEET_CEL_KIND, {problem.detail});
    case KISS_PALETTE_DAMAGED:
      return Said(TEXT_SHEET_PALETTE_DAMAGED);
    case KISS_CEL_NO_PALETTE:
      return Said(TEXT_SHEET_CEL_NO_PALETTE);
    case KISS_CONFIGURATION_UNREADABLE:
      return Said(TEXT_SHEET_UNREADABLE, {problem.detail});
    case KISS_CONFIGURATION_TOO_LARGE:
      return Said(TEXT_SHEET_TOO_LARGE, {SizeText(KissConfigurationCap)});
    case KISS_CONFIGURATION_NOT_REGULAR:
      return Said(TEXT_SHEET_NOT_REGULAR);
    case KISS_NOT_CONFIGURATION:
      return Said(TEXT_SHEET_NOT_CONFIGURATION);
    case KISS_NO_PALETTE:
      return Said(TEXT_SHEET_NO_PALETTE);
    case KISS_SET_TOO_LARGE:
      return Said(TEXT_SHEET_SET_TOO_LARGE, {SizeText(KissSetByteCap)});
    case KISS_NO_MEMORY:
      return Said(TEXT_SHEET_NO_MEMORY);
    case KISS_ARCHIVE_UNREADABLE:
    case KISS_ARCHIVE_MEMBER_UNREADABLE:
    case KISS_ARCHIVE_MEMBER_OUTSIDE:
    case KISS_ARCHIVE_MEMBER_LINK:
    case KISS_ARCHIVE_NO_CONFIGURATION:
    case KISS_ARCHIVE_CONFIGURATIONS:
    case KISS_ARCHIVE_NO_MEMBER:
      break;  // an archive's: pictrim-sheet reads a set's folder, never one
  }
  return KissProblemText(problem);
}

std::string SheetNoteText(const SheetNote& note) {
  switch (note.why) {
    case SHEET_CEL_COLOURS:
      return Said(TEXT_SHEET_CEL_COLOURS);
    case SHEET_NAME_NOT_LISTABLE:
      return Said(TEXT_SHEET_NAME_NOT_LISTABLE);
    case SHEET_TAIL_NOT_KEPT:
      return Said(TEXT_SHEET_TAIL_NOT_KEPT, {SizeText(LayoutTailCap)});
  }
  return "";
}
