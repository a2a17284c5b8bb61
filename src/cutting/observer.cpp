// SPDX-License-Identifier: MIT
// The run's observer and the one routine that tells it of a file.
#include "cutting/observer.h"

RunObserver RunFileObserver;

GridBox FirstFrame(const RunFile& twin) {
  return {static_cast<SHORT>(twin.frame.left - twin.twinDistance), twin.frame.top,
          static_cast<SHORT>(twin.frame.right - twin.twinDistance), twin.frame.bottom};
}

void TellRunFile(const RunFile& file, int written) {
  if (RunFileObserver != nullptr) RunFileObserver(file, written);
}

void (*SmallSpotObserver)(const GridBox* spot);

void TellSmallSpot(const GridBox* spot) {
  if (SmallSpotObserver != nullptr) SmallSpotObserver(spot);
}
