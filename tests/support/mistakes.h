// SPDX-License-Identifier: MIT
// The commonest mistakes of a new set builder, each a set made in a folder
// of its own, with what the window shows for it when its list is dropped
// (the boxes' texts, the title left) and what pictrim-cut says, in both
// languages. The scripted driver's tests, the Qt program's and pictrim-cut's
// run the same table.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fixtures {

struct MistakeWords {
  // The window's boxes, in order, each "FIRST LINE\nSECOND LINE".
  std::vector<std::string> boxes;
  // pictrim-cut's standard error, line by line.
  std::vector<std::string> cutter;
};

struct Mistake {
  const char* name;
  std::map<std::string, std::string> files;  // name in the set's folder: bytes ("/" ends a folder)
  std::string title;                         // the window's title after the drop
  std::vector<std::string> written;          // the files made in the set's folder
  int cutterStatus;
  MistakeWords japanese, english;
};

// The table, its paths in the set's folder `set` (native, absolute). Each
// set's list is set.cpn.
std::vector<Mistake> Mistakes(const std::string& set);

// Makes a mistake's files in `set`.
void MakeMistake(const Mistake& mistake, const std::string& set);

// The files in `set` that the mistake's own files are not, sorted: what a
// run made, to hold against `written`.
std::vector<std::string> MadeBeside(const Mistake& mistake, const std::string& set);

}  // namespace fixtures
