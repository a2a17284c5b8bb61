// SPDX-License-Identifier: MIT
// The run's observer: the routines that tell it, each only when it listens.
#include "cutting/observer.h"

GridBox FirstFrame(const RunFile& twin) {
  return {static_cast<SHORT>(twin.frame.left - twin.twinDistance), twin.frame.top,
          static_cast<SHORT>(twin.frame.right - twin.twinDistance), twin.frame.bottom};
}

void TellRunFile(const RunObserver* observer, const RunFile& file, int written) {
  if (observer != nullptr && observer->file != nullptr)
    observer->file(observer->cut, file, written);
}

void TellSmallSpot(const RunObserver* observer, const GridBox& spot) {
  if (observer != nullptr && observer->smallSpot != nullptr)
    observer->smallSpot(observer->cut, spot);
}

void TellNameUnused(const RunObserver* observer, const char* name) {
  if (observer != nullptr && observer->nameUnused != nullptr)
    observer->nameUnused(observer->cut, name);
}

void TellRunFinishing(const RunObserver* observer, int written) {
  if (observer != nullptr && observer->finishing != nullptr)
    observer->finishing(observer->cut, written);
}
