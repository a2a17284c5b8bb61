// SPDX-License-Identifier: MIT
// One text for each reason a set's reading gives, the caps named in bytes
// a reader can weigh.
#include "page/problems.h"

#include <cstdlib>

#include "kiss/kiss_set.h"
#include "page/page_data.h"
#include "resources/texts.h"

std::string KissProblemText(const KissProblem& problem) {
  switch (problem.why) {
    case KISS_READ:
      return "";
    case KISS_FILE_MISSING:
      return Said(TEXT_PAGE_FILE_MISSING);
    case KISS_FILE_OUTSIDE:
      return Said(TEXT_PAGE_FILE_OUTSIDE);
    case KISS_FILE_NOT_REGULAR:
      return Said(TEXT_PAGE_FILE_NOT_REGULAR);
    case KISS_FILE_TOO_LARGE:
      return Said(TEXT_PAGE_FILE_TOO_LARGE,
                  {SizeText(std::strtoull(problem.detail.c_str(), nullptr, 10))});
    case KISS_FILE_UNREADABLE:
      return Said(TEXT_PAGE_FILE_UNREADABLE, {problem.detail});
    case KISS_CEL_DAMAGED:
      return Said(TEXT_PAGE_CEL_DAMAGED);
    case KISS_CEL_KIND:
      return Said(TEXT_PAGE_CEL_KIND, {problem.detail});
    case KISS_PALETTE_DAMAGED:
      return Said(TEXT_PAGE_PALETTE_DAMAGED);
    case KISS_CEL_NO_PALETTE:
      return Said(TEXT_PAGE_CEL_NO_PALETTE);
    case KISS_CONFIGURATION_UNREADABLE:
      return Said(TEXT_PAGE_UNREADABLE, {problem.detail});
    case KISS_CONFIGURATION_TOO_LARGE:
      return Said(TEXT_PAGE_TOO_LARGE, {SizeText(KissConfigurationCap)});
    case KISS_CONFIGURATION_NOT_REGULAR:
      return Said(TEXT_PAGE_NOT_REGULAR);
    case KISS_NOT_CONFIGURATION:
      return Said(TEXT_PAGE_NOT_CONFIGURATION);
    case KISS_NO_PALETTE:
      return Said(TEXT_PAGE_NO_PALETTE);
    case KISS_SET_TOO_LARGE:
      return Said(TEXT_PAGE_SET_TOO_LARGE, {SizeText(KissSetByteCap)});
    case KISS_NO_MEMORY:
      return Said(TEXT_PAGE_NO_MEMORY);
    case KISS_ARCHIVE_UNREADABLE:
      return Said(TEXT_PAGE_ARCHIVE_UNREADABLE, {problem.detail});
    case KISS_ARCHIVE_MEMBER_UNREADABLE:
      return Said(TEXT_PAGE_ARCHIVE_MEMBER_UNREADABLE, {problem.detail});
    case KISS_ARCHIVE_MEMBER_OUTSIDE:
      return Said(TEXT_PAGE_ARCHIVE_MEMBER_OUTSIDE);
    case KISS_ARCHIVE_MEMBER_LINK:
      return Said(TEXT_PAGE_ARCHIVE_MEMBER_LINK);
    case KISS_ARCHIVE_NO_CONFIGURATION:
      return Said(TEXT_PAGE_ARCHIVE_NO_CONFIGURATION);
    case KISS_ARCHIVE_CONFIGURATIONS:
      return Said(TEXT_PAGE_ARCHIVE_CONFIGURATIONS, {problem.detail});
    case KISS_ARCHIVE_NO_MEMBER:
      return Said(TEXT_PAGE_ARCHIVE_NO_MEMBER);
  }
  return "";
}

std::string FkissNoteText(const FkissNote& note) {
  std::string why;
  const std::string shortest = std::to_string(FkissShortestTimer);
  switch (note.why) {
    case FKISS_NOTE_UNKNOWN:
      why = Said(TEXT_PAGE_FKISS_UNKNOWN);
      break;
    case FKISS_NOTE_NOT_RUN:
      why = Said(TEXT_PAGE_FKISS_NOT_RUN);
      break;
    case FKISS_NOTE_SHELL:
      why = Said(TEXT_PAGE_FKISS_SHELL);
      break;
    case FKISS_NOTE_ARGUMENTS:
      why = Said(TEXT_PAGE_FKISS_ARGUMENTS);
      break;
    case FKISS_NOTE_VARIABLE:
      why = Said(TEXT_PAGE_FKISS_VARIABLE);
      break;
    case FKISS_NOTE_NO_CEL:
      why = Said(TEXT_PAGE_FKISS_NO_CEL);
      break;
    case FKISS_NOTE_NO_OBJECT:
      why = Said(TEXT_PAGE_FKISS_NO_OBJECT);
      break;
    case FKISS_NOTE_NO_ALARM:
      why = Said(TEXT_PAGE_FKISS_NO_ALARM);
      break;
    case FKISS_NOTE_OUTSIDE_EVENT:
      why = Said(TEXT_PAGE_FKISS_OUTSIDE_EVENT);
      break;
    case FKISS_NOTE_EVENT_NOT_RUN:
      why = Said(TEXT_PAGE_FKISS_EVENT_NOT_RUN);
      break;
    case FKISS_NOTE_BEFORE_HANDLER:
      why = Said(TEXT_PAGE_FKISS_BEFORE_HANDLER);
      break;
    case FKISS_NOTE_TIMER_RAISED:
      why = Said(TEXT_PAGE_FKISS_TIMER_RAISED, {shortest, shortest});
      break;
    case FKISS_NOTE_TOO_MANY_PAIRS:
      why = Said(TEXT_PAGE_FKISS_TOO_MANY_PAIRS);
      break;
    case FKISS_NOTE_SYNTAX:
      why = Said(TEXT_PAGE_FKISS_SYNTAX);
      break;
  }
  return note.event ? Said(TEXT_PAGE_FKISS_WITH_ACTIONS, {why}) : why;
}

std::string FkissNoteCommand(const FkissNote& note) {
  return ValidUtf8(note.command);
}
