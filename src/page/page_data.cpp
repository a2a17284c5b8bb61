// SPDX-License-Identifier: MIT
// The set's data as the page's script reads it. Each distinct palette file
// and each distinct cel file is held once, whatever the number of lines
// naming it. The value's fields:
//
//   width, height   the playfield
//   objects         the number of objects (the largest listed, plus one)
//   palettes        [palette][group]: red, green, blue of each colour, in
//                   base64, without the black ones at its end; the first is
//                   the background's (the first "%" line's, "" when it did
//                   not open); a cel's palette is an index here
//   images          each distinct cel file: bits (4, 8 or 32), width,
//                   height, x, y (its offsets), pixels (base64 of the rows
//                   as the file stores them: 4-bit cels two pixels a byte,
//                   the left one high, each row whole bytes; 32-bit cels
//                   blue, green, red, alpha; in a packed page, the [offset,
//                   length] of those bytes, packing.h)
//   cels            each cel line that was read, in the configuration's
//                   order (the first on top): object, palette, image, sets
//                   (bit n: shown in set n), transparency (";%tN", 1 to
//                   255; left out for 0), events (an index into fkiss.cels:
//                   the events of the cel's file name; left out for none)
//   fix             each object's fix value (the largest of its lines)
//   sets            sets 0 to 9: group (the palette group), at (each
//                   object's starting point, [x, y], StartingPoints; left
//                   out when every object is at 0,0)
//   fkiss           the FKiSS that runs (kiss/fkiss.h), left out when none
//                   does; each chain a list of actions; a cel is an index
//                   into cels, -1 when it was not read:
//     initialize, begin, version        chains
//     sets, cols    ten chains each: set(N), col(N)
//     alarms        {"N": chain}
//     objects       {"N": {press, release, catch, drop, fixcatch, fixdrop,
//                   unfix}}: the chains an object has
//     cels          [{press, ...}]: the same for each cel file name
//     collisions    [{pairs: [[cel, cel]...], collide, apart}]
//     impacts       [{objects: [N, M], in, out, stillin, stillout}]
//     checks        {"N": {pairs: [[collision, pair]...], impacts: [...]}}:
//                   what is tested when object N moves, in that order
//     sounds        each sound file's bytes (base64, or in a packed page
//                   their [offset, length]), null when not read
//   notes           each FKiSS command that does not run: line, command
//                   (UTF-8), why (a word of the page's: fkiss_unknown, ...),
//                   event (true: the actions under it do not run either);
//                   left out when there is none
//
// An action is {"do": VERB, "line": N, ...}: map, unmap, altmap (cel or
// object); transparent (cel or object, by); move (object, x, y: by);
// movebyx, movebyy (object, from: the object measured from, by); moveto
// (object, x, y); moverandx, moverandy (object, low, high); movetorand
// (object); changeset (set); changecol (group); timer (alarm, delay);
// randomtimer (alarm, delay, range); iffixed, ifnotfixed, ifmoved,
// ifnotmoved (object, alarm, delay); ifmapped, ifnotmapped (cel, alarm,
// delay); setfix (object, fix); sound (sound: an index into sounds, -1
// stops them); notify, debug (text); nop.
#include "page/page_data.h"

#include <algorithm>
#include <map>

#include "platform/case_fold.h"
#include "platform/encoding.h"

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
      // Black colours at the end are left out: the page takes an index
      // past the group's colours as black.
      const size_t first = static_cast<size_t>(group) * palette->colors * 3;
      size_t size = static_cast<size_t>(palette->colors) * 3;
      while (size >= 3 && palette->rgb[first + size - 1] == 0 &&
             palette->rgb[first + size - 2] == 0 && palette->rgb[first + size - 3] == 0)
        size -= 3;
      AppendBase64(palette->rgb.data() + first, size, data);
      *data += "\"";
    }
    *data += "]";
  }
  *data += "]";
}

// The set's FKiSS as the page runs it: cel lines as the page's cels.
struct FkissWriter {
  const KissSet& set;
  std::vector<int> celAt;  // configuration line -> page cel, or -1
  std::string* out;
  std::string* blob;  // the packed page's bytes, or nullptr

