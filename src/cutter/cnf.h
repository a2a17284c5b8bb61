// SPDX-License-Identifier: MIT
// The set's KiSS configuration (--cnf) as text: the cels a run wrote, laid
// out as objects that show every cel where it was painted. The file beside
// the list that holds it: cutter/cnf_file.h.
#pragma once

#include <string>
#include <vector>

#include "cutter/cut_file.h"

// One object: its cels, each drawn at the object's point plus the cel's own
// offsets.
struct SetObject {
  int x;
  int y;
  std::vector<std::string> cels;  // CP932, relative to the configuration's folder
};

struct SetLayout {
  int width;
  int height;
  std::string palette;  // CP932, relative to the configuration's folder
  std::vector<SetObject> objects;
};

// The run's written files (in the order told) as objects, in that order: a
// cel is an object of its own; a twin joins its first cel's object when the
// one point puts both where they were painted (its pixels where they were in
// the first frame). A file that a later one of the same path replaced is
// left out. `folder` (native) is the configuration's. 0 after a complaint
// for each cel whose name a configuration cannot hold (left out).
int LayOutSet(const std::vector<CutFile>& files, const std::string& folder, SetLayout* layout);

// The configuration's first line, which says which list it was made from
// (CP932, the list's last part), its control bytes escaped: always one line.
std::string ConfigurationMarker(const std::string& listName);
// The most bytes of a file that BeginsWithMarker needs: the marker and its
// line end.
size_t MarkerLineBytes(const std::string& marker);
// True when a file's first bytes (at most MarkerLineBytes) are the marker
// line: the marker, then a line end (LF, CR LF, or a CR that ends what was
// read) or the end of the file.
bool BeginsWithMarker(const std::string& head, const std::string& marker);
// The whole file: CP932 text with CR LF line ends.
std::string ConfigurationText(const std::string& marker, const SetLayout& layout);
