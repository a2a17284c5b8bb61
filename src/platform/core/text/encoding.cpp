// SPDX-License-Identifier: MIT
// The edges where program texts (CP932, "\") meet the outside (UTF-8, "/"):
// glibc's iconv for the characters and the folder separators. A program
// path becomes a native one in files/paths.cpp.
#include "platform/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/text/text_internal.h"
#include "platform/kernel.h"

namespace {

bool IsTrailByte(char c) {
  BYTE b = static_cast<BYTE>(c);
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

enum Direction { FromCp932, ToCp932 };

// One descriptor for each direction, opened once: an iconv_open costs more
// than converting a path.
iconv_t Converter(Direction direction) {
  static iconv_t converters[2] = {iconv_open("UTF-8", "CP932"), iconv_open("CP932", "UTF-8")};
  return converters[direction];
}

bool IsAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<BYTE>(c) >= 0x80) return false;
  return true;
}

// Converts; on a byte that does not convert, either fails or (with
// `replacement`) puts it in and skips the offending character. An ASCII
// text is itself: iconv's CP932 maps 0x00 to 0x7F to U+0000 to U+007F and
// back, and most paths are ASCII, so a run whose texts are all ASCII never
// loads iconv's CP932 module.
bool Convert(Direction direction, const std::string& in, std::string& out,
             const char* replacement) {
  if (IsAscii(in)) {
    out = in;
    return true;
  }
  iconv_t cd = Converter(direction);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.clear();
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  bool ok = true;
  char chunk[256];
  while (srcLeft > 0) {
    char* dst = chunk;
    size_t dstLeft = sizeof chunk;
    size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(chunk, dst - chunk);
    if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
    if (replacement == nullptr) {
      ok = false;
      break;
    }
    out += replacement;
    size_t skip =
        IsDBCSLeadByte(static_cast<BYTE>(src[0])) && srcLeft > 1 && IsTrailByte(src[1]) ? 2 : 1;
    if (errno == EINVAL) skip = srcLeft;  // an incomplete character at the end
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return ok;
}

}  // namespace

void ReplaceSingleByte(std::string& text, char from, char to) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) {
      ++i;
    } else if (text[i] == from) {
      text[i] = to;
    }
  }
}

bool Cp932ToUtf8(const std::string& in, std::string& out) {
  return Convert(FromCp932, in, out, nullptr);
}

bool Utf8ToCp932(const std::string& in, std::string& out) {
  return Convert(ToCp932, in, out, nullptr);
}

std::string Cp932ShownAsUtf8(const std::string& cp932) {
  std::string utf8;
  if (Cp932ToUtf8(cp932, utf8)) return utf8;
  utf8 = cp932;
  for (char& c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return utf8;
}

std::string DisplayText(const char* cp932) {
  std::string text = cp932 ? cp932 : "";
  ReplaceSingleByte(text, '\\', '/');
  std::string shown;
  Convert(FromCp932, text, shown, "\xEF\xBF\xBD");
  return shown;
}

bool TypedText(const std::string& utf8, std::string& cp932) {
  if (!Utf8ToCp932(utf8, cp932)) return false;
  ReplaceSingleByte(cp932, '/', '\\');
  return true;
}

bool SystemPathToProgram(const std::string& native, std::string& cp932) {
  return TypedText(native, cp932);
}

std::string ShownProgramPath(const std::string& native) {
  std::string shown;
  for (size_t i = 0; i < native.size();) {
    // One UTF-8 character at a time: a lead byte tells its length; a byte
    // that begins none is shown alone.
    size_t length = Utf8Length(static_cast<BYTE>(native[i]));
    if (length == 0) length = 1;
    if (i + length > native.size()) length = native.size() - i;
    std::string character;
    shown += Utf8ToCp932(native.substr(i, length), character) ? character : "?";
    i += length;
  }
  ReplaceSingleByte(shown, '/', '\\');
  return shown;
}

bool HoldsControls(const std::string& utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) {
    const BYTE b = static_cast<BYTE>(c);
    return b < 0x20 || b == 0x7F || b == 0xC2;
  });
}

std::string EscapeControls(const std::string& utf8) {
  // Most names hold nothing to escape: they are handed back as they are.
  if (!HoldsControls(utf8)) return utf8;
  std::string shown;
  shown.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const BYTE b = static_cast<BYTE>(utf8[i]);
    const BYTE next = i + 1 < utf8.size() ? static_cast<BYTE>(utf8[i + 1]) : 0;
    const size_t control = b < 0x20 || b == 0x7F                       ? 1
                           : b == 0xC2 && next >= 0x80 && next <= 0x9F ? 2
                                                                       : 0;
    if (control == 0) {
      shown += utf8[i];
      continue;
    }
    for (size_t k = 0; k < control; ++k) {
      const BYTE c = static_cast<BYTE>(utf8[i + k]);
      const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                            static_cast<char>('0' + ((c >> 3) & 7)),
                            static_cast<char>('0' + (c & 7))};
      shown.append(octal, sizeof octal);
    }
    i += control - 1;
  }
  return shown;
}
