// SPDX-License-Identifier: MIT
// The set's data as the page's script reads it. Each distinct palette file
// and each distinct cel file is held once, whatever the number of lines
// naming it. The value's fields:
//
//   width, height   the playfield
//   palettes        [palette][group]: "rrggbb" for each colour, as hex; the
//                   first is the background's (the first "%" line's, "" when
//                   it did not open); a cel's palette is an index here
//   images          each distinct cel file: bits (4 or 8), width, height,
//                   x, y (its offsets), pixels (base64 of the rows as the
//                   file stores them: 4-bit cels two pixels a byte, the left
//                   one high, each row whole bytes; in a packed page, the
//                   [offset, length] of those bytes, packing.h)
//   cels            each cel line that was read, in the configuration's
//                   order (the first on top): object, palette, image, sets
//                   (bit n: shown in set n)
//   fix             each object's fix value (the largest of its lines)
//   sets            sets 0 to 9: group (the palette group), at (each
//                   object's starting point, [x, y], StartingPoints)
#include "page/page_data.h"

#include <algorithm>
#include <map>

namespace {

const char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendBase64(const uint8_t* data, size_t size, std::string* out) {
  for (size_t i = 0; i < size; i += 3) {
    const unsigned v =
        data[i] << 16 | (i + 1 < size ? data[i + 1] << 8 : 0) | (i + 2 < size ? data[i + 2] : 0);
    *out += Base64Digits[v >> 18 & 63];
    *out += Base64Digits[v >> 12 & 63];
    *out += i + 1 < size ? Base64Digits[v >> 6 & 63] : '=';
    *out += i + 2 < size ? Base64Digits[v & 63] : '=';
  }
}

void AppendHex(uint8_t value, std::string* out) {
  const char digits[] = "0123456789abcdef";
  *out += digits[value >> 4];
  *out += digits[value & 15];
}

// `"name":value,` for each pair, the last without the comma.
void AppendFields(std::initializer_list<std::pair<const char*, long long>> fields,
                  std::string* out) {
  bool first = true;
  for (const auto& [name, value] : fields) {
    *out += first ? "\"" : ",\"";
    first = false;
    *out += name;
    *out += "\":";
    *out += std::to_string(value);
  }
}

void AppendPalettes(const KissSet& set, std::map<int, size_t>* paletteAt, std::string* data) {
  std::vector<const KissPalette*> palettes;
  if (LinePalette(set, 0) == nullptr) palettes.push_back(nullptr);
  for (size_t p = 0; p < set.paletteFiles.size(); ++p) {
    const int file = set.paletteFiles[p];
    if (file >= 0 && paletteAt->emplace(file, palettes.size()).second)
      palettes.push_back(&set.files[file].palette);
  }
  *data += "\"palettes\":[";
  for (size_t p = 0; p < palettes.size(); ++p) {
    *data += p > 0 ? ",[" : "[";
    const KissPalette* palette = palettes[p];
    if (palette == nullptr) {
      *data += "\"\"]";
      continue;
    }
    for (int group = 0; group < palette->groups; ++group) {
      *data += group > 0 ? ",\"" : "\"";
      const size_t first = static_cast<size_t>(group) * palette->colors * 3;
      for (size_t i = 0; i < static_cast<size_t>(palette->colors) * 3; ++i)
        AppendHex(palette->rgb[first + i], data);
      *data += "\"";
    }
    *data += "]";
  }
  *data += "]";
}

}  // namespace

int PageObjectCount(const KissConfiguration& configuration) {
  int count = 0;
  for (const KissCelLine& cel : configuration.cels) count = std::max(count, cel.object + 1);
  return count;
}

const KissCel* PageCel(const KissSet& set, size_t line) {
  const KissCel* cel = LineCel(set, line);
  return cel != nullptr && cel->bits != 32 ? cel : nullptr;
}

