// SPDX-License-Identifier: MIT
// A sheet as an indexed PNG (8 bits a pixel, the colour table as given),
// written with libpng into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `indices` holds width x height bytes, rows top first; `rgb` three bytes a
// colour-table entry, 1 to 256 entries. Empty when libpng fails (out of
// memory).
std::string IndexedPng(int width, int height, const std::vector<uint8_t>& indices,
                       const std::vector<uint8_t>& rgb);
