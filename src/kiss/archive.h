// SPDX-License-Identifier: MIT
// A KiSS set read straight from the LHA or ZIP archive it is handed out in
// (libarchive), as a viewer opens one: nothing is extracted to disk. Every
// member is read into memory and the decompressed bytes are counted against
// the set's cap (KissSetByteCap) while they come, so an archive bomb stops
// at the cap; a member named with "..", an absolute name or a link refuses
// the whole archive, as no set is made that way. The configuration is
// the archive's only ".cnf", else the one named like the archive, else the
// one asked for.
#pragma once

#include <string>
#include <vector>

#include "kiss/kiss_set.h"
#include "kiss/reasons.h"
#include "kiss/set_source.h"

// True for a name that pictrim-page reads as an archive: .lzh, .lha, .zip.
bool IsSetArchiveName(const std::string& path);

// Reads every member of the archive held in `bytes` into `source`
// (UseSetArchive), taking at most `byteCap` decompressed bytes: KISS_READ,
// or why not, in `problem` (its subject `subject`, or the member's name).
KissReason ReadArchiveBytes(const std::string& bytes, const std::string& subject, uint64_t byteCap,
                            KissSource* source, KissProblem* problem);

// The same for the archive file at `path` (native), opened once without
// blocking and read only when it is a regular file; `identity` is that
// file's.
KissReason OpenSetArchive(const std::string& path, KissSource* source, ReadIdentity* identity,
                          KissProblem* problem);

// The configuration of an archive's set (native, relative to the set):
// `member` when given (UTF-8, matched as a configuration's names are), else
// the only member named *.cnf, else the one named after the archive
// (`archiveName`'s stem). KISS_READ, KISS_ARCHIVE_NO_MEMBER,
// KISS_ARCHIVE_NO_CONFIGURATION or KISS_ARCHIVE_CONFIGURATIONS with every
// .cnf in `detail`.
KissReason ChooseArchiveConfiguration(KissSource* source, const std::string& archiveName,
                                      const std::string& member, std::string* relative,
                                      std::string* detail);

// ReadKissSet for an archive: the set in the archive at `path`, its
// configuration chosen as above and named in `configuration`.
int ReadKissArchive(const std::string& path, const std::string& member, KissSet* set,
                    std::vector<KissProblem>* problems, ReadIdentity* archive,
                    std::string* configuration);
