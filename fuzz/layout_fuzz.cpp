// SPDX-License-Identifier: MIT
// The layout reader on arbitrary bytes: a layout read has every number
// within its range, every palette its groups' colours and every cel its
// header in its form; written again and read back it is the same layout.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sheet/layout.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "layout_fuzz: %s\n", what);
    std::abort();
  }
}

void CheckLayout(const SheetLayout& layout) {
  const KissPalette& palette = layout.palette;
  Check(palette.bits == 12 || palette.bits == 24, "palette bits");
  Check(palette.colors >= 1 && palette.colors <= 256, "palette colours");
  Check(palette.groups >= 1 && palette.groups <= KissMostGroups, "palette groups");
  Check(palette.rgb.size() == static_cast<size_t>(palette.colors) * palette.groups * 3,
        "palette rgb");
  Check(layout.paletteRest.tail.size() <= LayoutTailCap, "palette tail");
  for (const LayoutFrame& frame : layout.frames) {
    const KissCel& cel = frame.cel;
    Check(!frame.name.empty(), "a frame without a name");
    Check(cel.bits == 4 || cel.bits == 8, "cel bits");
    Check(cel.width >= 1 && cel.width <= 65535 && cel.height >= 1 && cel.height <= 65535,
          "cel size");
    Check(cel.xOffset >= 0 && cel.xOffset <= 65535 && cel.yOffset >= 0 && cel.yOffset <= 65535,
          "cel offsets");
    Check(frame.rest.rowEnds.empty() || frame.rest.rowEnds.size() == static_cast<size_t>(cel.height),
          "row ends");
    Check(frame.rest.tail.size() <= LayoutTailCap, "cel tail");
    Check(CelHeaderBytes(cel).size() == (cel.form == KISS_CEL_OLD ? 4u : 32u), "cel header");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SheetLayout layout;
  std::string detail;
  const LayoutReason why = ReadLayout(text, &layout, &detail);
  if (why != LAYOUT_READ) {
    Check(layout.frames.empty(), "frames kept from a refused layout");
    Check(why != LAYOUT_FIELD || !detail.empty(), "a member refused without its name");
    return 0;
  }
  CheckLayout(layout);
  const std::string written = LayoutJson(layout, "fuzz");
  SheetLayout again;
  Check(ReadLayout(written, &again, &detail) == LAYOUT_READ, "a written layout not read back");
  Check(LayoutJson(again, "fuzz") == written, "a layout not the same once read back");
  return 0;
}