  void Cel(int line) const {
    *out += std::to_string(line >= 0 && line < static_cast<int>(celAt.size()) ? celAt[line] : -1);
  }

  void Action(const FkissAction& a) const {
    static const char* const verbs[] = {
        "map",         "unmap",   "altmap",      "transparent", "move",       "movebyx",
        "movebyy",     "moveto",  "moverandx",   "moverandy",   "movetorand", "changeset",
        "changecol",   "timer",   "randomtimer", "iffixed",     "ifnotfixed", "ifmapped",
        "ifnotmapped", "ifmoved", "ifnotmoved",  "setfix",      "sound",      "notify",
        "debug",       "nop"};
    static_assert(std::size(verbs) == FKISS_NOP + 1, "a verb for each FkissVerb");
    *out += "{\"do\":\"";
    *out += verbs[a.verb];
    *out += "\",\"line\":" + std::to_string(a.line);
    if (a.cel >= 0) {
      *out += ",\"cel\":";
      Cel(a.cel);
    }
    if (a.object >= 0) *out += ",\"object\":" + std::to_string(a.object);
    auto values = [&](std::initializer_list<const char*> names) {
      int i = 0;
      for (const char* name : names)
        *out += std::string(",\"") + name + "\":" + std::to_string(a.values[i++]);
    };
    switch (a.verb) {
      case FKISS_TRANSPARENT:
        values({"by"});
        break;
      case FKISS_MOVE:
      case FKISS_MOVETO:
        values({"x", "y"});
        break;
      case FKISS_MOVEBYX:
      case FKISS_MOVEBYY:
        *out += ",\"from\":" + std::to_string(a.other);
        values({"by"});
        break;
      case FKISS_MOVERANDX:
      case FKISS_MOVERANDY:
        values({"low", "high"});
        break;
      case FKISS_CHANGESET:
        values({"set"});
        break;
      case FKISS_CHANGECOL:
        values({"group"});
        break;
      case FKISS_TIMER:
      case FKISS_IFFIXED:
      case FKISS_IFNOTFIXED:
      case FKISS_IFMAPPED:
      case FKISS_IFNOTMAPPED:
      case FKISS_IFMOVED:
      case FKISS_IFNOTMOVED:
        values({"alarm", "delay"});
        break;
      case FKISS_RANDOMTIMER:
        values({"alarm", "delay", "range"});
        break;
      case FKISS_SETFIX:
        values({"fix"});
        break;
      case FKISS_SOUND:
        *out += ",\"sound\":" + std::to_string(a.sound);
        break;
      case FKISS_NOTIFY:
      case FKISS_DEBUG:
        *out += ",\"text\":";
        AppendJsonString(ValidUtf8(a.text), out);
        break;
      default:
        break;
    }
    *out += "}";
  }

  void Chain(const FkissChain& chain) const {
    *out += "[";
    for (size_t i = 0; i < chain.size(); ++i) {
      if (i > 0) *out += ",";
      Action(chain[i]);
    }
    *out += "]";
  }

  // `"name":chain` for each chain that has actions, after a comma when
  // `comma` (and then always).
  void Named(const char* name, const FkissChain& chain, bool* comma) const {
    if (chain.empty()) return;
    *out += *comma ? ",\"" : "\"";
    *comma = true;
    *out += name;
    *out += "\":";
    Chain(chain);
  }

  void Hands(const FkissHandEvents& hands) const {
    static const char* const names[] = {"press",    "release", "catch", "drop",
                                        "fixcatch", "fixdrop", "unfix"};
    static_assert(std::size(names) == FKISS_HAND_EVENTS, "a name for each hand event");
    *out += "{";
    bool comma = false;
    for (int i = 0; i < FKISS_HAND_EVENTS; ++i) Named(names[i], hands.on[i], &comma);
    *out += "}";
  }

  void Chains(const FkissChain (&chains)[KissSetCount]) const {
    *out += "[";
    for (int i = 0; i < KissSetCount; ++i) {
      if (i > 0) *out += ",";
      Chain(chains[i]);
    }
    *out += "]";
  }

