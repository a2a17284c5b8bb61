// SPDX-License-Identifier: MIT
// A build tool: writes the page's own files into one C++ source (the
// definitions of page/page_assets.h), each as a byte array:
//
//   embed_page OUT.cpp DIR TEMPLATE STYLE SCRIPT...
//
// The template goes in as written. The style loses its comments and line
// breaks. Each script loses its comments and every blank that JavaScript
// does not need (between two words, and between "+ +" or "- -"), so that
// the page carries what runs and not its explanations; its strings are kept
// byte for byte, and so are its regular expressions (a "/" where a value
// begins, not after one). That asks of the scripts what the lint
// (.eslintrc.json) holds them to: every statement ended with ";", and no
// "${" in a template. A script this cannot read, or whose result would end
// the page's <script> element, fails the build with the reason.
// OUT.cpp is written only when it changes.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool IsWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether a "/" after `out` begins a regular expression: after nothing,
// after a character that ends no value, or after a word that does not.
bool RegexMayBegin(const std::string& out) {
  if (out.empty()) return true;
  const char last = out.back();
  if (std::string("(,=:[!&|?{};+-*%<>~^").find(last) != std::string::npos) return true;
  if (!IsWord(last)) return false;
  size_t start = out.size();
  while (start > 0 && IsWord(out[start - 1])) --start;
  const std::string word = out.substr(start);
  for (const char* keyword : {"return", "typeof", "case", "do", "else", "in", "instanceof", "new",
                              "delete", "void", "throw"})
    if (word == keyword) return true;
  return false;
}

// The script's tokens joined with a blank only where two that a blank or a
// comment kept apart would run into one.
bool Squeezed(const std::string& js, std::string* out, std::string* why) {
  out->clear();
  bool apart = false;  // a blank or a comment since the last token
  auto put = [&](const std::string& token) {
    if (!out->empty() && apart) {
      const char a = out->back(), b = token[0];
      if ((IsWord(a) && IsWord(b)) || ((a == '+' || a == '-') && a == b) ||
          (a == '/' && (b == '/' || b == '*')))
        *out += ' ';
    }
    *out += token;
    apart = false;
  };
  size_t i = 0;
  while (i < js.size()) {
    const char c = js[i];
    if (IsBlank(c)) {
      ++i;
      apart = true;
    } else if (js.compare(i, 2, "//") == 0) {
      i = js.find('\n', i);
      if (i == std::string::npos) i = js.size();
      apart = true;
    } else if (js.compare(i, 2, "/*") == 0) {
      const size_t end = js.find("*/", i + 2);
      if (end == std::string::npos) return *why = "a comment is not closed", false;
      i = end + 2;
      apart = true;
    } else if (c == '/' && RegexMayBegin(*out)) {
      size_t j = i + 1;
      bool inClass = false;
      for (; j < js.size() && (inClass || js[j] != '/'); ++j) {
        if (js[j] == '\n') return *why = "a regular expression runs past its line", false;
        if (js[j] == '\\')
          ++j;
        else if (js[j] == '[')
          inClass = true;
        else if (js[j] == ']')
          inClass = false;
      }
      if (j >= js.size()) return *why = "a regular expression is not closed", false;
      ++j;
      while (j < js.size() && IsWord(js[j])) ++j;  // its flags
      put(js.substr(i, j - i));
      i = j;
    } else if (c == '"' || c == '\'' || c == '`') {
      size_t j = i + 1;
      while (j < js.size() && js[j] != c) {
        if (js[j] == '\n' && c != '`') return *why = "a string runs past its line", false;
        if (c == '`' && js.compare(j, 2, "${") == 0) return *why = "a template holds \"${\"", false;
        j += js[j] == '\\' ? 2 : 1;
      }
      if (j >= js.size()) return *why = "a string is not closed", false;
      put(js.substr(i, j + 1 - i));
      i = j + 1;
    } else if (IsWord(c)) {
      size_t j = i;
      while (j < js.size() && IsWord(js[j])) ++j;
      put(js.substr(i, j - i));
      i = j;
    } else {
      put(std::string(1, c));
      ++i;
    }
  }
  return true;
}

// The style without its comments and line breaks.
std::string Lean(const std::string& css) {
  std::string out;
  for (size_t i = 0; i < css.size(); ++i) {
    if (css.compare(i, 2, "/*") == 0) {
      const size_t end = css.find("*/", i + 2);
      i = end == std::string::npos ? css.size() : end + 1;
    } else if (css[i] != '\n' && css[i] != '\r') {
      out += css[i];
    }
  }
  return out;
}

bool Read(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return static_cast<bool>(in) || in.eof();
}

bool Ends(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find("</script") != std::string::npos || lower.find("<!--") != std::string::npos;
}

void Bytes(const std::string& name, const std::string& text, std::string* source) {
  *source += "extern const char " + name + "[];\nconst char " + name + "[] = {";
  char byte[8];
  for (size_t i = 0; i < text.size(); ++i) {
    std::snprintf(byte, sizeof byte, "%s%d,", i % 24 == 0 ? "\n" : "",
                  static_cast<signed char>(text[i]));
    *source += byte;
  }
  *source += "0};\n";
}

int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "embed_page: %s: %s\n", file.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: embed_page OUT.cpp DIR TEMPLATE STYLE SCRIPT...\n");
    return 2;
  }
  const std::string out = argv[1], dir = std::string(argv[2]) + "/";
  std::string source =
      "// Generated by src/page/tools/embed_page.cpp from src/page: do not edit.\n";
  source += "#include \"page/page_assets.h\"\n\n";
  std::string text;
  if (!Read(dir + argv[3], &text)) return Fail(argv[3], "cannot be read");
  Bytes("PageTemplate", text, &source);
  if (!Read(dir + argv[4], &text)) return Fail(argv[4], "cannot be read");
  Bytes("PageStyle", Lean(text), &source);
  std::string table;
  for (int i = 5; i < argc; ++i) {
    std::string squeezed, why;
    if (!Read(dir + argv[i], &text)) return Fail(argv[i], "cannot be read");
    if (!Squeezed(text, &squeezed, &why)) return Fail(argv[i], why);
    if (Ends(squeezed)) return Fail(argv[i], "it would end the page's <script> element");
    const std::string name = "PageScript" + std::to_string(i - 5);
    Bytes(name, squeezed, &source);
    table += "    {\"" + std::string(argv[i]) + "\", " + name + "},\n";
  }
  source += "\nextern const PageScript PageScripts[];\nconst PageScript PageScripts[] = {\n" +
            table + "};\nextern const size_t PageScriptCount;\nconst size_t PageScriptCount = " +
            std::to_string(argc - 5) + ";\n";
  std::string old;
  if (Read(out, &old) && old == source) return 0;
  std::ofstream write(out, std::ios::binary | std::ios::trunc);
  write << source;
  write.close();
  if (!write) return Fail(out, "cannot be written");
  return 0;
}
