// SPDX-License-Identifier: MIT
// PNG pictures, which both programs read: start-up turns the switch on with
// the run's row limit; a test may turn it off. Why a PNG did not open is a
// reason code, worded by the program.
#pragma once

#include <string>

// While on (the default), _lopen of a file that begins with PNG's signature decodes it
// (libpng) and reads as the bitmap file of the same picture: a 40-byte header,
// one colour-table entry for each palette colour (2, 4, 16 or 256 greys for a
// greyscale picture of 1, 2, 4 or 8 bits) and 8 bits a pixel, rows bottom-up,
// so that the picture loader reads it as it reads a BMP. A PNG that cannot be
// cut that way (truecolour, an alpha channel, 16-bit greys, more than
// `mostRows` rows, the conversion run's limit, wider than 32,767 pixels,
// damaged) fails to open, and PngPictureFailure says why: a reason for the
// program to word, as the layer holds no program texts.
void SetPngPictures(int on, int mostRows);

enum PngFailureReason {
  PNG_REASON_NONE,                // the last _lopen was not of a PNG, or it succeeded
  PNG_REASON_TRUECOLOUR,          // red, green and blue (with or without alpha)
  PNG_REASON_GREY_ALPHA,          // greys with an alpha channel
  PNG_REASON_GREY_16,             // 16-bit greys
  PNG_REASON_TOO_TALL,            // more than the rows SetPngPictures was given
  PNG_REASON_TOO_WIDE,            // wider than 32,767 pixels
  PNG_REASON_ENDS_EARLY,          // the file ends before the PNG does
  PNG_REASON_DAMAGED,             // libpng refused it: `detail` holds its message
  PNG_REASON_UNDECODED,           // decoding stopped without saying why
  PNG_REASON_NO_ROOM,             // no memory to decode it
  PNG_REASON_NO_ROOM_FOR_BITMAP,  // no memory for the decoded picture
};

struct PngFailure {
  PngFailureReason reason;
  std::string detail;  // libpng's own message (English), for PNG_REASON_DAMAGED
};

// Why the last _lopen of a PNG failed.
const PngFailure& PngPictureFailure();
