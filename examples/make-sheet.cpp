// SPDX-License-Identifier: MIT
// make-sheet: paints the README's sheet, a small set that shows how a sheet
// is painted (the background pixel, a frame, its marks row, the offset mark,
// a twin pair, the order in which frames are met), and writes it with its
// list as sheet/sheet.bmp and sheet/sheet.cpn, and the same sheet enlarged
// twelve times with a grid and numbered callouts as sheet.png.
//
//   make-sheet DIR          writes the three files into DIR
//   make-sheet --check DIR  exit 1 unless DIR holds exactly these files (the
//                           PNG compared by its pixels)
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "painting.h"

namespace {

constexpr int Width = 44;
constexpr int Height = 24;

enum Colour { Background, Green, Grey, Orange, Red, Blue, Brown, Yellow, ColourCount };

using painting::ReadAll;
using painting::Rgb;
const Rgb Colours[ColourCount] = {
    {230, 240, 250}, {40, 120, 60}, {128, 128, 128}, {250, 140, 20},
    {200, 30, 40},   {40, 60, 200}, {120, 70, 30},   {250, 210, 60},
};

using Grid = std::vector<int>;  // Width x Height, row 0 at the top
Grid Sheet(Width* Height, Background);

void Fill(int x0, int y0, int x1, int y1, int colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Sheet[y * Width + x] = colour;
}

void Frame(int left, int top, int right, int bottom) {
  Fill(left, top, right, top, Green);
  Fill(left, bottom, right, bottom, Green);
  Fill(left, top, left, bottom, Green);
  Fill(right, top, right, bottom, Green);
}

void PaintSheet() {
  // The hat, met first; the offset mark keeps it where it stands.
  Frame(2, 2, 13, 13);
  Fill(4, 3, 4, 3, Grey);
  Fill(6, 7, 9, 9, Red);
  Fill(5, 10, 10, 10, Red);
  // The shirt and its twin: the twin marker pairs them, and the sleeves'
  // places, painted orange in the twin, take the sleeves into it.
  Frame(16, 2, 27, 13);
  Fill(17, 3, 17, 3, Orange);
  Fill(19, 6, 24, 11, Blue);
  Fill(18, 6, 18, 8, Yellow);
  Fill(25, 6, 25, 8, Yellow);
  Frame(30, 2, 41, 13);
  Fill(31, 3, 31, 3, Orange);
  Fill(32, 6, 32, 8, Orange);
  Fill(39, 6, 39, 8, Orange);
  // The shoe's corner stands a row above the bag's: the shoe is met first.
  Frame(18, 16, 27, 22);
  Fill(20, 18, 25, 20, Brown);
  Frame(2, 17, 11, 22);
  Fill(4, 19, 9, 20, Red);
}

const char ListText[] =
    "# The README's sheet: four frames, one of them a twin pair\n"
    "<sheet.bmp\n"
    "hat\n"
    "shirt\n"
    "shoe\n"
    "bag\n"
    "%sheet.kcf\n";

// ---- The enlarged picture ---------------------------------------------------

constexpr int Scale = 12;   // pixels of the picture a pixel of the sheet takes
constexpr int Margin = 48;  // room around it for the callouts
constexpr int ImageWidth = Width * Scale + 2 * Margin;
constexpr int ImageHeight = Height * Scale + 2 * Margin;

struct Image {
  std::vector<uint8_t> rgb = std::vector<uint8_t>(ImageWidth * ImageHeight * 3, 255);
  void Put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= ImageWidth || y >= ImageHeight) return;
    uint8_t* p = &rgb[(y * ImageWidth + x) * 3];
    p[0] = static_cast<uint8_t>(c.r);
    p[1] = static_cast<uint8_t>(c.g);
    p[2] = static_cast<uint8_t>(c.b);
  }
};

// A sheet coordinate (in pixels of the sheet, a half at a pixel's middle) in the image.
int At(double sheet) {
  return Margin + static_cast<int>(sheet * Scale);
}

// Digits of 5 x 7 dots, rows top first, the high bit of 5 at the left.
const uint8_t Digits[10][7] = {
    {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},  {14, 17, 1, 2, 4, 8, 31},
    {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2}, {31, 16, 30, 1, 1, 17, 14},
    {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},   {14, 17, 17, 14, 17, 17, 14},
    {14, 17, 17, 15, 1, 2, 12},
};

