// SPDX-License-Identifier: MIT
// The reader's data and the page's words, as reader_data.h lays them out.
#include "page/reader_data.h"

#include "page/page_data.h"
#include "platform/encoding.h"
#include "platform/language.h"
#include "resources/texts.h"

namespace {

// The page's words by the names its scripts and template use.
const struct {
  const char* name;
  TextId id;
} Words[] = {
    {"sets", TEXT_PAGE_SETS},
    {"reset", TEXT_PAGE_RESET},
    {"fit", TEXT_PAGE_FIT},
    {"save", TEXT_PAGE_SAVE},
    {"set", TEXT_PAGE_SET_BUTTON},
    {"hint", TEXT_PAGE_HINT},
    {"chosen", TEXT_PAGE_CHOSEN},
    {"picked", TEXT_PAGE_PICKED},
    {"put", TEXT_PAGE_PUT},
    {"fixed", TEXT_PAGE_FIXED},
    {"kept", TEXT_PAGE_KEPT},
    {"cleared", TEXT_PAGE_CLEARED},
    // What of a set's FKiSS does not run (each FkissNoteWhy by the name
    // page_data.cpp gives it), and the cut-offs the page meets.
    {"fkissNote", TEXT_PAGE_FKISS_NOTE},
    {"fkissLine", TEXT_PAGE_FKISS_LINE},
    {"fkissWithActions", TEXT_PAGE_FKISS_WITH_ACTIONS},
    {"fkiss_unknown", TEXT_PAGE_FKISS_UNKNOWN},
    {"fkiss_not_run", TEXT_PAGE_FKISS_NOT_RUN},
    {"fkiss_shell", TEXT_PAGE_FKISS_SHELL},
    {"fkiss_arguments", TEXT_PAGE_FKISS_ARGUMENTS},
    {"fkiss_variable", TEXT_PAGE_FKISS_VARIABLE},
    {"fkiss_no_cel", TEXT_PAGE_FKISS_NO_CEL},
    {"fkiss_no_object", TEXT_PAGE_FKISS_NO_OBJECT},
    {"fkiss_no_alarm", TEXT_PAGE_FKISS_NO_ALARM},
    {"fkiss_outside", TEXT_PAGE_FKISS_OUTSIDE_EVENT},
    {"fkiss_event_not_run", TEXT_PAGE_FKISS_EVENT_NOT_RUN},
    {"fkiss_before_handler", TEXT_PAGE_FKISS_BEFORE_HANDLER},
    {"fkiss_timer_raised", TEXT_PAGE_FKISS_TIMER_RAISED},
    {"fkiss_too_many_pairs", TEXT_PAGE_FKISS_TOO_MANY_PAIRS},
    {"fkiss_syntax", TEXT_PAGE_FKISS_SYNTAX},
    {"fkissCutActions", TEXT_PAGE_FKISS_CUT_ACTIONS},
    {"fkissCutDepth", TEXT_PAGE_FKISS_CUT_DEPTH},
    {"fkissCutBehind", TEXT_PAGE_FKISS_CUT_BEHIND},
};

std::string Pair(size_t a, size_t b) {
  return "[" + std::to_string(a) + "," + std::to_string(b) + "]";
}

}  // namespace

std::string PageWords() {
  std::string json = "{";
  for (const auto& [language, code] :
       {std::pair{Language::Japanese, "ja"}, std::pair{Language::English, "en"}}) {
    json += json.size() > 1 ? ",\"" : "\"";
    json += code;
    json += "\":{";
    bool first = true;
    for (const auto& word : Words) {
      if (!first) json += ",";
      first = false;
      AppendJsonString(word.name, &json);
      json += ":";
      AppendJsonString(SaidIn(language, word.id), &json);
    }
    json += "}";
  }
  return json + "}";
}

std::string ReaderData(const KissSet& set, const std::string& title, const std::string& digest,
                       std::string* blob) {
  const KissConfiguration& c = set.configuration;
  std::string json = "{\"title\":";
  AppendJsonString(title, &json);
  json += ",\"key\":";
  AppendJsonString("pictrim-pose:" + title + ":" + digest, &json);
  json += ",\n\"names\":[";
  std::vector<std::string> names(PageObjectCount(c));
  for (const KissCelLine& line : c.cels)
    if (names[line.object].empty()) names[line.object] = Cp932ShownAsUtf8(line.file);
  for (size_t o = 0; o < names.size(); ++o) {
    if (o > 0) json += ",";
    AppendJsonString(names[o], &json);
  }
  json += "],\n\"configuration\":" + Pair(blob->size(), set.configurationBytes.size());
  blob->append(set.configurationBytes);
  const size_t end = set.configurationBytes.find_first_of("\r\n");
  std::string lineEnd = "\r\n";
  if (end != std::string::npos)
    lineEnd = set.configurationBytes.compare(end, 2, "\r\n") == 0
                  ? "\r\n"
                  : set.configurationBytes.substr(end, 1);
  json += ",\"lineEnd\":";
  AppendJsonString(lineEnd, &json);
  // Each offset from the end of the point before (small numbers, which
  // compress well: a real set has a thousand points).
  json += ",\n\"places\":[";
  size_t last = 0;
  for (size_t s = 0; s < c.sets.size(); ++s) {
    json += s > 0 ? ",\n{\"points\":[" : "{\"points\":[";
    for (size_t o = 0; o < c.sets[s].points.size(); ++o) {
      const KissPlaces::Point& point = c.sets[s].points[o];
      json += (o > 0 ? "," : "") + std::to_string(point.at - last) + "," +
              std::to_string(point.end - point.at);
      last = point.end;
    }
    json += "],\"tail\":" + std::to_string(c.sets[s].tail - last) + "}";
    last = c.sets[s].tail;
  }
  return json + "]}";
}
