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
#include "platform/bytes.h"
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

int WritePaletteFile(HPALETTE palette, WORD colors, WORD backgroundIndex) {
  // The whole file, made first and written at once: the header, then each
  // entry's red, green and blue.
  BYTE file[32 + 3 * FileColors] = {'K', 'i', 'S', 'S', 0x10, 24};
  PutLe16(file + 8, FileColors);
  PutLe16(file + 10, 1);  // one group
  PALETTEENTRY entries[FileColors] = {};
  GetPaletteEntries(palette, 0, colors, entries);
  for (int k = 0; k < colors; ++k) {
    const PALETTEENTRY& entry = entries[PaletteEntryOf(k, backgroundIndex)];
    BYTE* rgb = file + 32 + 3 * k;
    rgb[0] = entry.peRed, rgb[1] = entry.peGreen, rgb[2] = entry.peBlue;
  }

  if (!UsableName(PaletteFileName)) return 0;  // after its message
  int told = 0;
  HSTREAM stream = CreateSetFile(PaletteFileName, &told);
  if (stream == 0) {
    if (!told) ShowNotWritten();  // else refused after its own message
    return 0;
  }
  int written = StreamWrite(file, 1, sizeof file, stream) == sizeof file;
  // The close commits the file; a failed write makes it leave the old one.
  if (StreamClose(stream) != 0) written = 0;
  if (!written) ShowNotWritten();
  return written;
}
