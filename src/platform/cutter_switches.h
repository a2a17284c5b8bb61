// SPDX-License-Identifier: MIT
// Switches of the platform layer that only pictrim-cut turns on: a dry run's
// streams and UTF-8 lists. The window program sets none of them, so it
// reads and writes files exactly as described in kernel.h. And PNG
// pictures, which both programs read: on unless a test turns it off.
#pragma once

#include <string>

// ---- Dry runs -----------------------------------------------------------------
//
// While on, a "w+b" stream (StreamCreate) checks everything a real open
// checks (a name that does not convert, a place outside, a folder, a
// read-only file or a set's device as target, a missing or unwritable
// folder, a file name too long for the file system) and refuses the same
// names, then takes every write and makes nothing: no file, no temporary
// file. Its close gives 0.
void SetOutputDiscarded(int on);
int OutputDiscarded();

// ---- UTF-8 lists -----------------------------------------------------------------
//
// While on, a text stream ("rt", "r+t") reads its file as UTF-8: a byte-order mark
// at its start is skipped, and each line (after the CRs are dropped and up to
// a Ctrl-Z, as always) is converted to CP932 as it is read, so the program
// sees the CP932 text it reads from any list. A line that does not convert
// reads as an empty line; `unconverted` (may be null) is told of it as it was
// read, without its line feed. A line longer than 4,096 bytes is converted in
// parts of that size, each cut at a whole character.
// A text stream whose file begins with the byte-order mark is read so whether
// the switch is on or not (in the window program too): the file says it is
// UTF-8. `unconverted` is kept either way; while it is null, a line that does
// not convert is not dropped but reads with DEL (0x7F) for each character
// CP932 lacks, so that the names after it keep their places and the program
// refuses that name for its control byte.
void SetTextStreamsUtf8(int on, void (*unconverted)(const std::string& line));

// ---- PNG pictures ----------------------------------------------------------------
//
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
