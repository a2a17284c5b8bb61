// SPDX-License-Identifier: MIT
// The page: the template (page.html) filled in with the interface's texts
// (both languages' too, for the reader's browser to choose), the style, the
// set's data (page_data.cpp) and the reader's (reader_data.cpp) packed
// small (packing.cpp), and the scripts that draw the playfield 1:1 from it
// and play it (set_data.js and the files after it in page.cmake), all
// embedded by the build.
#include "page/page.h"

#include <algorithm>
#include <map>

#include "page/packing.h"
#include "page/page_assets.h"
#include "page/page_data.h"
#include "page/reader_data.h"
#include "platform/encoding.h"
#include "platform/kernel.h"
#include "platform/language.h"
#include "resources/texts.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '@':  // the page holds none: its marks are the template's own
        out += "&#64;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The border colour: the "[" index of palette 0's first group, as hex.
std::string BorderColour(const KissSet& set) {
  std::string hex;
  const KissPalette* palette = nullptr;
  for (size_t p = 0; p < set.paletteFiles.size() && palette == nullptr; ++p)
    palette = LinePalette(set, p);
  const int index = set.configuration.border;
  if (palette == nullptr || index >= palette->colors) return "000000";
  const char digits[] = "0123456789abcdef";
  for (int i = 0; i < 3; ++i) {
    hex += digits[palette->rgb[index * 3 + i] >> 4];
    hex += digits[palette->rgb[index * 3 + i] & 15];
  }
  return hex;
}

// The template with each "@NAME@" replaced by its value, in one pass: no
// value is read for marks.
std::string Filled(const char* page, const std::map<std::string, std::string>& values) {
  std::string out;
  const std::string text = page;
  size_t at = 0;
  while (at < text.size()) {
    const size_t mark = text.find('@', at);
    const size_t close = mark == std::string::npos ? mark : text.find('@', mark + 1);
    if (close == std::string::npos) break;
    const auto value = values.find(text.substr(mark + 1, close - mark - 1));
    if (value == values.end()) {  // not a mark: kept, and read on after it
      out.append(text, at, mark + 1 - at);
      at = mark + 1;
      continue;
    }
    out.append(text, at, mark - at);
    out += value->second;
    at = close + 1;
  }
  out.append(text, std::min(at, text.size()), std::string::npos);
  return out;
}

std::string Scripts() {
  std::string scripts;
  for (size_t i = 0; i < PageScriptCount; ++i)
    scripts += std::string("<script>") + PageScripts[i].text + "</script>\n";
  return scripts;
}

}  // namespace

std::string PageHtml(const KissSet& set, const std::string& title) {
  const std::string shownTitle = ValidUtf8(title);
  return Filled(PageTemplate, {
                                  {"LANG", InterfaceLanguage() == Language::English ? "en" : "ja"},
                                  {"TITLE", Escaped(shownTitle)},
                                  {"STYLE", PageStyle},
                                  {"BORDER", BorderColour(set)},
                                  {"NOTE", Escaped(Said(TEXT_PAGE_FKISS_NOTE))},
                                  {"SETS", Escaped(Said(TEXT_PAGE_SETS))},
                                  {"RESET", Escaped(Said(TEXT_PAGE_RESET))},
                                  {"FIT", Escaped(Said(TEXT_PAGE_FIT))},
                                  {"SAVE", Escaped(Said(TEXT_PAGE_SAVE))},
                                  {"WORDS", PageWords()},
                                  {"W", std::to_string(set.configuration.width)},
                                  {"H", std::to_string(set.configuration.height)},
                                  {"DATA", PackPageData(set, shownTitle).text},
                                  {"SCRIPTS", Scripts()},
                              });
}

// Takes over the stream: unless it is 0 it is closed here, also after a short write, and the
// caller must not use it again. The result is 1 only if every byte was taken and the close
// returned 0.
int WritePageStream(HSTREAM stream, const std::string& html) {
  if (stream == 0) return 0;
  int written = StreamWrite(html.data(), 1, html.size(), stream) == html.size();
  if (StreamClose(stream) != 0) written = 0;
  return written;
}
