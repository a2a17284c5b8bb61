// SPDX-License-Identifier: MIT
// Script lines: blanks separate arguments; an argument in double quotes may
// hold blanks, with \" and \\ inside standing for " and \. Blank lines and
// lines starting with "#" are skipped. Every line is checked before anything
// runs.
//
// Implemented: the keywords, their argument counts and values, quoting.
// Not modelled: other escapes than \" and \\, lines continued onto the next.
#include <sstream>

#include "platform/headless/script_lines.h"
#include "platform/hex.h"
#include "platform/types.h"

namespace headless {
namespace {

struct Token {
  std::string text;
  bool quoted;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

bool Tokenize(const std::string& line, std::vector<Token>* tokens, std::string* problem) {
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) i++;
    if (i >= line.size()) return true;
    Token token{"", line[i] == '"'};
    if (!token.quoted) {
      while (i < line.size() && !IsBlank(line[i])) token.text += line[i++];
      tokens->push_back(token);
      continue;
    }
    for (i++;; i++) {
      if (i >= line.size()) {
        *problem = "a quote is not closed";
        return false;
      }
      if (line[i] == '"') break;
      if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
        i++;
      token.text += line[i];
    }
    i++;
    if (i < line.size() && !IsBlank(line[i])) {
      *problem = "a quoted argument runs on after its closing quote";
      return false;
    }
    tokens->push_back(token);
  }
}

// Decimal (with an optional minus) or 0x hexadecimal, within [low, high].
bool ParseNumber(const Token& token, long long low, long long high, long long* value) {
  const std::string& t = token.text;
  if (token.quoted || t.empty()) return false;
  long long result = 0;
  size_t i = 0;
  bool negative = false;
  int base = 10;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (t[0] == '-') {
    negative = true;
    i = 1;
  }
  if (i >= t.size()) return false;
  for (; i < t.size(); i++) {
    char c = t[i];
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) return false;
    result = result * base + digit;
    if (result > 0xFFFFFFFFLL) return false;
  }
  if (negative) result = -result;
  if (result < low || result > high) return false;
  *value = result;
  return true;
}

struct Keyword {
  const char* name;
  ScriptOp op;
};

// The first word of each line.
const Keyword PlainLines[] = {
    {"exe", ScriptOp::Exe},
    {"start", ScriptOp::Start},
    {"drop", ScriptOp::Drop},
    {"minimize", ScriptOp::Minimize},
    {"restore", ScriptOp::Restore},
    {"close", ScriptOp::Close},
    {"open", ScriptOp::Open},
    {"shot", ScriptOp::Shot},
    {"screen", ScriptOp::Screen},
    {"menu", ScriptOp::Menu},
    {"message", ScriptOp::Message},
    {"box", ScriptOp::Box},
    {"dialog", ScriptOp::DialogClick},
};

class LineParser {
 public:
  LineParser(const std::vector<Token>& tokens, ScriptLine* line) : tokens_(tokens), line_(line) {}

  // Empty when the line is good, else what is wrong with it.
  std::string Parse() {
    const std::string& word = tokens_[0].text;
    for (const Keyword& keyword : PlainLines) {
      if (!tokens_[0].quoted && word == keyword.name) {
        line_->op = keyword.op;
        return Arguments();
      }
    }
    return "unknown line \"" + word + "\"";
  }

 private:
  size_t Count() const { return tokens_.size() - 1; }

  std::string Expect(size_t low, size_t high, const char* form) {
    if (Count() < low || Count() > high) return std::string("expected: ") + form;
    return "";
  }

  std::string Number(size_t index, long long low, long long high, const char* form) {
    if (!ParseNumber(tokens_[index], low, high, &line_->values[line_->valueCount])) {
      return std::string("expected: ") + form;
    }
    line_->valueCount++;
    return "";
  }

  void TextsFrom(size_t index) {
    for (size_t i = index; i < tokens_.size(); i++) line_->texts.push_back(tokens_[i].text);
  }

