// SPDX-License-Identifier: MIT
// The layout's JSON, written and read with nlohmann/json. The reader takes
// nothing on trust: each member is looked for by name and checked for its
// kind, its range or its length, and the first that fails is named by its
// path ("frames[\"arm.cel\"].kiss.bits").
#include "sheet/layout.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <new>

#include "platform/hex.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr int CelMark = 0x20;
constexpr int LargestSide = 65535;        // a cel's width or height: 16 bits
constexpr int LargestPlace = 1 << 20;     // a pixel's column or row in a sheet
constexpr size_t CelReservedAt[] = {6, 7, 16, 17, 18, 19, 20, 21, 22, 23,
                                    24, 25, 26, 27, 28, 29, 30, 31};
constexpr size_t PaletteReservedAt[] = {6,  7,  12, 13, 14, 15, 16, 17, 18, 19, 20,
                                        21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

const char HexDigits[] = "0123456789abcdef";

std::string Hex(const std::string& bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    hex += HexDigits[static_cast<unsigned char>(c) >> 4];
    hex += HexDigits[static_cast<unsigned char>(c) & 0x0F];
  }
  return hex;
}

// Values of 0 to 15, one hex digit each.
std::string Digits(const std::string& values) {
  std::string hex;
  for (const char c : values) hex += HexDigits[c & 0x0F];
  return hex;
}

template <size_t N>
std::string ReservedBytes(const uint8_t* header, const size_t (&at)[N]) {
  std::string bytes;
  for (const size_t i : at) bytes += static_cast<char>(header[i]);
  return bytes;
}

// "#rrggbb", or for 12 bits "#rgb" (each digit stands for itself times 17).
std::string ColourText(const uint8_t* rgb, int bits) {
  std::string text = "#";
  for (int i = 0; i < 3; ++i) {
    if (bits == 12) {
      text += HexDigits[FourBitsOf(rgb[i])];
    } else {
      text += HexDigits[rgb[i] >> 4];
      text += HexDigits[rgb[i] & 0x0F];
    }
  }
  return text;
}

