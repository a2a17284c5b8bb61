// SPDX-License-Identifier: MIT
// What, where and why of the run's messages, worded once for both programs.
#include "cutting/explain.h"

#include <string>

#include "cutting/grid.h"
#include "picture/display.h"
#include "platform/bytes.h"
#include "platform/kernel.h"

bool SpotIsFrameLine(const GridBox* spot) {
  const int width = spot->right - spot->left + 1;
  const int height = spot->bottom - spot->top + 1;
  return (width == 1 && height > SmallestSpan) || (height == 1 && width > SmallestSpan);
}

Worded SmallSpot(const GridBox* spot) {
  const std::string smallest = std::to_string(SmallestSpan + 1);
  std::vector<std::string> where = {std::to_string(spot->left), std::to_string(spot->top),
                                    std::to_string(spot->right - spot->left + 1),
                                    std::to_string(spot->bottom - spot->top + 1)};
  if (SpotIsFrameLine(spot)) return {TEXT_CUT_FRAME_GAP, where};
  where.insert(where.end(), {smallest, smallest});
  return {TEXT_CUT_SPOT_TOO_SMALL, where};
}

Worded PictureLimits(const BYTE* header) {
  const int rows = HeaderRows(header);
  const int colors = ColorCount(header);
  if (rows <= MaxGridRows && colors <= MaxGridColors) return {};
  return {TEXT_CUT_PICTURE_LIMITS,
          {std::to_string(rows), std::to_string(colors), std::to_string(MaxGridRows),
           std::to_string(MaxGridColors)}};
}

Worded UnusablePicture(const BYTE* header) {
  const int width = HeaderWidth(header);
  const int rows = HeaderRows(header);
  if (width <= 0 || rows == 0)
    return {TEXT_CUT_NO_SIZE, {std::to_string(width), std::to_string(rows)}};
  if (ColorCount(header) != 0) return {};
  const int bits = ReadLe16(header + 14);
  if (bits == 16 || bits == 24 || bits == 32) return {TEXT_CUT_DEEP_BMP, {std::to_string(bits)}};
  return {TEXT_CUT_DRAWS_NOTHING, {}};
}

Worded NotWritten(const char* path) {
  const std::string why = WhyNotWritable(path);
  if (why.empty()) return {};
  return {TEXT_CUT_FILE_REASON, {why}};
}
