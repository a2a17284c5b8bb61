// SPDX-License-Identifier: MIT
// make-example: paints the example set (a paper doll cut into seven cels)
// and writes doll.bmp, its cel name list doll.cpn, and expected.txt, what
// each frame must give as a cel, worked out from the painting itself.
//
//   make-example DIR          writes the three files into DIR
//   make-example --check DIR  exit 1 unless DIR holds exactly these files
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "painting.h"

namespace {

constexpr int Width = 320;
constexpr int Height = 200;
constexpr int None = -1;

// Palette indices; the background is not index 0, so a run swaps 0 and 7.
enum Colour {
  Black = 0,
  Skin = 1,
  Red = 2,
  Blue = 3,
  Yellow = 4,
  Brown = 5,
  Green = 6,
  Background = 7,
  Magenta = 8,
  Orange = 9,
  White = 10,
  DarkGrey = 11,
  Pink = 12,
  Cyan = 13,
  Navy = 14,
  Grey = 15,
};

using painting::ReadAll;
using painting::Rgb;
const Rgb Colours[16] = {
    {0, 0, 0},       {255, 224, 189}, {200, 30, 40},   {40, 60, 200},
    {250, 210, 60},  {120, 70, 30},   {40, 160, 60},   {230, 240, 250},
    {200, 0, 200},   {250, 140, 20},  {255, 255, 255}, {64, 64, 64},
    {250, 170, 200}, {60, 200, 220},  {20, 30, 90},    {128, 128, 128},
};

using Grid = std::vector<int>;  // Width x Height, row 0 at the top

Grid Picture(Width* Height, Background);

// What one frame must give: the painted pixels that belong to its cel.
struct Cel {
  std::string name;
  int left, top, right, bottom;
  bool offsetMark;
  Grid content = Grid(Width * Height, None);
};
std::deque<Cel> Cels;  // stays in place as it grows

using Shape = std::function<bool(int x, int y)>;

Shape Rect(int x0, int y0, int x1, int y1) {
  return [=](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Shape Disc(int cx, int cy, int r) {
  return [=](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Paints into the picture, and into a cel's content at `shift` columns right.
void Paint(const Shape& shape, int colour, Cel* cel = nullptr, int shift = 0) {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      if (!shape(x, y)) continue;
      Picture[y * Width + x] = colour;
      if (cel != nullptr) cel->content[y * Width + x + shift] = colour;
    }
}

void Forget(const Shape& shape, Cel* cel) {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (shape(x, y)) cel->content[y * Width + x] = None;
}

Cel* Frame(const std::string& name, int left, int top, int right, int bottom, int colour) {
  Paint(
      [=](int x, int y) {
        bool across = (y == top || y == bottom) && x >= left && x <= right;
        bool down = (x == left || x == right) && y >= top && y <= bottom;
        return across || down;
      },
      colour);
  Cels.push_back({name, left, top, right, bottom, false});
  return &Cels.back();
}

void PaintDoll() {
  // A body without the offset mark: cut to its content, offsets 0.
  Cel* body = Frame("body.Cel", 10, 20, 69, 109, Green);
  Paint(Disc(40, 35, 10), Skin, body);
  Paint(Rect(36, 33, 36, 33), Black, body);
  Paint(Rect(44, 33, 44, 33), Black, body);
  Paint(Rect(37, 46, 43, 50), Skin, body);
  Paint([](int x, int y) { return y >= 51 && y <= 95 && std::abs(x - 40) <= 8 + (y - 51) / 4; },
        Red, body);
  Paint(Rect(33, 96, 37, 104), Skin, body);
  Paint(Rect(43, 96, 47, 104), Skin, body);

  // Hair with the offset mark: it keeps its place in the frame.
  Cel* hair = Frame("hair.cel", 90, 20, 139, 59, Green);
  Paint(Rect(92, 21, 92, 21), DarkGrey);
  hair->offsetMark = true;
  Paint([](int x, int y) { return Disc(115, 38, 12)(x, y) && !(y > 36 && std::abs(x - 115) < 8); },
        Yellow, hair);

  // A twin pair: the sleeve painted over the arm moves into the twin, where
  // its place is painted in the twin markers' colour; the cuff is the twin's own.
  Cel* arm = Frame("arm.Cel", 160, 20, 199, 69, Magenta);
  Cel* twin = Frame("arm_.Cel", 220, 20, 259, 69, Magenta);
  Paint(Rect(161, 21, 161, 21), Orange);
  Paint(Rect(221, 21, 221, 21), Orange);
  Paint(Rect(175, 30, 181, 62), Skin, arm);
  Paint(Rect(172, 26, 184, 40), Red, twin, 60);
  Forget(Rect(172, 26, 184, 40), arm);
  Paint(Rect(232, 26, 244, 40), Orange);
  Paint(Rect(232, 41, 244, 42), Blue, twin);

  Cel* shoe = Frame("shoe.Cel", 90, 130, 119, 149, DarkGrey);
  Paint(Rect(96, 136, 110, 144), Brown, shoe);
  Paint(Rect(111, 140, 114, 144), Brown, shoe);
  Paint(Rect(96, 145, 114, 145), Black, shoe);

  // The list has four names: the last two frames get numbered names.
  Cel* button = Frame("Kiss0000.Cel", 140, 130, 145, 135, Green);  // the smallest frame
  Paint(Rect(142, 132, 143, 133), Blue, button);
  Paint(Rect(144, 134, 144, 134), White, button);

  Cel* ribbon = Frame("Kiss0001.Cel", 215, 130, 294, 179, Navy);
  Paint([](int x, int y) { return x >= 225 && x <= 253 && std::abs(y - 155) <= (254 - x) / 2; },
        Pink, ribbon);
  Paint([](int x, int y) { return x >= 257 && x <= 285 && std::abs(y - 155) <= (x - 256) / 2; },
        Pink, ribbon);
  Paint(Rect(254, 151, 256, 159), Red, ribbon);

  // A stray dot: too small to be a cel.
  Paint(Rect(300, 100, 300, 100), Grey);
}

// ---- The files --------------------------------------------------------------

const char ListText[] =
    "# Pictrim example: a paper doll in seven cels\n"
    "<doll.bmp\n"
    "body\n"
    "hair.cel\n"
    "arm\n"
    "shoe\n"
    "%doll.kcf\n";

// The run moves the background to index 0 and index 0 to the background's.
int CelIndex(int painted) {
  if (painted == Background) return 0;
  if (painted == 0) return Background;
  return painted;
}

struct Box {
  int x0, y0, x1, y1;
};

void WriteRows(std::ostringstream& out, const Cel& cel, const Box& box) {
  char hex[3];
  for (int y = box.y0; y <= box.y1; ++y) {
    out << "row ";
    for (int x = box.x0; x <= box.x1; ++x) {
      int painted = cel.content[y * Width + x];
      std::snprintf(hex, sizeof hex, "%02x", painted == None ? 0 : CelIndex(painted));
      out << hex;
    }
    out << "\n";
  }
}

// The smallest rectangle of the frame's search area holding its content.
Box ContentBox(const Cel& cel) {
  Box box = {cel.right, cel.bottom, cel.left, cel.top};
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      if (cel.content[y * Width + x] == None) continue;
      if (x < cel.left + 2 || x > cel.right - 1 || y < cel.top + 2 || y > cel.bottom - 1) {
        std::fprintf(stderr, "make-example: %s has paint outside its search area\n",
                     cel.name.c_str());
        std::exit(3);
      }
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
  return box;
}

std::string ExpectedText() {
  std::ostringstream out;
  out << "# What make-example painted into each frame of doll.bmp, as the cels of a\n"
         "# run with the default settings hold it (index 0 and the background's index\n"
         "# exchanged). Made by make-example, not by cutting.\n"
         "#   picture FILE WIDTH HEIGHT background INDEX colours COUNT\n"
         "#   cel NAME frame LEFT TOP RIGHT BOTTOM size W H offset X Y, then H rows\n"
         "#   fixed NAME size W H: the same cel with bOffsetUse off, then H rows\n"
         "#   palette NAME, stray X Y (a dot too small to cut)\n";
  out << "picture doll.bmp " << Width << " " << Height << " background " << Background
      << " colours 16\n";
  for (const Cel& cel : Cels) {
    Box box = ContentBox(cel);
    int xOffset = cel.offsetMark ? box.x0 - cel.left : 0;
    int yOffset = cel.offsetMark ? box.y0 - cel.top : 0;
    out << "cel " << cel.name << " frame " << cel.left << " " << cel.top << " " << cel.right << " "
        << cel.bottom << " size " << box.x1 - box.x0 + 1 << " " << box.y1 - box.y0 + 1 << " offset "
        << xOffset << " " << yOffset << "\n";
    WriteRows(out, cel, box);
    if (!cel.offsetMark) continue;
    Box fixed = {cel.left + 2, cel.top + 2, cel.right - 2, cel.bottom - 2};
    out << "fixed " << cel.name << " size " << fixed.x1 - fixed.x0 + 1 << " "
        << fixed.y1 - fixed.y0 + 1 << "\n";
    WriteRows(out, cel, fixed);
  }
  out << "palette doll.kcf\n";
  out << "stray 300 100\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: make-example [--check] DIR\n");
    return 2;
  }
  const std::string dir = argv[argc - 1];
  PaintDoll();
  const std::pair<std::string, std::string> files[] = {
      {"doll.bmp",
       painting::BitmapFile(Width, Height, {std::begin(Colours), std::end(Colours)}, Picture)},
      {"doll.cpn", ListText},
      {"expected.txt", ExpectedText()}};
  int status = 0;
  for (const auto& [name, bytes] : files) {
    const std::string path = dir + "/" + name;
    if (check) {
      if (ReadAll(path) == bytes) continue;
      std::fprintf(stderr, "make-example: %s is not what make-example makes\n", path.c_str());
      status = 1;
    } else {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "make-example: cannot write %s\n", path.c_str());
        status = 1;
      }
    }
  }
  return status;
}
