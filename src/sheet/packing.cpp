// SPDX-License-Identifier: MIT
// A skyline packer: each sheet keeps the top edge of what it holds as runs of
// columns at one height, and a box goes where its bottom would be lowest.
#include "sheet/packing.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

struct Run {
  int x, y, width;  // columns x to x + width - 1 are filled down to row y
};

struct Sheet {
  int width, height;
  std::vector<Run> skyline;
  PackBox extent = {0, 0};
};

Sheet NewSheet(int width, int height) {
  return {width, height, {{0, 0, width}}};
}

// The row at which a box of `width` can stand from run `first` on, or -1.
int RestingRow(const Sheet& sheet, size_t first, int width) {
  const int x = sheet.skyline[first].x;
  if (x + width > sheet.width) return -1;
  int y = 0;
  for (size_t i = first; i < sheet.skyline.size() && sheet.skyline[i].x < x + width; ++i)
    y = std::max(y, sheet.skyline[i].y);
  return y;
}

// The lowest, then leftmost, place for the box; false when it does not fit.
bool FindPlace(const Sheet& sheet, const PackBox& box, int* x, int* y) {
  int bestY = INT32_MAX, bestX = 0;
  for (size_t i = 0; i < sheet.skyline.size(); ++i) {
    const int row = RestingRow(sheet, i, box.width);
    if (row < 0 || row + box.height > sheet.height) continue;
    if (row < bestY) {
      bestY = row;
      bestX = sheet.skyline[i].x;
    }
  }
  if (bestY == INT32_MAX) return false;
  *x = bestX;
  *y = bestY;
  return true;
}

// The box's columns now end at its bottom. The runs stay in column order
// and cover the sheet's width; `x` is where one of them begins.
void Place(Sheet* sheet, const PackBox& box, int x, int y) {
  std::vector<Run> next;
  const int right = x + box.width;
  const Run placed = {x, y + box.height, box.width};
  bool added = false;
  for (const Run& run : sheet->skyline) {
    const int end = run.x + run.width;
    if (end <= x) {
      next.push_back(run);
      continue;
    }
    if (!added) {
      next.push_back(placed);
      added = true;
    }
    if (run.x >= right) {
      next.push_back(run);
    } else if (end > right) {
      next.push_back({right, run.y, end - right});
    }
  }
  if (!added) next.push_back(placed);
  // Runs of one height side by side become one.
  std::vector<Run> merged;
  for (const Run& run : next) {
    if (!merged.empty() && merged.back().y == run.y &&
        merged.back().x + merged.back().width == run.x) {
      merged.back().width += run.width;
    } else {
      merged.push_back(run);
    }
  }
  sheet->skyline = merged;
  sheet->extent.width = std::max(sheet->extent.width, right);
  sheet->extent.height = std::max(sheet->extent.height, y + box.height);
}

PackResult PackAtWidth(const std::vector<PackBox>& boxes, const std::vector<size_t>& order,
                       int width, int height) {
  PackResult result;
  result.places.resize(boxes.size());
  std::vector<Sheet> sheets;
  std::vector<int> sheetNumbers;  // each packed sheet's place among all sheets
  int count = 0;
  for (const size_t i : order) {
    const PackBox& box = boxes[i];
    if (box.width > width || box.height > height) {
      // A sheet of its own, as large as the box.
      result.places[i] = {count++, 0, 0};
      result.extents.push_back(box);
      continue;
    }
    bool placed = false;
    for (size_t s = 0; s < sheets.size() && !placed; ++s) {
      int x = 0, y = 0;
      if (!FindPlace(sheets[s], box, &x, &y)) continue;
      Place(&sheets[s], box, x, y);
      result.places[i] = {sheetNumbers[s], x, y};
      placed = true;
    }
    if (placed) continue;
    sheets.push_back(NewSheet(width, height));
    sheetNumbers.push_back(count++);
    result.extents.push_back({0, 0});
    Place(&sheets.back(), box, 0, 0);
    result.places[i] = {sheetNumbers.back(), 0, 0};
  }
  for (size_t s = 0; s < sheets.size(); ++s) result.extents[sheetNumbers[s]] = sheets[s].extent;
  return result;
}

int64_t Area(const PackResult& result) {
  int64_t area = 0;
  for (const PackBox& extent : result.extents)
    area += static_cast<int64_t>(extent.width) * extent.height;
  return area;
}

}  // namespace

PackResult PackBoxes(const std::vector<PackBox>& boxes, int width, int height) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
    return boxes[a].width > boxes[b].width;
  });
  // The narrowest width worth trying holds the widest box that fits at all.
  int narrowest = 1;
  for (const PackBox& box : boxes)
    if (box.width <= width && box.height <= height) narrowest = std::max(narrowest, box.width);
  PackResult best = PackAtWidth(boxes, order, width, height);
  constexpr int Tries = 16;
  for (int t = 0; t < Tries; ++t) {
    const int tried = narrowest + (width - narrowest) * t / Tries;
    if (tried >= width) continue;
    PackResult result = PackAtWidth(boxes, order, tried, height);
    if (result.extents.size() < best.extents.size() ||
        (result.extents.size() == best.extents.size() && Area(result) < Area(best)))
      best = std::move(result);
  }
  return best;
}
