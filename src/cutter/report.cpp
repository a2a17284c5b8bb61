// SPDX-License-Identifier: MIT
// What pictrim-cut prints. Standard error gets every box the program shows
// and the cutter's own complaints; standard output gets the files written.
// Control characters in names are printed escaped ("\033"), so a set's
// names cannot drive the terminal; the files keep their bytes.
#include "cutter/report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cutter/paths.h"
#include "cutting/explain.h"
#include "cutting/list_picture.h"
#include "picture/display.h"
#include "picture/explain.h"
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
  // Most paths hold nothing to escape: printed as they are, not copied.
  std::puts(HoldsControls(native) ? EscapeControls(native).c_str() : native.c_str());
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

void ExplainUnreadablePicture(SHORT failure) {
  // Its kind by its first bytes, a PNG's reason, or the code's.
  Complain(NativeName(PictureFileName),
           Said(TEXT_CUT_NOT_A_PICTURE, {Said(OpeningFailure(failure, PictureFileName))}));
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
  // Past the limits, or within them but not to be cut (a BMP of 24 bits).
  Worded why = PictureLimits(PictureHeader);
  if (why.id == TEXT_COUNT) why = UnusablePicture(PictureHeader);
  if (why.id != TEXT_COUNT) Complain(picture, Said(why));
}

void ExplainSmallSpot(const std::string& picture, const GridBox* spot) {
  Complain(picture, Said(SmallSpot(spot)));
}

void ExplainNotWritten(const char* programPath) {
  std::string native;
  if (!ProgramPathToNative(programPath, native)) return;  // its box said why
  const Worded why = NotWritten(programPath);
  if (why.id != TEXT_COUNT) Complain(native, Said(why));
}
