// SPDX-License-Identifier: MIT
// The fonts the Qt backend shows the program's texts in.
#pragma once

#include <QFont>

namespace qtbackend {

// The font a dialog template names. "System" stands for the system font of
// a Japanese Windows 3.1, a raster font of 8 x 16 cells: a Gothic whose
// half-width letters are half as wide as its full-width ones, 16 pixels
// high. The menu bar uses it too.
QFont TemplateFont(const char* name, int pointSize);

}  // namespace qtbackend