  void Write(const std::map<int, size_t>& celEvents) const {
    const Fkiss& f = set.fkiss;
    *out += "{\"initialize\":";
    Chain(f.initialize);
    *out += ",\"begin\":";
    Chain(f.begin);
    *out += ",\"version\":";
    Chain(f.version);
    *out += ",\n\"sets\":";
    Chains(f.sets);
    *out += ",\n\"cols\":";
    Chains(f.cols);
    *out += ",\n\"alarms\":{";
    bool comma = false;
    for (const auto& [alarm, chain] : f.alarms) Named(std::to_string(alarm).c_str(), chain, &comma);
    *out += "},\n\"objects\":{";
    comma = false;
    for (const auto& [object, hands] : f.objects) {
      *out += comma ? ",\n\"" : "\"";
      comma = true;
      *out += std::to_string(object) + "\":";
      Hands(hands);
    }
    *out += "},\n\"cels\":[";
    comma = false;
    for (const auto& [line, index] : celEvents) {
      (void)index;
      *out += comma ? ",\n" : "";
      comma = true;
      Hands(f.cels.at(line));
    }
    *out += "],\n\"collisions\":[";
    for (size_t c = 0; c < f.collisions.size(); ++c) {
      const FkissCollision& collision = f.collisions[c];
      *out += c > 0 ? ",\n{\"pairs\":[" : "{\"pairs\":[";
      for (size_t p = 0; p < collision.pairs.size(); ++p) {
        *out += p > 0 ? ",[" : "[";
        Cel(collision.pairs[p].first);
        *out += ",";
        Cel(collision.pairs[p].second);
        *out += "]";
      }
      *out += "],\"collide\":";
      Chain(collision.collide);
      *out += ",\"apart\":";
      Chain(collision.apart);
      *out += "}";
    }
    *out += "],\n\"impacts\":[";
    for (size_t i = 0; i < f.impacts.size(); ++i) {
      const FkissImpact& impact = f.impacts[i];
      *out += i > 0 ? ",\n{\"objects\":[" : "{\"objects\":[";
      *out += std::to_string(impact.object1) + "," + std::to_string(impact.object2) + "]";
      *out += ",\"in\":";
      Chain(impact.in);
      *out += ",\"out\":";
      Chain(impact.out);
      *out += ",\"stillin\":";
      Chain(impact.stillin);
      *out += ",\"stillout\":";
      Chain(impact.stillout);
      *out += "}";
    }
    *out += "],\n\"checks\":{";
    comma = false;
    for (const auto& [object, checks] : f.checks) {
      *out += comma ? ",\n\"" : "\"";
      comma = true;
      *out += std::to_string(object) + "\":{\"pairs\":[";
      for (size_t p = 0; p < checks.pairs.size(); ++p)
        *out += (p > 0 ? ",[" : "[") + std::to_string(checks.pairs[p].first) + "," +
                std::to_string(checks.pairs[p].second) + "]";
      *out += "],\"impacts\":[";
      for (size_t i = 0; i < checks.impacts.size(); ++i)
        *out += (i > 0 ? "," : "") + std::to_string(checks.impacts[i]);
      *out += "]}";
    }
    *out += "},\n\"sounds\":[";
    for (size_t i = 0; i < set.soundFiles.size(); ++i) {
      *out += i > 0 ? ",\n" : "";
      const int file = set.soundFiles[i];
      if (file < 0) {
        *out += "null";
        continue;
      }
      const std::string& bytes = set.files[file].bytes;
      if (blob != nullptr) {
        *out += "[" + std::to_string(blob->size()) + "," + std::to_string(bytes.size()) + "]";
        blob->append(bytes);
        continue;
      }
      *out += "\"";
      AppendBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
      *out += "\"";
    }
    *out += "]}";
  }
};

// Whether the set has any FKiSS chain to run.
bool Runs(const Fkiss& f) {
  bool any = !f.initialize.empty() || !f.begin.empty() || !f.version.empty() || !f.alarms.empty() ||
             !f.objects.empty() || !f.cels.empty() || !f.collisions.empty() || !f.impacts.empty();
  for (int n = 0; n < KissSetCount; ++n) any = any || !f.sets[n].empty() || !f.cols[n].empty();
  return any;
}