OrderedJson Rect(int x, int y, int w, int h) {
  return OrderedJson{{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

OrderedJson FrameJson(const LayoutFrame& frame) {
  const KissCel& cel = frame.cel;
  OrderedJson kiss;
  kiss["form"] = cel.form == KISS_CEL_OLD ? "old" : "KiSS/GS";
  kiss["bits"] = cel.bits;
  kiss["offset"] = OrderedJson{{"x", cel.xOffset}, {"y", cel.yOffset}};
  if (cel.form == KISS_CEL_GS) kiss["reserved"] = Hex(ReservedBytes(cel.header, CelReservedAt));
  if (!frame.rest.rowEnds.empty()) kiss["rowEnds"] = Digits(frame.rest.rowEnds);
  if (!frame.rest.tail.empty()) kiss["tail"] = Hex(frame.rest.tail);
  OrderedJson json;
  json["frame"] = Rect(frame.x, frame.y, cel.width, cel.height);
  json["rotated"] = false;
  // A viewer draws the cel at its offsets from the object's point: as a
  // sprite trimmed out of a picture that reaches from that point to its end.
  json["trimmed"] = cel.xOffset != 0 || cel.yOffset != 0;
  json["spriteSourceSize"] = Rect(cel.xOffset, cel.yOffset, cel.width, cel.height);
  json["sourceSize"] = OrderedJson{{"w", cel.xOffset + cel.width}, {"h", cel.yOffset + cel.height}};
  json["kiss"] = kiss;
  return json;
}

OrderedJson PaletteJson(const SheetLayout& layout) {
  const KissPalette& palette = layout.palette;
  OrderedJson kiss;
  kiss["palette"] = layout.paletteName;
  kiss["form"] = palette.form == KISS_PALETTE_OLD ? "old" : "KiSS/GS";
  kiss["bits"] = palette.bits;
  kiss["colors"] = palette.colors;
  if (palette.form == KISS_PALETTE_GS)
    kiss["reserved"] = Hex(ReservedBytes(palette.header, PaletteReservedAt));
  OrderedJson groups = OrderedJson::array();
  for (int g = 0; g < palette.groups; ++g) {
    OrderedJson group = OrderedJson::array();
    for (int c = 0; c < palette.colors; ++c) {
      const size_t at = (static_cast<size_t>(g) * palette.colors + c) * 3;
      if (at + 2 < palette.rgb.size()) group.push_back(ColourText(&palette.rgb[at], palette.bits));
    }
    groups.push_back(group);
  }
  kiss["groups"] = groups;
  if (!layout.paletteRest.spare.empty()) kiss["spare"] = Digits(layout.paletteRest.spare);
  if (!layout.paletteRest.tail.empty()) kiss["tail"] = Hex(layout.paletteRest.tail);
  return kiss;
}

// ---- Reading ----------------------------------------------------------------

// The member `key` of an object, or nullptr.
const Json* Member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string Quoted(const std::string& name) {
  return Json(name).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each check gives false and names the member at `path` when it fails.
struct Checker {
  std::string* detail;

  bool Fail(const std::string& path) {
    *detail = path;
    return false;
  }

  bool Int(const Json& object, const char* key, const std::string& path, int low, int high,
           int* out) {
    const Json* value = Member(object, key);
    if (value == nullptr || !value->is_number_integer()) return Fail(path + "." + key);
    int64_t v = 0;
    if (value->is_number_unsigned()) {
      const uint64_t u = value->get<uint64_t>();
      if (u > static_cast<uint64_t>(high)) return Fail(path + "." + key);
      v = static_cast<int64_t>(u);
    } else {
      v = value->get<int64_t>();
    }
    if (v < low || v > high) return Fail(path + "." + key);
    *out = static_cast<int>(v);
    return true;
  }

  bool Text(const Json& object, const char* key, const std::string& path, std::string* out) {
    const Json* value = Member(object, key);
    if (value == nullptr || !value->is_string()) return Fail(path + "." + key);
    *out = value->get<std::string>();
    return true;
  }

  // Hex digits, two a byte; `bytes` of them exactly, or up to `most` when
  // `bytes` is 0. A member not there is empty when `optional`.
  bool HexBytes(const Json& object, const char* key, const std::string& path, size_t bytes,
                size_t most, bool optional, std::string* out) {
    out->clear();
    const Json* value = Member(object, key);
    if (value == nullptr && optional) return true;
    if (value == nullptr || !value->is_string()) return Fail(path + "." + key);
    const std::string& hex = value->get_ref<const std::string&>();
    if (hex.size() % 2 != 0 || (bytes != 0 ? hex.size() != bytes * 2 : hex.size() > most * 2))
      return Fail(path + "." + key);
    for (size_t i = 0; i < hex.size(); i += 2) {
      const int high = HexDigitValue(hex[i]), low = HexDigitValue(hex[i + 1]);
      if (high < 0 || low < 0) return Fail(path + "." + key);
      *out += static_cast<char>(high << 4 | low);
    }
    return true;
  }

  // One hex digit for each of `count` values of 0 to 15, or nothing.
  bool DigitValues(const Json& object, const char* key, const std::string& path, size_t count,
                   std::string* out) {
    out->clear();
    const Json* value = Member(object, key);
    if (value == nullptr) return true;
    if (!value->is_string() || value->get_ref<const std::string&>().size() != count)
      return Fail(path + "." + key);
    for (const char c : value->get_ref<const std::string&>()) {
      const int v = HexDigitValue(c);
      if (v < 0) return Fail(path + "." + key);
      *out += static_cast<char>(v);
    }
    return true;
  }

  // "KiSS/GS" or "old".
  bool Form(const Json& object, const std::string& path, bool* old) {
    std::string form;
    if (!Text(object, "form", path, &form)) return false;
    if (form != "KiSS/GS" && form != "old") return Fail(path + ".form");
    *old = form == "old";
    return true;
  }

  bool Colour(const Json& value, const std::string& path, int bits, uint8_t* rgb) {
    if (!value.is_string()) return Fail(path);
    const std::string& text = value.get_ref<const std::string&>();
    const size_t digits = bits == 12 ? 1 : 2;
    if (text.size() != 1 + 3 * digits || text[0] != '#') return Fail(path);
    for (int i = 0; i < 3; ++i) {
      int v = 0;
      for (size_t d = 0; d < digits; ++d) {
        const int digit = HexDigitValue(text[1 + i * digits + d]);
        if (digit < 0) return Fail(path);
        v = v * 16 + digit;
      }
      rgb[i] = static_cast<uint8_t>(bits == 12 ? v * 17 : v);
    }
    return true;
  }

  bool Frame(const std::string& name, const Json& json, LayoutFrame* frame) {
    const std::string path = "frames[" + Quoted(name) + "]";
    frame->name = name;
    const Json* rect = Member(json, "frame");
    const Json* kiss = Member(json, "kiss");
    if (rect == nullptr || !rect->is_object()) return Fail(path + ".frame");
    if (kiss == nullptr || !kiss->is_object()) return Fail(path + ".kiss");
    KissCel& cel = frame->cel;
    if (!Int(*rect, "x", path + ".frame", 0, LargestPlace, &frame->x) ||
        !Int(*rect, "y", path + ".frame", 0, LargestPlace, &frame->y) ||
        !Int(*rect, "w", path + ".frame", 1, LargestSide, &cel.width) ||
        !Int(*rect, "h", path + ".frame", 1, LargestSide, &cel.height))
      return false;
    const std::string at = path + ".kiss";
    bool old = false;
    if (!Form(*kiss, at, &old)) return false;
    cel.form = old ? KISS_CEL_OLD : KISS_CEL_GS;
    if (!Int(*kiss, "bits", at, 4, 8, &cel.bits)) return false;
    if (cel.bits != 4 && cel.bits != 8) return Fail(at + ".bits");
    const Json* offset = Member(*kiss, "offset");
    if (offset == nullptr || !offset->is_object()) return Fail(at + ".offset");
    if (!Int(*offset, "x", at + ".offset", 0, LargestSide, &cel.xOffset) ||
        !Int(*offset, "y", at + ".offset", 0, LargestSide, &cel.yOffset))
      return false;
    if (old && cel.bits != 4) return Fail(at + ".bits");
    if (old && (cel.xOffset != 0 || cel.yOffset != 0)) return Fail(at + ".offset");
    if (!old) {
      std::string reserved;
      if (!HexBytes(*kiss, "reserved", at, std::size(CelReservedAt), 0, false, &reserved))
        return false;
      std::memcpy(cel.header, "KiSS", 4);
      cel.header[4] = CelMark;
      for (size_t i = 0; i < reserved.size(); ++i)
        cel.header[CelReservedAt[i]] = static_cast<uint8_t>(reserved[i]);
    }
    return DigitValues(*kiss, "rowEnds", at, static_cast<size_t>(cel.height),
                       &frame->rest.rowEnds) &&
           HexBytes(*kiss, "tail", at, 0, LayoutTailCap, true, &frame->rest.tail);
  }

  bool Palette(const Json& kiss, SheetLayout* layout) {
    const std::string at = "meta.kiss";
    KissPalette& palette = layout->palette;
    bool old = false;
    if (!Text(kiss, "palette", at, &layout->paletteName) || !Form(kiss, at, &old)) return false;
    palette.form = old ? KISS_PALETTE_OLD : KISS_PALETTE_GS;
    if (!Int(kiss, "bits", at, 12, 24, &palette.bits)) return false;
    if ((palette.bits != 12 && palette.bits != 24) || (old && palette.bits != 12))
      return Fail(at + ".bits");
    if (!Int(kiss, "colors", at, 1, 256, &palette.colors)) return false;
    if (old && palette.colors != 16) return Fail(at + ".colors");
    if (!old) {
      std::string reserved;
      if (!HexBytes(kiss, "reserved", at, std::size(PaletteReservedAt), 0, false, &reserved))
        return false;
      std::memcpy(palette.header, "KiSS", 4);
      palette.header[4] = 0x10;
      for (size_t i = 0; i < reserved.size(); ++i)
        palette.header[PaletteReservedAt[i]] = static_cast<uint8_t>(reserved[i]);
    }
    const Json* groups = Member(kiss, "groups");
    const size_t mostGroups = old ? KissOldGroups : KissMostGroups;
    if (groups == nullptr || !groups->is_array() || groups->empty() || groups->size() > mostGroups)
      return Fail(at + ".groups");
    palette.groups = static_cast<int>(groups->size());
    palette.rgb.assign(static_cast<size_t>(palette.groups) * palette.colors * 3, 0);
    for (int g = 0; g < palette.groups; ++g) {
      const Json& group = (*groups)[g];
      const std::string path = at + ".groups[" + std::to_string(g) + "]";
      if (!group.is_array() || group.size() != static_cast<size_t>(palette.colors))
        return Fail(path);
      for (int c = 0; c < palette.colors; ++c)
        if (!Colour(group[c], path + "[" + std::to_string(c) + "]", palette.bits,
                    &palette.rgb[(static_cast<size_t>(g) * palette.colors + c) * 3]))
          return false;
    }
    if (palette.bits == 12 &&
        !DigitValues(kiss, "spare", at,
                     static_cast<size_t>(palette.colors) * palette.groups,
                     &layout->paletteRest.spare))
      return false;
    return HexBytes(kiss, "tail", at, 0, LayoutTailCap, true, &layout->paletteRest.tail);
  }

  bool Layout(const Json& root, SheetLayout* layout) {
    if (!root.is_object()) return Fail("(the whole)");
    const Json* frames = Member(root, "frames");
    const Json* meta = Member(root, "meta");
    if (frames == nullptr || !frames->is_object()) return Fail("frames");
    if (meta == nullptr || !meta->is_object()) return Fail("meta");
    const Json* size = Member(*meta, "size");
    const Json* kiss = Member(*meta, "kiss");
    if (!Text(*meta, "image", "meta", &layout->image)) return false;
    if (size == nullptr || !size->is_object()) return Fail("meta.size");
    if (!Int(*size, "w", "meta.size", 1, LargestPlace, &layout->width) ||
        !Int(*size, "h", "meta.size", 1, LargestPlace, &layout->height))
      return false;
    if (kiss == nullptr || !kiss->is_object()) return Fail("meta.kiss");
    if (!Palette(*kiss, layout)) return false;
    for (const auto& [name, json] : frames->items()) {
      if (name.empty()) return Fail("frames[\"\"]");
      LayoutFrame frame;
      if (!Frame(name, json, &frame)) return false;
      layout->frames.push_back(std::move(frame));
    }
    return true;
  }
};

}  // namespace

std::string LayoutJson(const SheetLayout& layout, const std::string& version) {
  OrderedJson frames = OrderedJson::object();
  for (const LayoutFrame& frame : layout.frames) frames[frame.name] = FrameJson(frame);
  OrderedJson meta;
  meta["app"] = "pictrim-sheet";
  meta["version"] = version;
  meta["image"] = layout.image;
  meta["format"] = "RGBA8888";  // what engines load it as; the file is indexed
  meta["size"] = OrderedJson{{"w", layout.width}, {"h", layout.height}};
  meta["scale"] = "1";
  meta["kiss"] = PaletteJson(layout);
  OrderedJson root;
  root["frames"] = frames;
  root["meta"] = meta;
  return root.dump(1, '\t', false, OrderedJson::error_handler_t::replace) + "\n";
}

LayoutReason ReadLayout(const std::string& text, SheetLayout* layout, std::string* detail) {
  *layout = SheetLayout();
  detail->clear();
  if (text.size() > LayoutCap) return LAYOUT_TOO_LARGE;
  try {
    Json root;
    try {
      root = Json::parse(text);
    } catch (const Json::parse_error& error) {
      *detail = std::to_string(error.byte);
      return LAYOUT_NOT_JSON;
    } catch (const Json::exception&) {
      return LAYOUT_NOT_JSON;  // a number past what any number holds
    }
    Checker checker{detail};
    if (!checker.Layout(root, layout)) {
      *layout = SheetLayout();
      return LAYOUT_FIELD;
    }
  } catch (const std::bad_alloc&) {
    *layout = SheetLayout();
    return LAYOUT_TOO_LARGE;
  }
  return LAYOUT_READ;
}

const LayoutFrame* FindLayoutFrame(const SheetLayout& layout, const std::string& name) {
  for (const LayoutFrame& frame : layout.frames)
    if (frame.name == name) return &frame;
  return nullptr;
}
