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
  BYTE header[32] = {'K', 'i', 'S', 'S', 0x10, 24};
  PutLe16(header + 8, FileColors);
  PutLe16(header + 10, 1);  // one group

  if (!UsableName(PaletteFileName)) return 0;  // after its message
  int told = 0;
  HSTREAM stream = CreateSetFile(PaletteFileName, &told);
  if (stream == 0) {
    if (!told) ShowNotWritten();  // else refused after its own message
    return 0;
  }
  int written = StreamWrite(header, 1, sizeof header, stream) == sizeof header;
  for (int k = 0; k < FileColors && written; ++k) {
    PALETTEENTRY entry = {0, 0, 0, 0};
    if (k < colors) GetPaletteEntries(palette, PaletteEntryOf(k, backgroundIndex), 1, &entry);
    BYTE rgb[3] = {entry.peRed, entry.peGreen, entry.peBlue};
    written = StreamWrite(rgb, 1, sizeof rgb, stream) == sizeof rgb;
  }
  // The close commits the file; a failed write makes it leave the old one.
  if (StreamClose(stream) != 0) written = 0;
  if (!written) ShowNotWritten();
  return written;
}
