// SPDX-License-Identifier: MIT
// The run's observer and the one routine that tells it of a file.
#include "cutting/observer.h"

const RunObserver* RunFileObserver;

void TellRunFile(const RunFile* file, int written) {
  if (RunFileObserver == nullptr) return;
  void (*tell)(const RunFile*) =
      written ? RunFileObserver->FileWritten : RunFileObserver->FileNotWritten;
  if (tell != nullptr) tell(file);
}

void (*SmallSpotObserver)(const GridBox* spot);

void TellSmallSpot(const GridBox* spot) {
  if (SmallSpotObserver != nullptr) SmallSpotObserver(spot);
}
