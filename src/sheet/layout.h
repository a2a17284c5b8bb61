// SPDX-License-Identifier: MIT
// A sheet's layout: the JSON file beside each sheet that pictrim-sheet
// writes and pictrim-cut --layout reads. Its shape is the sprite tools'
// "JSON hash" (frames by name with frame, rotated, trimmed,
// spriteSourceSize and sourceSize; meta with image, size and format), so
// game engines load the sheet too, and a `kiss` member keeps what the
// sheet's pixels cannot: each cel's offsets, bits, form and header bytes,
// and the palette file's form and every group of its colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiss/cel_file.h"
#include "kiss/palette_file.h"

constexpr uint64_t LayoutCap = 16u << 20;  // a layout's bytes, at most
constexpr size_t LayoutTailCap = 64u << 10;  // a file's bytes past its end that a layout keeps

// One frame of the sheet: a cel and where its pixels lie.
struct LayoutFrame {
  std::string name;  // UTF-8: the cel as the configuration names it
  int x = 0, y = 0;  // its top-left pixel in the sheet
  // The record to write it from: form, bits, offsets and the header's other
  // bytes; width and height are the cel's as laid out.
  KissCel cel;
  KissCelRest rest;
};

struct SheetLayout {
  std::string image;  // UTF-8: the sheet's file name, beside the layout
  int width = 0, height = 0;
  std::string paletteName;  // UTF-8: the palette file as the configuration names it
  KissPalette palette;      // form, bits, header, every group (the first as laid out)
  KissPaletteRest paletteRest;
  std::vector<LayoutFrame> frames;  // in the order the frame finder meets them
};

enum LayoutReason {
  LAYOUT_READ,
  LAYOUT_TOO_LARGE,  // past LayoutCap
  LAYOUT_NOT_JSON,   // `detail`: the byte where it stops being JSON, or empty
  LAYOUT_FIELD,      // `detail`: the member missing or wrong, as a path
};

// The layout's JSON text (UTF-8, members in a fixed order, frames in the
// layout's order).
std::string LayoutJson(const SheetLayout& layout, const std::string& version);

// Reads a layout's text: LAYOUT_READ with `layout` filled, else the reason
// with `detail` and `layout` empty. Every number is checked to its range
// and every hex text to its length; nothing else is trusted.
LayoutReason ReadLayout(const std::string& text, SheetLayout* layout, std::string* detail);

// The frame of that name (UTF-8), or nullptr.
const LayoutFrame* FindLayoutFrame(const SheetLayout& layout, const std::string& name);
