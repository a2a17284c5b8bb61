// SPDX-License-Identifier: MIT
// Writes test PNGs with libpng into a string. Every call the tests make is
// valid, so libpng's errors end the test program.
#include "support/png_file.h"

#include <png.h>

#include <cstdlib>

namespace fixtures {

namespace {

// libpng hands over the file in pieces, so each call adds to the string that MakePng registered as
// the I/O pointer.
void Append(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// A string has nothing to flush. Passing null instead would make libpng use its default flush,
// which takes the I/O pointer for a FILE.
void Flush(png_structp) {}

// libpng requires that an error handler not return. Ending the program here spares MakePng a
// setjmp.
void Abort(png_structp, png_const_charp) {
  std::abort();
}

int ColorType(PngKind kind) {
  switch (kind) {
    case PngKind::Palette:
      return PNG_COLOR_TYPE_PALETTE;
    case PngKind::Grey:
    case PngKind::Grey16:
      return PNG_COLOR_TYPE_GRAY;
    case PngKind::GreyAlpha:
      return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PngKind::Rgb:
      break;
  }
  return PNG_COLOR_TYPE_RGB;
}

// One row as libpng takes it: a byte a sample (packed by libpng for fewer
// than 8 bits), two for 16 bits.
std::vector<png_byte> Row(const uint8_t* indices, int width, const std::vector<Rgb>& colors,
                          PngKind kind) {
  std::vector<png_byte> row;
  for (int x = 0; x < width; ++x) {
    const uint8_t v = indices[x];
    switch (kind) {
      case PngKind::Palette:
      case PngKind::Grey:
        row.push_back(v);
        break;
      case PngKind::Grey16:
        // The same byte twice makes v * 256 + v, so 128 becomes 32896, and the byte order doesn't
        // matter.
        row.insert(row.end(), {v, v});
        break;
      case PngKind::GreyAlpha:
        row.insert(row.end(), {v, 255});
        break;
      case PngKind::Rgb:
        // Only this kind looks up `colors` here, so each index must be below its size.
        row.insert(row.end(), {colors[v].r, colors[v].g, colors[v].b});
        break;
    }
  }
  return row;
}

}  // namespace

std::vector<Rgb> GreyLevels(int bits) {
  std::vector<Rgb> greys;
  const int levels = 1 << bits;
  for (int v = 0; v < levels; ++v) {
    // The division is exact for 1, 2, 4 and 8 bits: 2 bits give 0, 85, 170 and 255. Zero bits
    // would divide by zero.
    const auto g = static_cast<uint8_t>(v * 255 / (levels - 1));
    greys.push_back({g, g, g});
  }
  return greys;
}

std::string MakePng(int width, int height, const std::vector<uint8_t>& indices,
                    const std::vector<Rgb>& colors, const PngSpec& spec) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Abort, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, Append, Flush);
  // `bitDepth` counts only for Palette and Grey; the other kinds fix their own depth.
  const int depth = spec.kind == PngKind::Grey16                                  ? 16
                    : spec.kind == PngKind::Palette || spec.kind == PngKind::Grey ? spec.bitDepth
                                                                                  : 8;
  png_set_IHDR(png, info, width, height, depth, ColorType(spec.kind),
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const Rgb& c : colors) palette.push_back({c.r, c.g, c.b});
  if (spec.kind == PngKind::Palette)
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  // Row gives a byte a sample, so libpng must pack them: at 2 bits, four pixels go into one byte.
  if (depth < 8) png_set_packing(png);
  std::vector<std::vector<png_byte>> rows;
  std::vector<png_bytep> pointers;
  // `indices` must hold at least width * height entries.
  for (int y = 0; y < height; ++y)
    rows.push_back(Row(indices.data() + static_cast<size_t>(y) * width, width, colors, spec.kind));
  // The pointers borrow from `rows`, which must stay unchanged until the image is written.
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes the whole image at once because Adam7 goes over the rows in seven passes.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace fixtures
