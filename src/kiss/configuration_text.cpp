// SPDX-License-Identifier: MIT
// A configuration written from its record, in the lines a KiSS viewer
// reads: pictrim-cut's --cnf makes its set's configuration with it.
#include "kiss/configuration.h"

namespace {

constexpr size_t PositionsWidth = 78;  // where a set's line of places is wrapped
constexpr unsigned EverySet = (1u << KissSetCount) - 1;

void AddLine(std::string* text, const std::string& line) {
  *text += line;
  *text += "\r\n";
}

// "#OBJ[.FIX] FILE *PALETTE[ :SETS][ ;%tN]". Each piece is appended: GCC 12
// takes "literal" + std::string&& for an overlapping copy (-Wrestrict) at -O2.
std::string CelLineText(const KissCelLine& cel) {
  std::string line = "#";
  line += std::to_string(cel.object);
  if (cel.fix != 0) {
    line += '.';
    line += std::to_string(cel.fix);
  }
  line += ' ';
  line += cel.file;
  line += " *";
  line += std::to_string(cel.palette);
  if ((cel.sets & EverySet) != EverySet) {
    line += " :";
    for (int set = 0; set < KissSetCount; ++set)
      if (cel.sets & (1u << set)) {
        line += line.back() == ':' ? "" : " ";
        line += std::to_string(set);
      }
  }
  if (cel.transparency != 0) {
    line += " ;%t";
    line += std::to_string(cel.transparency);
  }
  return line;
}

// "$GROUP" and each object's place ("*" for none), wrapped; a continuation
// line begins with a blank.
void AddPlaces(std::string* text, const KissPlaces& places) {
  std::string line = "$";
  line += std::to_string(places.group);
  for (const KissPlaces::Point& point : places.points) {
    const std::string shown =
        point.given ? std::to_string(point.x) + "," + std::to_string(point.y) : "*";
    if (line.size() + 1 + shown.size() > PositionsWidth) {
      AddLine(text, line);
      line.clear();
    }
    line += ' ';
    line += shown;
  }
  AddLine(text, line);
}

}  // namespace

std::string ConfigurationText(const KissConfiguration& configuration,
                              const std::vector<std::string>& comments) {
  std::string text;
  for (const std::string& comment : comments) AddLine(&text, comment);
  std::string size = "(";
  size += std::to_string(configuration.width);
  size += ',';
  size += std::to_string(configuration.height);
  size += ')';
  AddLine(&text, size);
  if (configuration.border != 0) AddLine(&text, "[" + std::to_string(configuration.border));
  for (const std::string& palette : configuration.palettes) AddLine(&text, "%" + palette);
  for (const KissCelLine& cel : configuration.cels) AddLine(&text, CelLineText(cel));
  for (const KissPlaces& places : configuration.sets) AddPlaces(&text, places);
  return text;
}
