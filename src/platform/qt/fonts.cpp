// SPDX-License-Identifier: MIT
// The fonts of dialog templates and the menu bar.
//
// Implemented: "System" as IPA Gothic (or the nearest Japanese Gothic
// installed) at 16 pixels; any other name at its point size (10 without
// one). Not modelled: raster fonts, a template's font weight or style.
#include "platform/qt/fonts.h"

#include <QString>
#include <QStringList>
#include <cstring>

namespace qtbackend {

QFont TemplateFont(const char* name, int pointSize) {
  if (name == nullptr || std::strcmp(name, "System") == 0) {
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                      QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(16);
    return font;
  }
  return QFont(QString::fromLatin1(name), pointSize > 0 ? pointSize : 10);
}

}  // namespace qtbackend