std::vector<std::vector<std::pair<int, int>>> StartingPoints(const KissSet& set) {
  const KissConfiguration& c = set.configuration;
  const size_t objects = PageObjectCount(c);
  // Each object's extent right of and below its point.
  std::vector<std::pair<int, int>> extent(objects, {0, 0});
  for (size_t i = 0; i < c.cels.size(); ++i) {
    const KissCel* cel = PageCel(set, i);
    if (cel == nullptr) continue;
    auto& [right, bottom] = extent[c.cels[i].object];
    right = std::max(right, cel->xOffset + cel->width);
    bottom = std::max(bottom, cel->yOffset + cel->height);
  }
  std::vector<std::vector<std::pair<int, int>>> points(KissSetCount);
  for (size_t s = 0; s < points.size(); ++s) {
    points[s].assign(objects, {0, 0});
    if (s >= c.sets.size()) continue;
    for (size_t o = 0; o < objects && o < c.sets[s].points.size(); ++o) {
      const KissPlaces::Point& p = c.sets[s].points[o];
      if (!p.given) continue;
      const int x = std::min(p.x, c.width - extent[o].first);
      const int y = std::min(p.y, c.height - extent[o].second);
      points[s][o] = {std::max(x, 0), std::max(y, 0)};
    }
  }
  return points;
}

void AppendJsonString(const std::string& text, std::string* out) {
  *out += '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == '@') {
      const char digits[] = "0123456789abcdef";
      *out += "\\u00";
      *out += digits[c >> 4];
      *out += digits[c & 15];
    } else {
      *out += static_cast<char>(c);
    }
  }
  *out += '"';
}

std::string PageData(const KissSet& set, std::string* blob) {
  const KissConfiguration& configuration = set.configuration;
  std::string data = "{";
  AppendFields({{"width", configuration.width}, {"height", configuration.height}}, &data);
  data += ",\n";
  std::map<int, size_t> paletteAt;  // file -> index in the page
  AppendPalettes(set, &paletteAt, &data);

  std::string images = ",\n\"images\":[";
  std::string cels = ",\n\"cels\":[";
  std::map<int, size_t> held;  // file -> index in images
  for (size_t i = 0; i < configuration.cels.size(); ++i) {
    const KissCel* cel = PageCel(set, i);
    if (cel == nullptr) continue;
    const KissCelLine& line = configuration.cels[i];
    const int file = set.celFiles[i];
    auto found = held.find(file);
    if (found == held.end()) {
      const size_t index = held.size();
      images += index > 0 ? ",\n{" : "{";
      AppendFields({{"bits", cel->bits},
                    {"width", cel->width},
                    {"height", cel->height},
                    {"x", cel->xOffset},
                    {"y", cel->yOffset}},
                   &images);
      const std::string stored = CelPixelBytes(set.files[file].bytes, *cel);
      if (blob != nullptr) {
        images += ",\"pixels\":[" + std::to_string(blob->size()) + "," +
                  std::to_string(stored.size()) + "]}";
        blob->append(stored);
      } else {
        images += ",\"pixels\":\"";
        AppendBase64(reinterpret_cast<const uint8_t*>(stored.data()), stored.size(), &images);
        images += "\"}";
      }
      found = held.emplace(file, index).first;
    }
    cels += cels.back() == '[' ? "{" : ",\n{";
    AppendFields({{"object", line.object},
                  {"palette", static_cast<long long>(paletteAt.at(set.paletteFiles[line.palette]))},
                  {"image", static_cast<long long>(found->second)},
                  {"sets", line.sets}},
                 &cels);
    cels += "}";
  }
  data += images + "]" + cels + "]";

  data += ",\n\"fix\":[";
  std::vector<int> fix(PageObjectCount(configuration), 0);
  for (const KissCelLine& line : configuration.cels)
    fix[line.object] = std::max(fix[line.object], line.fix);
  for (size_t o = 0; o < fix.size(); ++o) data += (o > 0 ? "," : "") + std::to_string(fix[o]);
  data += "],\n\"sets\":[";
  const auto points = StartingPoints(set);
  for (size_t s = 0; s < points.size(); ++s) {
    const int group = s < configuration.sets.size() ? configuration.sets[s].group : 0;
    data += (s > 0 ? ",\n{\"group\":" : "{\"group\":") + std::to_string(group) + ",\"at\":[";
    for (size_t o = 0; o < points[s].size(); ++o)
      data += (o > 0 ? ",[" : "[") + std::to_string(points[s][o].first) + "," +
              std::to_string(points[s][o].second) + "]";
    data += "]}";
  }
  data += "]}";
  return data;
}
