// SPDX-License-Identifier: MIT
// CP932 text helpers: lead bytes, blanks, the double-byte aware search for the
// last "\" or ".", and the l-string routines and wsprintf the program calls.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/core/text/text_internal.h"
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
    if (static_cast<BYTE>(*p) >= 0x80 && IsDBCSLeadByte(static_cast<BYTE>(*p))) {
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

int wsprintf(char* out, size_t size, const char* format, ...) {
  if (out == nullptr || size == 0) return 0;
  out[0] = '\0';
  if (format == nullptr) return 0;
  va_list args;
  va_start(args, format);
  int full = std::vsnprintf(out, size, format, args);
  va_end(args);
  if (full < 0) {  // a conversion glibc refuses: nothing is kept
    out[0] = '\0';
    return 0;
  }
  if (static_cast<size_t>(full) < size) return full;
  // Cut short: end at a whole character, not on a lead byte that lost its
  // trail byte.
  size_t kept = 0;
  while (kept < size - 1) {
    size_t step = IsDBCSLeadByte(static_cast<BYTE>(out[kept])) ? 2 : 1;
    if (kept + step > size - 1) break;
    kept += step;
  }
  out[kept] = '\0';
  return static_cast<int>(kept);
}