void Line(Image& image, int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    for (int t = 0; t < 2; ++t) image.Put(x0 + t, y0, {0, 0, 0}), image.Put(x0, y0 + t, {0, 0, 0});
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * error;
    if (e2 >= dy) error += dy, x0 += sx;
    if (e2 <= dx) error += dx, y0 += sy;
  }
}

// A numbered callout at (lx, ly) with its line to (tx, ty), sheet coordinates.
void Callout(Image& image, int number, double lx, double ly, double tx, double ty) {
  const int cx = At(lx), cy = At(ly);
  Line(image, cx, cy, At(tx), At(ty));
  for (int y = -14; y <= 14; ++y)
    for (int x = -14; x <= 14; ++x) {
      const int d = x * x + y * y;
      if (d <= 14 * 14) image.Put(cx + x, cy + y, d >= 12 * 12 ? Rgb{0, 0, 0} : Rgb{255, 255, 210});
    }
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col)
      if (Digits[number][row] & (16 >> col))
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 3; ++x)
            image.Put(cx - 7 + col * 3 + x, cy - 10 + row * 3 + y, {0, 0, 0});
}

Image Enlarged() {
  Image image;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      for (int py = 0; py < Scale; ++py)
        for (int px = 0; px < Scale; ++px) {
          const bool grid = px == 0 || py == 0;  // a faint line between the sheet's pixels
          Rgb c = Colours[Sheet[y * Width + x]];
          // The hat's marks row, tinted where it is background, for callout 3.
          if (y == 3 && x >= 3 && x <= 12 && Sheet[y * Width + x] == Background)
            c = {255, 244, 180};
          if (grid) c = {c.r * 7 / 8, c.g * 7 / 8, c.b * 7 / 8};
          image.Put(Margin + x * Scale + px, Margin + y * Scale + py, c);
        }
  Callout(image, 1, -2.2, -2.2, 0.5, 0.5);    // the background pixel
  Callout(image, 2, 9.5, -2.6, 9.5, 2.5);     // a frame's border
  Callout(image, 3, -2.6, 3.5, 3.5, 3.5);     // the marks row
  Callout(image, 4, 4.5, -2.6, 4.5, 3.5);     // the offset mark
  Callout(image, 5, 17.5, -2.6, 17.5, 3.5);   // the twin marker
  Callout(image, 6, 34.5, -2.6, 32.5, 7.5);   // the twin, where its first frame's pixels go
  Callout(image, 7, 16.0, 26.2, 18.5, 16.5);  // the shoe's corner, met third
  Callout(image, 8, -0.5, 26.2, 2.5, 17.5);   // the bag's, met last
  return image;
}

void AppendPng(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}
void NoFlush(png_structp) {}
void Fail(png_structp, png_const_charp message) {
  std::fprintf(stderr, "make-sheet: libpng: %s\n", message);
  std::exit(3);
}

std::string PngFile(const Image& image) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendPng, NoFlush);
  png_set_IHDR(png, info, ImageWidth, ImageHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < ImageHeight; ++y)
    png_write_row(png, const_cast<png_bytep>(&image.rgb[y * ImageWidth * 3]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A PNG's pixels as RGB, or empty when it is no PNG of the picture's size.
std::vector<uint8_t> PngPixels(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  if (!read || image.width != ImageWidth || image.height != ImageHeight) return {};
  return pixels;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "make-sheet: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: make-sheet [--check] DIR\n");
    return 2;
  }
  const std::string dir = argv[argc - 1];
  PaintSheet();
  const Image enlarged = Enlarged();
  const std::pair<std::string, std::string> files[] = {
      {"sheet/sheet.bmp",
       painting::BitmapFile(Width, Height, {std::begin(Colours), std::end(Colours)}, Sheet)},
      {"sheet/sheet.cpn", ListText}};
  int status = 0;
  for (const auto& [name, bytes] : files) {
    const std::string path = dir + "/" + name;
    if (!check) {
      if (!Write(path, bytes)) status = 1;
    } else if (ReadAll(path) != bytes) {
      std::fprintf(stderr, "make-sheet: %s is not what make-sheet makes\n", path.c_str());
      status = 1;
    }
  }
  const std::string png = dir + "/sheet.png";
  if (!check) {
    if (!Write(png, PngFile(enlarged))) status = 1;
  } else if (PngPixels(png) != enlarged.rgb) {
    std::fprintf(stderr, "make-sheet: %s is not what make-sheet paints\n", png.c_str());
    status = 1;
  }
  return status;
}
