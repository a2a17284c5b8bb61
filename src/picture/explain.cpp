// SPDX-License-Identifier: MIT
// Why a picture cannot be opened. The loader reads any file as a bitmap
// file and looks only at its declared size, so a JPEG saved as ".bmp" fails
// as "no memory" or "shorter than its header says": the file's first bytes
// tell what it really is, and that is said first.
#include "picture/explain.h"

#include <cstring>

#include "platform/kernel.h"
#include "platform/png_pictures.h"

namespace {

struct Signature {
  const char* kind;
  size_t at;  // where the bytes stand
  const char* bytes;
  size_t length;
};

constexpr Signature Signatures[] = {
    {"JPEG", 0, "\xFF\xD8\xFF", 3},      {"GIF", 0, "GIF87a", 6}, {"GIF", 0, "GIF89a", 6},
    {"TIFF", 0, "II*\0", 4},             {"TIFF", 0, "MM\0*", 4}, {"WebP", 8, "WEBP", 4},
};

// A PNG's reason, by PngFailureReason; libpng's own words stay as it gives
// them.
Worded PngReason(const PngFailure& failure) {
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
  return {Reasons[failure.reason], {failure.detail}};
}

}  // namespace

const char* OtherPictureKind(const char* path) {
  HFILE file = _lopen(path, OF_READ);
  if (file == HFILE_ERROR) return nullptr;
  char head[12] = {};
  const int read = _lread(file, head, sizeof head);
  _lclose(file);
  for (const Signature& s : Signatures)
    if (read >= static_cast<int>(s.at + s.length) &&
        std::memcmp(head + s.at, s.bytes, s.length) == 0 &&
        (s.at == 0 || std::memcmp(head, "RIFF", 4) == 0))
      return s.kind;
  return nullptr;
}

Worded OpeningFailure(SHORT failure, const char* path) {
  // A PNG that cannot be opened says why: see png_pictures.h.
  if (failure == 1 && PngPictureFailure().reason != PNG_REASON_NONE)
    return PngReason(PngPictureFailure());
  if (const char* kind = OtherPictureKind(path)) return {TEXT_CUT_OTHER_KIND, {kind}};
  // The loader's codes 1 to 5, then the palette building's 6.
  static const TextId Reasons[] = {
      TEXT_CUT_CANNOT_OPEN, TEXT_CUT_SHORT_HEADER, TEXT_CUT_BELOW_58,
      TEXT_CUT_NO_ROOM,     TEXT_CUT_SHORTER,      TEXT_CUT_NO_PALETTE,
  };
  return {failure >= 1 && failure <= 6 ? Reasons[failure - 1] : TEXT_CUT_UNREADABLE, {}};
}
