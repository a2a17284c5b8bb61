// SPDX-License-Identifier: MIT
// Inside the layer: the text helpers its parts share beside kernel.h's.
#pragma once

#include <string>
#include <string_view>

// Copies at most size - 1 bytes and a NUL without splitting a double-byte
// character, as lstrcpyn does (nothing for no buffer); returns the bytes
// copied.
int CopyText(char* buffer, int size, const char* text);

// Every single-byte `from` of a CP932 text becomes `to`; trail bytes stay.
void ReplaceSingleByte(std::string& text, char from, char to);

// A native path as the program would hold it (CP932, "\"), each character
// CP932 lacks shown as "?": for naming a path the program cannot hold.
std::string ShownProgramPath(const std::string& native);
