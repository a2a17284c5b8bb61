// SPDX-License-Identifier: MIT
// A KiSS set as a viewer reads it: the configuration and every file it
// names, found only inside the set (set_source.h), each distinct file
// (by device and inode, or archive member) read and held once however many
// lines name it, and the distinct bytes of one set capped. pictrim-page
// writes its page from this; pictrim-cut --page reads the configuration it
// leaves beside the list the same way.
#pragma once

#include <string>
#include <vector>

#include "kiss/cel_file.h"
#include "kiss/configuration.h"
#include "kiss/fkiss.h"
#include "kiss/palette_file.h"
#include "kiss/reasons.h"
#include "kiss/set_source.h"

constexpr uint64_t KissConfigurationCap = 4u << 20;
constexpr uint64_t KissCelCap = 64u << 20;
constexpr uint64_t KissPaletteCap = 1u << 20;
constexpr uint64_t KissSoundCap = 16u << 20;

// One distinct file of the set.
struct KissSetFile {
  ReadIdentity identity;
  std::string relative;  // native, relative to the set, as first found
  std::string bytes;     // empty when it was not read
  KissReason read = KISS_READ;
  // What the file was read as, once each: a cel, a palette file.
  bool celTried = false;
  KissReason celRead = KISS_READ;
  KissCel cel;
  bool paletteTried = false;
  KissReason paletteRead = KISS_READ;
  KissPalette palette;
};

struct KissSet {
  KissConfiguration configuration;
  std::string configurationBytes;  // the configuration's own bytes, as read
  ReadIdentity configurationIdentity;
  std::vector<KissSetFile> files;  // every distinct file of the set that opened
  std::vector<int> paletteFiles;   // per `configuration.palettes`: index in `files`, or -1
  std::vector<int> celFiles;       // per `configuration.cels`: index in `files`, or -1
  Fkiss fkiss;                     // the configuration's FKiSS
  std::vector<int> soundFiles;     // per `fkiss.sounds`: index in `files`, or -1
};

// The palette of the configuration's `index`th "%" line, or nullptr when
// it did not open.
const KissPalette* LinePalette(const KissSet& set, size_t index);
// The cel of the configuration's `index`th cel line, or nullptr when it
// was left out.
const KissCel* LineCel(const KissSet& set, size_t index);

// True when `identity` is one of the set's own files: its configuration or
// a file it names that opened.
bool IsSetFile(const KissSet& set, const ReadIdentity& identity);

// Reads the configuration `name` (native, relative to the set), its FKiSS,
// and every file it names (sounds too) from `source`. 0 when there is no page to make of it, the
// reason last in `problems`; otherwise 1, with every file left out in
// `problems` (each name and reason once).
int ReadKissSetFrom(KissSource* source, const std::string& name, KissSet* set,
                    std::vector<KissProblem>* problems);

// The same for the configuration at `path` (native): its folder is the set's.
int ReadKissSet(const std::string& path, KissSet* set, std::vector<KissProblem>* problems);
