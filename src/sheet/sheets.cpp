// SPDX-License-Identifier: MIT
// Laying a set out as sheets. Each frame is a one-pixel border with the
// offset mark set and the cel's pixels as its fixed area, two cells inside
// the border on the left and top and two on the right and bottom, so that
// the cutter (offset mark on, bOffsetUse off) gives the cel's whole box
// back. Frames stand one background pixel apart and off the sheet's outer
// ring, which the cutter never reads: frames of one colour that touched
// would be measured as one.
#include "sheet/sheets.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/case_fold.h"
#include "platform/encoding.h"
#include "sheet/packing.h"

namespace {

constexpr int FrameExtra = 4;  // border and mark row (or column) on one side, border and ring on the other
constexpr int Gap = 1;         // background between frames
constexpr int Ring = 1;        // the sheet's outer ring, never read

int SquaredDistance(const uint8_t* a, const uint8_t* b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

// The index of the palette's first group farthest in colour from entry 0,
// the background's; the lowest such. 0 when every entry has its colour.
int FarthestIndex(const KissPalette& palette) {
  int best = 0, bestDistance = 0;
  for (int i = 1; i < palette.colors; ++i) {
    const int distance = SquaredDistance(&palette.rgb[i * 3], &palette.rgb[0]);
    if (distance > bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

const KissPalette& PaletteOf(const KissSet& set, const Sheet& sheet) {
  return set.files[sheet.paletteFile].palette;
}

// The largest index the cels use, read a row at a time.
int LargestIndex(const KissSet& set, const std::vector<size_t>& files) {
  int largest = 0;
  std::vector<uint8_t> row;
  for (const size_t file : files) {
    const KissCel& cel = set.files[file].cel;
    row.resize(static_cast<size_t>(cel.width));
    for (int y = 0; y < cel.height; ++y) {
      CelRowIndices(set.files[file].bytes, cel, y, row.data());
      largest = std::max<int>(largest, *std::max_element(row.begin(), row.end()));
    }
  }
  return largest;
}

// The last part of a CP932 name ("\" or "/" before it) without its
// extension, as UTF-8 fit for a file name.
std::string Stem(const std::string& name) {
  std::string utf8;
  if (!Cp932ToUtf8(name, utf8)) utf8 = "sheet";
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  const size_t slash = utf8.rfind('/');
  if (slash != std::string::npos) utf8.erase(0, slash + 1);
  const size_t dot = utf8.rfind('.');
  if (dot != std::string::npos && dot > 0) utf8.erase(dot);
  for (char& c : utf8)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  return utf8.empty() || utf8 == "." || utf8 == ".." ? "sheet" : utf8;
}

// One palette's cels, in the order of their first lines.
struct PaletteCels {
  size_t paletteFile;
  std::string paletteName;
  std::vector<size_t> files;
  std::vector<std::string> names;
};

void LayOutPalette(const KissSet& set, const PaletteCels& group, const std::string& stem,
                   std::vector<Sheet>* sheets) {
  std::vector<PackBox> boxes;
  for (const size_t file : group.files) {
    const KissCel& cel = set.files[file].cel;
    const SheetFrame frame = FrameAround(0, 0, cel.width, cel.height);
    boxes.push_back({frame.right + 1 + Gap, frame.bottom + 1 + Gap});
  }
  // The packing area starts inside the ring; a box's gap may lie on the far
  // ring, which is background too.
  const PackResult packed = PackBoxes(boxes, SheetMostColumns - 2 * Ring + Gap,
                                      SheetMostRows - 2 * Ring + Gap);
  const KissPalette& palette = set.files[group.paletteFile].palette;
  int border = FarthestIndex(palette);
  if (border == 0) border = std::min(palette.colors, 255);
  const size_t first = sheets->size();
  for (size_t s = 0; s < packed.extents.size(); ++s) {
    Sheet sheet;
    sheet.stem = stem + "-" + std::to_string(s + 1);
    sheet.paletteFile = group.paletteFile;
    sheet.paletteName = group.paletteName;
    sheet.width = packed.extents[s].width + Ring;
    sheet.height = packed.extents[s].height + Ring;
    sheet.border = border;
    sheets->push_back(sheet);
  }
  for (size_t i = 0; i < group.files.size(); ++i) {
    const PackPlace& place = packed.places[i];
    const KissCel& cel = set.files[group.files[i]].cel;
    (*sheets)[first + place.sheet].cels.push_back(
        {group.files[i], group.names[i],
         FrameAround(place.x + Ring, place.y + Ring, cel.width, cel.height)});
  }
  for (size_t s = first; s < sheets->size(); ++s)
    std::sort((*sheets)[s].cels.begin(), (*sheets)[s].cels.end(),
              [](const SheetCel& a, const SheetCel& b) {
                return a.frame.top != b.frame.top ? a.frame.top < b.frame.top
                                                  : a.frame.left < b.frame.left;
              });
}

void PutFrame(const Sheet& sheet, const SheetFrame& frame, uint8_t* pixels) {
  const auto cell = [&](int x, int y) -> uint8_t& {
    return pixels[static_cast<size_t>(y) * sheet.width + x];
  };
  const uint8_t border = static_cast<uint8_t>(sheet.border);
  for (int x = frame.left; x <= frame.right; ++x) cell(x, frame.top) = cell(x, frame.bottom) = border;
  for (int y = frame.top; y <= frame.bottom; ++y) cell(frame.left, y) = cell(frame.right, y) = border;
  cell(frame.left + 2, frame.top + 1) = border;  // the offset mark
}

}  // namespace

SheetFrame FrameAround(int left, int top, int width, int height) {
  const int inside = FrameSmallestInside;
  return {left, top, left + std::max(width, inside) + FrameExtra - 1,
          top + std::max(height, inside) + FrameExtra - 1};
}

bool ListableName(const std::string& name) {
  if (name.empty() || name.size() > 79) return false;
  for (const char c : name) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return false;
  }
  if (name[0] == '#' || name[0] == '%' || name[0] == '<' || name[0] == ' ') return false;
  // The list adds an extension to a name whose last part has none.
  std::string utf8;
  if (!Cp932ToUtf8(name, utf8)) return false;
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  const size_t slash = utf8.rfind('/');
  const std::string last = slash == std::string::npos ? utf8 : utf8.substr(slash + 1);
  return last.find('.') != std::string::npos;
}

void PlanSheets(const KissSet& set, std::vector<Sheet>* sheets, std::vector<SheetNote>* notes) {
  sheets->clear();
  notes->clear();
  std::vector<PaletteCels> groups;
  std::map<size_t, size_t> groupOf;  // palette file -> group
  std::set<size_t> seen;             // cel files laid out or left out
  const auto& lines = set.configuration.cels;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int file = set.celFiles[i];
    if (file < 0 || !seen.insert(static_cast<size_t>(file)).second) continue;
    const KissCel& cel = set.files[file].cel;
    const std::string& name = lines[i].file;
    if (cel.bits == 32) {
      notes->push_back({name, SHEET_CEL_COLOURS});
      continue;
    }
    const size_t paletteFile = static_cast<size_t>(set.paletteFiles[lines[i].palette]);
    const std::string& paletteName = set.configuration.palettes[lines[i].palette];
    if (!ListableName(name) || !ListableName(paletteName)) {
      notes->push_back({ListableName(name) ? paletteName : name, SHEET_NAME_NOT_LISTABLE});
      continue;
    }
    if (CelRest(set.files[file].bytes, cel).tail.size() > LayoutTailCap)
      notes->push_back({name, SHEET_TAIL_NOT_KEPT});
    auto known = groupOf.find(paletteFile);
    if (known == groupOf.end()) {
      known = groupOf.emplace(paletteFile, groups.size()).first;
      groups.push_back({paletteFile, paletteName, {}, {}});
    }
    groups[known->second].files.push_back(static_cast<size_t>(file));
    groups[known->second].names.push_back(name);
  }
  std::set<std::string> stems;  // ASCII case folded: one sheet name in any file system
  for (const PaletteCels& group : groups) {
    if (PaletteRest(set.files[group.paletteFile].bytes, set.files[group.paletteFile].palette)
            .tail.size() > LayoutTailCap)
      notes->push_back({group.paletteName, SHEET_TAIL_NOT_KEPT});
    const std::string stem = Stem(group.paletteName);
    std::string chosen = stem;
    for (int n = 2; stems.count(AsciiUpperText(chosen)) != 0; ++n) chosen = stem + "_" + std::to_string(n);
    stems.insert(AsciiUpperText(chosen));
    LayOutPalette(set, group, chosen, sheets);
  }
}

std::vector<uint8_t> SheetPixels(const KissSet& set, const Sheet& sheet) {
  std::vector<uint8_t> pixels(static_cast<size_t>(sheet.width) * sheet.height, 0);
  for (const SheetCel& placed : sheet.cels) {
    PutFrame(sheet, placed.frame, pixels.data());
    const KissCel& cel = set.files[placed.file].cel;
    for (int y = 0; y < cel.height; ++y)
      CelRowIndices(set.files[placed.file].bytes, cel, y,
                    pixels.data() + static_cast<size_t>(placed.frame.top + 2 + y) * sheet.width +
                        placed.frame.left + 2);
  }
  return pixels;
}

std::vector<uint8_t> SheetColours(const KissSet& set, const Sheet& sheet) {
  const KissPalette& palette = PaletteOf(set, sheet);
  std::vector<size_t> files;
  for (const SheetCel& cel : sheet.cels) files.push_back(cel.file);
  const int entries = std::max({palette.colors, LargestIndex(set, files) + 1, sheet.border + 1});
  std::vector<uint8_t> rgb(static_cast<size_t>(entries) * 3, 0);
  std::copy_n(palette.rgb.begin(), static_cast<size_t>(palette.colors) * 3, rgb.begin());
  if (sheet.border >= palette.colors) {
    // No entry stands out from the background: the frames get one that does.
    const bool light = palette.rgb[0] + palette.rgb[1] + palette.rgb[2] >= 384;
    std::fill_n(&rgb[sheet.border * 3], 3, light ? 0 : 255);
  }
  return rgb;
}

std::string SheetList(const Sheet& sheet) {
  std::string list = "<" + sheet.stem + ".png\r\n";
  for (const SheetCel& cel : sheet.cels) list += cel.name + "\r\n";
  list += "%" + sheet.paletteName + "\r\n";
  return list;
}

SheetLayout SheetLayoutOf(const KissSet& set, const Sheet& sheet) {
  SheetLayout layout;
  layout.image = sheet.stem + ".png";
  layout.width = sheet.width;
  layout.height = sheet.height;
  Cp932ToUtf8(sheet.paletteName, layout.paletteName);
  const KissSetFile& palette = set.files[sheet.paletteFile];
  layout.palette = palette.palette;
  layout.paletteRest = PaletteRest(palette.bytes, palette.palette);
  if (layout.paletteRest.tail.size() > LayoutTailCap) layout.paletteRest.tail.clear();
  for (const SheetCel& placed : sheet.cels) {
    const KissSetFile& file = set.files[placed.file];
    LayoutFrame frame;
    Cp932ToUtf8(placed.name, frame.name);
    frame.x = placed.frame.left + 2;
    frame.y = placed.frame.top + 2;
    frame.cel = file.cel;
    frame.rest = CelRest(file.bytes, file.cel);
    if (frame.rest.tail.size() > LayoutTailCap) frame.rest.tail.clear();
    layout.frames.push_back(frame);
  }
  return layout;
}
