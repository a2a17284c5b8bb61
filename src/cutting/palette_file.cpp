// SPDX-License-Identifier: MIT
// The KCF palette file writer: the picture's palette as a KiSS palette of
// 256 24-bit colours, with the background's entry and entry 0 exchanged as
// in the cels. Entries the picture lacks are black, so every file is 800
// bytes and holds what its header declares. Written whole or not at all, and
// only inside the list's folder.
#include "cutting/palette_file.h"

#include <string>

#include "base/message_box.h"
#include "cutting/confinement.h"
#include "cutting/explain.h"
#include "cutting/names.h"
#include "kiss/palette_file.h"
#include "platform/gdi.h"
#include "platform/kernel.h"

namespace {

constexpr int FileColors = 256;

// The palette entry that file entry k holds.
WORD PaletteEntryOf(int k, WORD backgroundIndex) {
  if (k == 0) return backgroundIndex;
  if (k == backgroundIndex) return 0;
  return static_cast<WORD>(k);
}

// The box names the file on its second line, with the system's reason.
void ShowNotWritten() {
  const std::string why = Shown(NotWritten(PaletteFileName));
  ShowMessageLines(0, Text(TEXT_PALETTE_NOT_WRITTEN),
                   std::string(PaletteFileName) + (why.empty() ? "" : ": " + why));
}

}  // namespace

void FileColours(HPALETTE palette, WORD colors, WORD backgroundIndex, int count, uint8_t* rgb) {
  PALETTEENTRY entries[256] = {};  // the palette's, read at once; black past them
  GetPaletteEntries(palette, 0, colors, entries);
  for (int k = 0; k < count; ++k) {
    const PALETTEENTRY entry =
        k < colors ? entries[PaletteEntryOf(k, backgroundIndex)] : PALETTEENTRY{0, 0, 0, 0};
    rgb[k * 3] = entry.peRed;
    rgb[k * 3 + 1] = entry.peGreen;
    rgb[k * 3 + 2] = entry.peBlue;
  }
}

int WritePaletteFile(HPALETTE palette, WORD colors, WORD backgroundIndex) {
  KissPalette file;  // the KiSS/GS form, 24 bits, one group, every other header byte 0
  file.colors = FileColors;
  file.groups = 1;
  file.rgb.resize(FileColors * 3);
  FileColours(palette, colors, backgroundIndex, FileColors, file.rgb.data());
  return WritePaletteBytes(PaletteFileBytes(file));
}

int WritePaletteBytes(const std::string& bytes) {
  if (!UsableName(PaletteFileName)) return 0;  // after its message
  int told = 0;
  HSTREAM stream = CreateSetFile(PaletteFileName, &told);
  if (stream == 0) {
    if (!told) ShowNotWritten();  // else refused after its own message
    return 0;
  }
  int written = StreamWrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  // The close commits the file; a failed write makes it leave the old one.
  if (StreamClose(stream) != 0) written = 0;
  if (!written) ShowNotWritten();
  return written;
}
