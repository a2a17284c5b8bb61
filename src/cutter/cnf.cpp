// SPDX-License-Identifier: MIT
// The set's KiSS configuration as text: the picture's size, the palette file,
// one object line for each cel, and the set's one position line. Objects are
// numbered in the order written; their lines stand in the reverse order, so
// that a later name of the list lies above an earlier one (a viewer draws the
// first line on top): the list's order is the dressing order, the body first. A KiSS viewer draws each cel at its object's point plus the
// cel's own offsets, so an object's point is where the cel's pixels lay in
// the picture less those offsets. The text is the KiSS configuration
// writer's (kiss/configuration.h) from that record.
#include "cutter/cnf.h"

#include <cstdint>
#include <filesystem>

#include "cutter/report.h"
#include "kiss/configuration.h"
#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/kernel.h"

namespace {

constexpr size_t LongestLine = 255;    // KiSS reads lines of fewer than 256 characters
// A cel's line besides its name: "#N " before it (N of up to 8 digits) and
// " *0 :0" after it.
constexpr size_t CelLineRest = 1 + 8 + 1 + 6;

struct Placed {
  std::string native;  // the file on disk, to find it when a later file replaces it
  size_t object;
  size_t cel;
};

// The point at which the cel, drawn with its own offsets, covers the pixels
// it was cut from; a twin's pixels came from the first frame.
void PointOf(const CutFile& file, int* x, int* y) {
  const CelLayout& cel = file.told.cel;
  const int moved = file.told.kind == RUN_TWIN ? file.told.twinDistance : 0;
  *x = cel.cells.left - moved - cel.xOffset;
  *y = cel.cells.top - cel.yOffset;
}

// The file's name relative to the configuration's folder, CP932 with "/"
// between folders: a viewer that hands the name to the system finds it so on
// Linux as on Windows ("\" is a folder only on Windows). False when it
// cannot be written so.
bool RelativeName(const std::string& native, const std::string& folder, std::string* name) {
  const std::string relative =
      std::filesystem::path(native).lexically_relative(folder).generic_string();
  std::string cp932;
  if (relative.empty() || !Utf8ToCp932(relative, cp932)) return false;
  *name = cp932;
  return true;
}

// A configuration's fields are separated by blanks, and ";" starts a comment.
bool FitsConfiguration(const std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    const BYTE b = static_cast<BYTE>(name[i]);
    if (IsDBCSLeadByte(b)) {
      ++i;
    } else if (IsBlankChar(name[i]) || name[i] == ';') {
      return false;
    }
  }
  return true;
}

// The name of a cel or of the palette file as the configuration holds it; 0
// after a complaint when it cannot hold it.
int FileName(const CutFile& file, const std::string& folder, std::string* name) {
  if (RelativeName(file.native, folder, name) && FitsConfiguration(*name) &&
      name->size() + CelLineRest <= LongestLine)
    return 1;
  Complain(file.native, Said(TEXT_CUT_CNF_NAME_LEFT_OUT));
  return 0;
}

// Forgets the cels a file of the same path replaced.
void ForgetReplaced(const std::string& native, std::vector<Placed>* placed, SetLayout* layout) {
  for (Placed& p : *placed)
    if (p.native == native) {
      layout->objects[p.object].cels[p.cel].clear();
      p.native.clear();
    }
}

// Objects whose cels were all replaced go; the rest keep their order.
void DropEmptyObjects(SetLayout* layout) {
  std::vector<SetObject> kept;
  for (SetObject& object : layout->objects) {
    std::vector<std::string> cels;
    for (std::string& cel : object.cels)
      if (!cel.empty()) cels.push_back(cel);
    if (cels.empty()) continue;
    object.cels = cels;
    kept.push_back(object);
  }
  layout->objects = kept;
}

}  // namespace

int LayOutSet(const std::vector<CutFile>& files, const std::string& folder, SetLayout* layout) {
  layout->width = HeaderWidth(PictureHeader);
  layout->height = HeaderRows(PictureHeader);
  layout->palette.clear();
  layout->objects.clear();
  std::vector<Placed> placed;
  int complete = 1;
  // The object each written file was placed in, for a twin's first cel.
  std::vector<size_t> objectOf(files.size(), SIZE_MAX);
  for (size_t i = 0; i < files.size(); ++i) {
    const CutFile& file = files[i];
    if (!file.written) continue;
    ForgetReplaced(file.native, &placed, layout);
    if (file.told.kind == RUN_PALETTE) {
      layout->palette.clear();
      if (!FileName(file, folder, &layout->palette)) layout->palette.clear();
      continue;
    }
    std::string name;
    if (!FileName(file, folder, &name)) {
      complete = 0;
      continue;
    }
    int x = 0, y = 0;
    PointOf(file, &x, &y);
    const CutFile* first = FirstCelOf(files, i);
    const size_t firstObject = first != nullptr ? objectOf[i - 1] : SIZE_MAX;
    const bool joins = firstObject != SIZE_MAX && layout->objects[firstObject].x == x &&
                       layout->objects[firstObject].y == y;
    if (!joins) layout->objects.push_back({x, y, {}});
    const size_t object = joins ? firstObject : layout->objects.size() - 1;
    layout->objects[object].cels.push_back(name);
    placed.push_back({file.native, object, layout->objects[object].cels.size() - 1});
    objectOf[i] = object;
  }
  DropEmptyObjects(layout);
  return complete;
}

std::string ConfigurationMarker(const std::string& listName) {
  // Control bytes as printed names show them ("\012"), so that the marker is
  // always one line. CP932 has no control byte inside a character.
  std::string name;
  for (const char c : listName) {
    const BYTE b = static_cast<BYTE>(c);
    if (b >= 0x20 && b != 0x7F) {
      name += c;
      continue;
    }
    const char octal[] = {'\\', static_cast<char>('0' + (b >> 6)),
                          static_cast<char>('0' + ((b >> 3) & 7)),
                          static_cast<char>('0' + (b & 7))};
    name.append(octal, sizeof octal);
  }
  return "; made by pictrim-cut from " + name + " - delete this line to keep your edits";
}

size_t MarkerLineBytes(const std::string& marker) {
  return marker.size() + 2;
}

bool BeginsWithMarker(const std::string& head, const std::string& marker) {
  if (head.compare(0, marker.size(), marker) != 0 || head.size() < marker.size()) return false;
  const std::string end = head.substr(marker.size(), 2);
  return end.empty() || end[0] == '\n' || end == "\r\n" || end == "\r";
}

std::string ConfigurationText(const std::string& marker, const SetLayout& layout) {
  KissConfiguration configuration;
  configuration.width = layout.width;
  configuration.height = layout.height;
  configuration.palettes = {layout.palette};
  // The last cel written first: it lies on top, the first at the bottom.
  for (size_t n = layout.objects.size(); n-- > 0;) {
    const std::vector<std::string>& cels = layout.objects[n].cels;
    for (size_t c = cels.size(); c-- > 0;)
      configuration.cels.push_back({.object = static_cast<int>(n),
                                    .fix = 0,
                                    .file = cels[c],
                                    .palette = 0,
                                    .sets = 1,  // set 0
                                    .transparency = 0,
                                    .line = 0});
  }
  // One point for each object, in object order.
  KissPlaces places = {0, {}};
  for (const SetObject& object : layout.objects) places.points.push_back({true, object.x, object.y});
  configuration.sets = {places};
  return ConfigurationText(configuration, {marker});
}
