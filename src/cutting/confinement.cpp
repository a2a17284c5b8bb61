// SPDX-License-Identifier: MIT
// The one routine every writer of a run asks before it creates a file: an
// absolute name, a ".." that climbs out, a cel file that is a symbolic link
// to a file elsewhere or a name through a linked folder that leads out are
// refused. Reading is not limited: a "<" line may name a picture anywhere.
#include "cutting/confinement.h"

#include "base/message_box.h"
#include "platform/kernel.h"

int WriteOutsideAllowed = 0;

int MayCreateFile(const char* name) {
  if (WriteOutsideAllowed || !WritesOutsideCurrentFolder(name)) return 1;
  ShowNameMessage(0, TEXT_OUTSIDE_FOLDER, name);
  return 0;
}
