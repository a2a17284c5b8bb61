// Icon ICON_Pictrim: 32 x 32 pixels in 16 colours.
// (Placeholder image; to be drawn.)
#include "resources/resources.h"

namespace {
const RGBQUAD IconColors[16] = {};
const BYTE IconPixels[32 * 16] = {};
}  // namespace

const IconResource PictrimIcon = {"ICON_Pictrim", IconColors, IconPixels};
