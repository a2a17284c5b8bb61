// SPDX-License-Identifier: MIT
// What pictrim-cut prints. Standard error gets every box the program shows
// and the cutter's own complaints; standard output gets the files written.
// Control characters in names are printed escaped ("\033"), so a set's
// names cannot drive the terminal; the files keep their bytes.
#include "cutter/report.h"

#include <cstdio>

#include "picture/display.h"
#include "platform/cutter_switches.h"
#include "platform/encoding.h"
#include "platform/user.h"
#include "shell/drop.h"

std::string Said(TextId id, std::initializer_list<std::string> values) {
  std::string text = TextUtf8(id);
  size_t at = 0;
  for (const std::string& value : values) {
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    at += value.size();
  }
  return text;
}

void Complain(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "pictrim-cut: %s: %s\n", EscapeControls(subject).c_str(),
               EscapeControls(why).c_str());
}

std::string NativeName(const char* programPath) {
  std::string native;
  if (!ProgramPathToNative(programPath, native)) native = DisplayText(programPath);
  return native;
}

int TellBox(HWND, const char* text, const char*, UINT type) {
  std::fprintf(stderr, "Pictrim: %s\n", EscapeControls(DisplayText(text)).c_str());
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
