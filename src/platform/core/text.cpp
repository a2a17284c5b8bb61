// CP932 text helpers: lead bytes, blanks, the double-byte aware search for the
// last "\" or ".", and the l-string routines and wsprintf the program calls.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/text_internal.h"
#include "platform/kernel.h"

bool IsDBCSLeadByte(BYTE b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsBlankChar(char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

const char* FindLastChar(const char* text, char ch) {
  if (text == nullptr) return nullptr;
  const char* last = nullptr;
  const char* p = text;
  while (*p != '\0') {
    if (IsDBCSLeadByte(static_cast<BYTE>(*p))) {
      if (p[1] == '\0') break;  // a lead byte without its trail ends the text
      p += 2;
      continue;
    }
    if (*p == ch) last = p;
    ++p;
  }
  return last;
}

char* FindLastChar(char* text, char ch) {
  return const_cast<char*>(FindLastChar(static_cast<const char*>(text), ch));
}

char AnsiUpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
  return true;
}

int lstrlen(const char* s) {
  return s == nullptr ? 0 : static_cast<int>(std::strlen(s));
}

char* lstrcpy(char* dst, const char* src) {
  if (dst == nullptr) return nullptr;
  std::memmove(dst, src ? src : "", std::strlen(src ? src : "") + 1);
  return dst;
}

char* lstrcat(char* dst, const char* src) {
  if (dst == nullptr) return nullptr;
  lstrcpy(dst + std::strlen(dst), src);
  return dst;
}

int lstrcmp(const char* a, const char* b) {
  int order = std::strcmp(a ? a : "", b ? b : "");
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CopyText(char* buffer, int size, const char* text) {
  if (buffer == nullptr || size <= 0) return 0;
  return lstrlen(lstrcpyn(buffer, text, size));
}

char* lstrcpyn(char* dst, const char* src, int size) {
  if (dst == nullptr || size <= 0) return dst;
  if (src == nullptr) src = "";
  int n = 0;
  while (n < size - 1 && src[n] != '\0') {
    bool lead = IsDBCSLeadByte(static_cast<BYTE>(src[n])) && src[n + 1] != '\0';
    if (lead && n + 1 >= size - 1) break;  // the pair would be split: drop its lead byte
    n += lead ? 2 : 1;
  }
  std::memmove(dst, src, n);
  dst[n] = '\0';
  return dst;
}

// ---- wsprintf -------------------------------------------------------------

namespace {

struct Conversion {
  std::string spec = "%";  // flags, width and precision as given, for snprintf
  char length = 0;         // 'h', 'l' or 0
  char kind = 0;           // s d i u x X c
};

// Reads one conversion after its "%"; false when it is not one wsprintf knows.
bool ParseConversion(const char*& f, va_list& args, Conversion& c) {
  while (*f != '\0' && std::strchr("-+ #0", *f) != nullptr) c.spec += *f++;
  if (*f == '*') {
    c.spec += std::to_string(va_arg(args, int));
    ++f;
  }
  while (*f >= '0' && *f <= '9') c.spec += *f++;
  if (*f == '.') {
    c.spec += *f++;
    if (*f == '*') {
      c.spec += std::to_string(va_arg(args, int));
      ++f;
    }
    while (*f >= '0' && *f <= '9') c.spec += *f++;
  }
  if (*f == 'h' || *f == 'l') c.length = *f++;
  if (*f == '\0' || std::strchr("sdiuxXc", *f) == nullptr) return false;
  c.kind = *f++;
  return true;
}

std::string Format(const char* spec, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* spec, ...) {
  va_list args;
  va_start(args, spec);
  char small[128];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, spec, copy);
  va_end(copy);
  std::string out;
  if (n >= static_cast<int>(sizeof small)) {
    out.resize(n + 1);
    std::vsnprintf(out.data(), out.size(), spec, args);
    out.resize(n);
  } else if (n > 0) {
    out.assign(small, n);
  }
  va_end(args);
  return out;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Convert(Conversion& c, va_list& args) {
  switch (c.kind) {
    case 's': {
      const char* s = va_arg(args, const char*);
      return Format((c.spec + "s").c_str(), s ? s : "(null)");
    }
    case 'c':
      return Format((c.spec + "c").c_str(), va_arg(args, int));
    case 'd':
    case 'i': {
      long value = c.length == 'l' ? va_arg(args, long) : va_arg(args, int);
      if (c.length == 'h') value = static_cast<short>(value);
      return Format((c.spec + "ld").c_str(), value);
    }
    default: {  // u x X
      unsigned long value = c.length == 'l' ? va_arg(args, unsigned long) : va_arg(args, unsigned);
      if (c.length == 'h') value = static_cast<unsigned short>(value);
      return Format((c.spec + "l" + c.kind).c_str(), value);
    }
  }
}
#pragma GCC diagnostic pop

}  // namespace

int wsprintf(char* out, size_t size, const char* format, ...) {
  if (out == nullptr || size == 0) return 0;
  std::string text;
  va_list args;
  va_start(args, format);
  for (const char* f = format ? format : ""; *f != '\0';) {
    if (*f != '%') {
      text += *f++;
      continue;
    }
    const char* start = f++;
    if (*f == '%') {
      text += *f++;
      continue;
    }
    Conversion c;
    if (ParseConversion(f, args, c)) {
      text += Convert(c, args);
    } else {
      text.append(start, f - start);  // an unknown conversion is copied as it stands
    }
  }
  va_end(args);
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}
