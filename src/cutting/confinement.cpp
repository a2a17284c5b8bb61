// SPDX-License-Identifier: MIT
// The one routine every writer of a set's files calls: an absolute name, a
// ".." that climbs out, a cel file that is a symbolic link to a file
// elsewhere or a name through a linked folder that leads out are refused,
// and so is anything but a regular file standing at the name. Reading is not
// limited: a "<" line may name a picture anywhere.
#include "cutting/confinement.h"

#include "base/message_box.h"
#include "platform/kernel.h"

int WriteOutsideAllowed = 0;

int SetFileRules() {
  return OUTPUT_REGULAR_ONLY | (WriteOutsideAllowed ? 0 : OUTPUT_INSIDE);
}

HSTREAM CreateSetFile(const char* name, int* told) {
  int refusal = OUTPUT_TAKEN;
  HSTREAM stream = StreamCreate(name, SetFileRules(), &refusal);
  *told = refusal == OUTPUT_OUTSIDE;
  if (*told) ShowNameMessage(0, TEXT_OUTSIDE_FOLDER, name);
  return stream;
}