  std::string Arguments() {
    std::string problem;
    switch (line_->op) {
      case ScriptOp::Exe:
        if (!(problem = Expect(1, 1, "exe PATH")).empty()) return problem;
        TextsFrom(1);
        return "";
      case ScriptOp::Shot:
        if (!(problem = Expect(1, 1, "shot FILE.bmp")).empty()) return problem;
        TextsFrom(1);
        return "";
      case ScriptOp::Start: {
        std::string commandLine;
        for (size_t i = 1; i < tokens_.size(); i++) {
          commandLine += (i > 1 ? " " : "") + tokens_[i].text;
        }
        line_->texts.push_back(commandLine);
        return "";
      }
      case ScriptOp::Drop:
        if (!(problem = Expect(1, 1000, "drop PATH...")).empty()) return problem;
        TextsFrom(1);
        return "";
      case ScriptOp::Minimize:
      case ScriptOp::Restore:
      case ScriptOp::Close:
        return Expect(0, 0, "minimize, restore or close alone");
      case ScriptOp::Open:
        if (!(problem = Expect(1, 1, "open PATH|cancel")).empty()) return problem;
        line_->cancel = !tokens_[1].quoted && tokens_[1].text == "cancel";
        if (!line_->cancel && tokens_[1].text.empty()) return "expected: open PATH|cancel";
        TextsFrom(1);
        return "";
      case ScriptOp::Screen:
        if (!(problem = Expect(2, 2, "screen W H")).empty()) return problem;
        if (!(problem = Number(1, 1, 32767, "screen W H")).empty()) return problem;
        return Number(2, 1, 32767, "screen W H");
      case ScriptOp::Menu:
        if (!(problem = Expect(1, 1, "menu N")).empty()) return problem;
        return Number(1, 0, 0xFFFF, "menu N (0 to 65535)");
      case ScriptOp::Message:
        return MessageArguments();
      case ScriptOp::Box:
        return BoxArgument();
      default:
        return DialogArguments();
    }
  }

  std::string MessageArguments() {
    const char* form = "message M [W [L]] (M and W 0 to 0xFFFF, L 32 bits)";
    std::string problem = Expect(1, 3, form);
    if (problem.empty()) problem = Number(1, 0, 0xFFFF, form);
    if (problem.empty() && Count() >= 2) problem = Number(2, 0, 0xFFFF, form);
    if (problem.empty() && Count() >= 3) problem = Number(3, -0x80000000LL, 0xFFFFFFFFLL, form);
    return problem;
  }

  std::string BoxArgument() {
    static const struct {
      const char* name;
      int id;
    } answers[] = {{"ok", IDOK}, {"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}};
    if (Count() == 1) {
      for (const auto& answer : answers) {
        if (tokens_[1].text == answer.name) {
          line_->values[line_->valueCount++] = answer.id;
          return "";
        }
      }
    }
    return "expected: box ok|yes|no|cancel";
  }

  std::string DialogArguments() {
    const char* form =
        "dialog click ID, dialog type ID \"TEXT\", dialog key enter|escape, dialog close";
    if (Count() < 1) return std::string("expected: ") + form;
    const std::string& what = tokens_[1].text;
    if (what == "click" && Count() == 2) {
      line_->op = ScriptOp::DialogClick;
      return Number(2, 0, 0xFFFF, form);
    }
    if (what == "type" && Count() == 3) {
      line_->op = ScriptOp::DialogType;
      line_->texts.push_back(tokens_[3].text);
      return Number(2, 0, 0xFFFF, form);
    }
    if (what == "key" && Count() == 2 &&
        (tokens_[2].text == "enter" || tokens_[2].text == "escape")) {
      line_->op = tokens_[2].text == "enter" ? ScriptOp::DialogEnter : ScriptOp::DialogEscape;
      return "";
    }
    if (what == "close" && Count() == 1) {
      line_->op = ScriptOp::DialogClose;
      return "";
    }
    return std::string("expected: ") + form;
  }

  const std::vector<Token>& tokens_;
  ScriptLine* line_;
};

}  // namespace

bool ParseScript(const std::string& script, std::vector<ScriptLine>* lines,
                 std::vector<std::string>* problems) {
  std::istringstream in(script);
  std::string text;
  for (int number = 1; std::getline(in, text); number++) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') continue;
    std::vector<Token> tokens;
    std::string problem;
    ScriptLine line{number, ScriptOp::Close, {}, {0, 0, 0}, 0, false};
    if (Tokenize(text, &tokens, &problem)) problem = LineParser(tokens, &line).Parse();
    if (problem.empty()) {
      lines->push_back(line);
    } else {
      problems->push_back("line " + std::to_string(number) + ": " + problem);
    }
  }
  return problems->empty();
}

}  // namespace headless
