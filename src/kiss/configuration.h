// SPDX-License-Identifier: MIT
// A KiSS configuration (CNF) read from its text into plain records: the
// playfield, the palette files, the cel lines, each set's places, and the
// FKiSS lines kept as written for the event reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int KissSetCount = 10;       // sets 0 to 9
constexpr int KissDefaultWidth = 448;  // the playfield without a "(W,H)" line
constexpr int KissDefaultHeight = 320;
constexpr int KissMostObjects = 4096;  // far past any set's; more are not read
constexpr int KissMostSide = 8192;     // the playfield's width and height
constexpr int KissMostFix = 1000000;   // a fix value past it is kept at it

// One cel line: "#OBJ[.FIX] FILE [*PALETTE] [: SETS...] [;%tN ...]".
struct KissCelLine {
  int object;
  int fix;           // 0 without ".FIX"
  std::string file;  // CP932, as the line names it
  int palette;       // the "%" file's index, 0 without "*"
  unsigned sets;     // bit n: shown in set n; every set without ":"
  int transparency;  // ";%tN": 0 opaque to 255 invisible
  int line;          // the line's number in the file, from 1
};

// One "$GROUP" line with its continuation lines.
struct KissPlaces {
  int group;  // the palette group of this set
  // Each object's point, in object order; `given` false for "*" (and for
  // objects past the last point), which viewers put at 0,0. `at` and `end`:
  // where its "X,Y" or "*" lies in the configuration's text, so that a pose
  // can be written back into it changing nothing else.
  struct Point {
    bool given;
    int x, y;
    size_t at = 0, end = 0;
  };
  std::vector<Point> points;
  size_t tail = 0;  // in the text, right after the last point (or the group)
};

// A ";@" line (FKiSS), its text after ";@" as written (CP932).
struct KissScriptLine {
  int line;  // from 1
  std::string text;
};

struct KissConfiguration {
  int width = KissDefaultWidth;
  int height = KissDefaultHeight;
  int border = 0;                       // "[": an index into palette 0
  std::vector<std::string> palettes;    // "%" lines in order, CP932
  std::vector<KissCelLine> cels;        // in the order listed: earlier on top
  std::vector<KissPlaces> sets;         // the "$" lines in order: set 0, 1, ...
  std::vector<KissScriptLine> scripts;  // every ";@" line, in order
  bool extensions = false;              // FKiSS (";@") or another ";%" extension
};

// Writes a configuration from its record (CP932, CR LF): each comment line
// as given (";" and its text), the playfield, the border when not 0, the
// palette files, the cel lines in order ("#OBJ[.FIX] FILE *PALETTE", then
// ":SETS" unless shown in every set, ";%tN" when not opaque), and each
// set's places, wrapped at 78 columns. FKiSS lines are not written.
std::string ConfigurationText(const KissConfiguration& configuration,
                              const std::vector<std::string>& comments);

// Reads a configuration's text (any bytes; lines end in LF, CR LF or CR).
// Unknown lines are skipped, as viewers skip them; a value past its bounds
// is kept within them. Never fails.
void ReadConfiguration(const std::string& text, KissConfiguration* configuration);
