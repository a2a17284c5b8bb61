// SPDX-License-Identifier: MIT
// What pictrim-cut prints. Standard error gets every box the program shows
// and the cutter's own complaints; standard output gets the files written.
// Control characters in names are printed escaped ("\033"), so a set's
// names cannot drive the terminal; the files keep their bytes.
#include "cutter/report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "cutter/paths.h"
#include "cutting/frames.h"
#include "cutting/list_picture.h"
#include "picture/display.h"
#include "platform/cutter_switches.h"
#include "platform/encoding.h"
#include "platform/user.h"

namespace {

const char Prefix[] = "pictrim-cut: ";  // before every line the cutter says itself

}  // namespace

void Complain(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "%s%s: %s\n", Prefix, EscapeControls(subject).c_str(),
               EscapeControls(why).c_str());
}

void Complain(const std::string& why) {
  std::fprintf(stderr, "%s%s\n", Prefix, EscapeControls(why).c_str());
}

void PrintBox(const std::string& text) {
  std::fprintf(stderr, "Pictrim: %s\n", EscapeControls(text).c_str());
}

// The box's first line only: what the window's box says below it (where,
// why), the cutter says on a line of its own, with the file it is about.
int TellBox(HWND, const char* text, const char*, UINT type) {
  const char* lineEnd = std::strchr(text, '\n');
  PrintBox(DisplayText(lineEnd == nullptr ? text : std::string(text, lineEnd).c_str()));
  return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

void PrintWrittenPath(const std::string& native) {
  std::printf("%s\n", EscapeControls(native).c_str());
}

void PrintWrittenFiles(const std::vector<CutFile>& files) {
  for (const CutFile& file : files)
    if (file.written) PrintWrittenPath(file.native);
  std::fflush(stdout);  // once a list: before the next list's messages
}

void ExplainMissingPicture(const std::string& list) {
  // The candidates as the lookup made them.
  std::string candidates[PictureCandidateCount];
  char candidate[PictureCandidateSize];
  for (int i = 0; i < PictureCandidateCount; ++i) {
    MakePictureCandidate(i, candidate);
    candidates[i] = NativeName(candidate);
  }
  static_assert(PictureCandidateCount == 3, "the messages name three candidates");
  const std::string& dib = candidates[0];
  const std::string& bmp = candidates[1];
  const std::string& png = candidates[2];
  if (PictureFileName[0] != '\0') {
    Complain(list, Said(TEXT_CUT_NO_NAMED_PICTURE, {NativeName(PictureFileName), dib, bmp, png}));
  } else {
    Complain(list, Said(TEXT_CUT_NO_PICTURE, {dib, bmp, png}));
  }
}

namespace {

// A PNG's reason, by PngFailureReason; libpng's own words stay as it gives
// them.
std::string PngReason(const PngFailure& failure) {
  static const TextId Reasons[] = {
      TEXT_CUT_UNREADABLE,
      TEXT_CUT_PNG_TRUECOLOUR,
      TEXT_CUT_PNG_GREY_ALPHA,
      TEXT_CUT_PNG_GREY_16,
      TEXT_CUT_PNG_TOO_TALL,
      TEXT_CUT_PNG_TOO_WIDE,
      TEXT_CUT_PNG_ENDS_EARLY,
      TEXT_CUT_PNG_DAMAGED,
      TEXT_CUT_PNG_UNDECODED,
      TEXT_CUT_PNG_NO_ROOM,
      TEXT_CUT_PNG_NO_ROOM_FOR_BITMAP,
  };
  static_assert(sizeof Reasons / sizeof Reasons[0] == PNG_REASON_NO_ROOM_FOR_BITMAP + 1,
                "a PNG's reason has no text");
  return Said(Reasons[failure.reason], {failure.detail});
}

}  // namespace

void ExplainUnreadablePicture(SHORT failure) {
  // The loader's codes 1 to 5, then the palette building's 6.
  static const TextId Reasons[] = {
      TEXT_CUT_CANNOT_OPEN, TEXT_CUT_SHORT_HEADER, TEXT_CUT_BELOW_58,
      TEXT_CUT_NO_ROOM,     TEXT_CUT_SHORTER,      TEXT_CUT_NO_PALETTE,
  };
  std::string why = Said(failure >= 1 && failure <= 6 ? Reasons[failure - 1] : TEXT_CUT_UNREADABLE);
  // A PNG that cannot be opened says why: see cutter_switches.h.
  if (failure == 1 && PngPictureFailure().reason != PNG_REASON_NONE)
    why = PngReason(PngPictureFailure());
  Complain(NativeName(PictureFileName), Said(TEXT_CUT_NOT_A_PICTURE, {why}));
}

int CheckListReadable(const std::string& list) {
  // Not blocking: a FIFO of that name is told, not waited for.
  int fd = open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  struct stat info;
  bool regular = true;
  if (fd >= 0 && fstat(fd, &info) == 0) {
    if (S_ISDIR(info.st_mode)) error = EISDIR;
    regular = S_ISREG(info.st_mode);
  }
  if (fd >= 0) close(fd);
  if (error != 0) {
    Complain(list, Said(TEXT_CUT_LIST_UNREADABLE, {std::strerror(error)}));
    return 0;
  }
  if (!regular) {
    Complain(list, Said(TEXT_CUT_LIST_NOT_TEXT));
    return 0;
  }
  return 1;
}

void ExplainPictureLimits(const std::string& picture) {
  const int rows = HeaderRows(PictureHeader);
  const int colors = ColorCount(PictureHeader);
  if (rows <= MaxGridRows && colors <= MaxGridColors) return;
  Complain(picture, Said(TEXT_CUT_PICTURE_LIMITS,
                         {std::to_string(rows), std::to_string(colors), std::to_string(MaxGridRows),
                          std::to_string(MaxGridColors)}));
}

void ExplainSmallSpot(const std::string& picture, const GridBox* spot) {
  const std::string smallest = std::to_string(SmallestSpan + 1);
  Complain(picture, Said(TEXT_CUT_SPOT_TOO_SMALL,
                         {std::to_string(spot->left), std::to_string(spot->top),
                          std::to_string(spot->right - spot->left + 1),
                          std::to_string(spot->bottom - spot->top + 1), smallest, smallest}));
}

namespace {

// What the system says of a new file at `native` now: a folder or a file
// without a write bit at the name (the layer refuses the latter whoever
// asks), a name too long, a folder that is missing, may not be written or
// is full. 0 when none of them holds.
int NotWrittenReason(const std::string& native) {
  struct stat info;
  if (stat(native.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if ((info.st_mode & 0222) == 0) return EACCES;
    if (!S_ISREG(info.st_mode) && access(native.c_str(), W_OK) != 0) return errno;
  }
  const size_t slash = native.rfind('/');
  if (slash == std::string::npos) return 0;
  if (native.size() - slash - 1 > NAME_MAX) return ENAMETOOLONG;
  const std::string folder = slash == 0 ? "/" : native.substr(0, slash);
  if (stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  struct statvfs room;
  if (statvfs(folder.c_str(), &room) == 0 && room.f_bavail == 0) return ENOSPC;
  return 0;
}

}  // namespace

void ExplainNotWritten(const char* programPath) {
  std::string native;
  if (!ProgramPathToNative(programPath, native)) return;  // its box said why
  const int reason = NotWrittenReason(native);
  if (reason != 0) Complain(native, Said(TEXT_CUT_FILE_REASON, {std::strerror(reason)}));
}
