// SPDX-License-Identifier: MIT
// Conversions at the edges of the program: CP932 inside, UTF-8 and "/"
// outside (file system, user interface, tools' output).
#pragma once

#include <cstddef>
#include <string>

// False when the text cannot be converted; `out` is then unspecified.
bool Cp932ToUtf8(const std::string& in, std::string& out);
bool Utf8ToCp932(const std::string& in, std::string& out);

// A set's name for a message or a page (UTF-8): converted, or, where it does
// not convert as a whole, its ASCII kept and every other byte shown as "?".
std::string Cp932ShownAsUtf8(const std::string& cp932);
// For showing a program text: UTF-8 with every single-byte "\" shown as "/".
// Bytes that do not convert are shown as U+FFFD.
std::string DisplayText(const char* cp932);
// A text typed in by the user: UTF-8 to CP932 with "/" turned into "\".
bool TypedText(const std::string& utf8, std::string& cp932);
// A path from the system (native, UTF-8, "/") as the program holds it
// (CP932, "\"). False when it cannot be converted.
bool SystemPathToProgram(const std::string& native, std::string& cp932);
// A program path (CP932, "\") as a native path, resolved against the current
// folder, with letter case matched as Windows would. False when it cannot be
// converted.
bool ProgramPathToNative(const char* cp932, std::string& native);
// True when the program path, resolved against the current folder, is short
// enough for the system to open: its native form has fewer than
// FullPathSize bytes (platform/types.h). False also when it cannot be
// converted.
bool FitsFullPath(const char* cp932);
// The bytes of the UTF-8 character that begins with `lead`: 1 to 4, or 0 for
// a byte that begins none (a continuation byte; 0xC0 and 0xC1, which could
// only begin an overlong form; 0xF5 and up, past U+10FFFF).
inline size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}
// A text for a terminal: each control character (C0, DEL and the C1
// controls U+0080 to U+009F) as a backslash and three octal digits per
// byte ("\033"), so that a name cannot move the cursor or retitle the
// window. The text itself is not changed.
std::string EscapeControls(const std::string& utf8);
// True when EscapeControls would change the text.
bool HoldsControls(const std::string& utf8);
