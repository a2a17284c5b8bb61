// SPDX-License-Identifier: MIT
// A KiSS set as a viewer reads it: the configuration (CNF), its cels (CEL)
// and palette files (KCF), each read from bytes into plain records, and the
// set's files found inside the configuration's folder only. pictrim-page
// writes its page from these; pictrim-cut --page reads the configuration it
// leaves beside the list the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/texts.h"

constexpr int KissSetCount = 10;       // sets 0 to 9
constexpr int KissDefaultWidth = 448;  // the playfield without a "(W,H)" line
constexpr int KissDefaultHeight = 320;

// One cel line: "#OBJ[.FIX] FILE [*PALETTE] [: SETS...]".
struct KissCelLine {
  int object;
  int fix;           // 0 without ".FIX"
  std::string file;  // CP932, as the line names it
  int palette;       // the "%" file's index, 0 without "*"
  unsigned sets;     // bit n: shown in set n; every set without ":"
};

// One "$GROUP" line with its continuation lines.
struct KissPlaces {
  int group;  // the palette group of this set
  // Each object's point, in object order; `given` false for "*" (and for
  // objects past the last point), which viewers put at 0,0.
  struct Point {
    bool given;
    int x, y;
  };
  std::vector<Point> points;
};

struct KissConfiguration {
  int width = KissDefaultWidth;
  int height = KissDefaultHeight;
  int border = 0;                     // "[": an index into palette 0
  std::vector<std::string> palettes;  // "%" lines in order, CP932
  std::vector<KissCelLine> cels;      // in the order listed: earlier on top
  std::vector<KissPlaces> sets;       // the "$" lines in order: set 0, 1, ...
  bool extensions = false;            // FKiSS (";@") or another ";%" extension
};

// Reads a configuration's text (any bytes; lines end in LF, CR LF or CR).
// Unknown lines are skipped, as viewers skip them; a value past its bounds
// is kept within them. Never fails.
void ReadConfiguration(const std::string& text, KissConfiguration* configuration);

// A cel's pixels as palette indices, one byte each, row by row.
struct KissCelImage {
  int width = 0, height = 0;
  int xOffset = 0, yOffset = 0;
  int bits = 8;  // 4 or 8: which colours of its palette it can use
  std::vector<uint8_t> pixels;
};

// KiSS/GS cels of 4 or 8 bits with their offsets, and the old form (a width
// and a height, then 4-bit pixels). 0 for a file that is neither, or too
// short for its size, `cel` then empty.
int ReadCelImage(const std::string& bytes, KissCelImage* cel);

// A palette file's colours: `groups` groups of `colors` colours, each as
// 8-bit red, green, blue.
struct KissPaletteFile {
  int colors = 0;
  int groups = 0;
  std::vector<uint8_t> rgb;  // groups * colors * 3
};

// KiSS/GS palettes of 12 or 24 bits with their groups, and the old 12-bit
// form without a header (groups of 16 colours, 32 bytes each). 0 for a
// file that is neither, `palette` then empty.
int ReadPaletteFile(const std::string& bytes, KissPaletteFile* palette);

// Something a set's reading left out, said as a text of its own.
struct KissProblem {
  std::string subject;  // UTF-8: the file, or the configuration
  TextId why;
};

// A whole set: the configuration and every file it names that opened.
struct KissSet {
  KissConfiguration configuration;
  std::vector<KissPaletteFile> palettes;  // as `configuration.palettes`
  std::vector<bool> paletteRead;
  std::vector<std::string> palettePaths;  // each read palette's file (native)
  std::vector<KissCelImage> cels;         // as `configuration.cels`
  std::vector<bool> celRead;              // false: left out of the page
  std::vector<std::string> celPaths;      // each read cel's file (native), for cels of one file
};

// A file the configuration names (CP932, "\" or "/" between folders) found
// in `folder` (native) or below it: letter case ignored, no "..", no
// absolute name, nothing that a symbolic link leads out of the folder.
// False when there is none such, with `why`.
bool FindSetFile(const std::string& folder, const std::string& name, std::string* native,
                 TextId* why);

// Reads the configuration at `path` (native) and every file it names. 0
// when there is no page to make of it (no configuration, no palette that
// opens), each reason in `problems`; otherwise 1, with every file left out
// in `problems`.
int ReadKissSet(const std::string& path, KissSet* set, std::vector<KissProblem>* problems);
