// SPDX-License-Identifier: MIT
// The sheet's PNG through libpng's write functions, into a string. A libpng
// error ends the write through its long jump, and the string is dropped.
#include "sheet/sheet_png.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace {

// Memory running out while the file grows is libpng's error, raised once
// the exception is over.
void Append(png_structp png, png_bytep data, size_t length) {
  bool appended = true;
  try {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(png, "out of memory");
}

void Flush(png_structp) {}

// libpng's errors end the write quietly: the caller says what failed.
void QuietError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void QuietWarning(png_structp, png_const_charp) {}

// Holds nothing a long jump would have to free: the colours and the output
// belong to the caller.
void WriteRows(png_structp png, png_infop info, int width, int height,
               const std::vector<uint8_t>& indices, std::vector<png_color>& colours) {
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  // Palette pictures pack best unfiltered; a middle level keeps the write quick.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(indices.data() + static_cast<size_t>(y) * width));
  png_write_end(png, info);
}

// The long jump of a libpng error lands here; nothing in this function
// holds what it would have to free.
bool WritePng(std::string* out, int width, int height, const std::vector<uint8_t>& indices,
              std::vector<png_color>& colours) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  volatile bool written = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, out, Append, Flush);
    WriteRows(png, info, width, height, indices, colours);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return written;
}

}  // namespace

std::string IndexedPng(int width, int height, const std::vector<uint8_t>& indices,
                       const std::vector<uint8_t>& rgb) {
  std::string out;
  if (width <= 0 || height <= 0 || rgb.size() < 3 || rgb.size() > 256 * 3 ||
      indices.size() < static_cast<size_t>(width) * height)
    return out;
  std::vector<png_color> colours(rgb.size() / 3);
  for (size_t i = 0; i < colours.size(); ++i)
    colours[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  if (!WritePng(&out, width, height, indices, colours)) out.clear();
  return out;
}