// The FKiSS commands that do not run, as the page lists them.
void AppendNotes(const Fkiss& f, std::string* data) {
  static const char* const whys[] = {
      "fkiss_unknown",        "fkiss_not_run",       "fkiss_shell",          "fkiss_arguments",
      "fkiss_variable",       "fkiss_no_cel",        "fkiss_no_object",      "fkiss_no_alarm",
      "fkiss_outside",        "fkiss_event_not_run", "fkiss_before_handler", "fkiss_timer_raised",
      "fkiss_too_many_pairs", "fkiss_syntax"};
  static_assert(std::size(whys) == FKISS_NOTE_SYNTAX + 1, "a word for each FkissNoteWhy");
  *data += ",\n\"notes\":[";
  for (size_t i = 0; i < f.notes.size(); ++i) {
    const FkissNote& note = f.notes[i];
    *data += (i > 0 ? ",\n{\"line\":" : "{\"line\":") + std::to_string(note.line) + ",\"command\":";
    AppendJsonString(ValidUtf8(note.command), data);
    *data += std::string(",\"why\":\"") + whys[note.why] + "\"";
    if (note.event) *data += ",\"event\":true";
    *data += "}";
  }
  *data += "]";
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
  bool valid = true;
  for (size_t i = 0; i < text.size() && valid;) {
    const size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
    valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    i += length;
  }
  if (valid) return text;
  std::string converted;
  if (Cp932ToUtf8(text, converted)) return converted;
  std::string replaced;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
    bool whole = length > 0 && i + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (whole) {
      replaced.append(text, i, length);
      i += length;
    } else {
      replaced += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return replaced;
}

int PageObjectCount(const KissConfiguration& configuration) {
  int count = 0;
  for (const KissCelLine& cel : configuration.cels) count = std::max(count, cel.object + 1);
  return count;
}

const KissCel* PageCel(const KissSet& set, size_t line) {
  const KissCel* cel = LineCel(set, line);
  return cel;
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
  AppendFields({{"width", configuration.width},
                {"height", configuration.height},
                {"objects", PageObjectCount(configuration)}},
               &data);
  data += ",\n";
  std::map<int, size_t> paletteAt;  // file -> index in the page
  AppendPalettes(set, &paletteAt, &data);

  std::string images = ",\n\"images\":[";
  std::string cels = ",\n\"cels\":[";
  std::map<int, size_t> held;  // file -> index in images
  // The events of each cel file name: by its first line, their index.
  std::map<int, size_t> celEvents;
  for (const auto& [line, hands] : set.fkiss.cels) celEvents.emplace(line, celEvents.size());
  std::map<std::string, int> firstLine;  // the name, letter case folded
  std::vector<int> celAt(configuration.cels.size(), -1);
  int drawn = 0;
  for (size_t i = 0; i < configuration.cels.size(); ++i) {
    const KissCel* cel = PageCel(set, i);
    const KissCelLine& line = configuration.cels[i];
    if (cel == nullptr) {
      firstLine.emplace(AsciiUpperText(line.file), static_cast<int>(i));
      continue;
    }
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
    if (line.transparency > 0) cels += ",\"transparency\":" + std::to_string(line.transparency);
    const auto events = celEvents.find(
        firstLine.emplace(AsciiUpperText(line.file), static_cast<int>(i)).first->second);
    if (events != celEvents.end()) cels += ",\"events\":" + std::to_string(events->second);
    cels += "}";
    celAt[i] = drawn++;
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
    data += (s > 0 ? ",\n{\"group\":" : "{\"group\":") + std::to_string(group);
    const bool placed = std::any_of(points[s].begin(), points[s].end(),
                                    [](const auto& p) { return p.first != 0 || p.second != 0; });
    if (placed) {
      data += ",\"at\":[";
      for (size_t o = 0; o < points[s].size(); ++o)
        data += (o > 0 ? ",[" : "[") + std::to_string(points[s][o].first) + "," +
                std::to_string(points[s][o].second) + "]";
      data += "]";
    }
    data += "}";
  }
  data += "]";
  if (Runs(set.fkiss)) {
    data += ",\n\"fkiss\":";
    FkissWriter{set, celAt, &data, blob}.Write(celEvents);
  }
  if (!set.fkiss.notes.empty()) AppendNotes(set.fkiss, &data);
  data += "}";
  return data;
}
