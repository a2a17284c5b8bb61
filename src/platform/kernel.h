// SPDX-License-Identifier: MIT
// Services that need no window: texts, movable memory, files, streams, the
// current folder, profile (INI) files and the executable's path.
//
// Every text handed in or out is CP932 bytes with "\" between folders; the
// layer converts to UTF-8 and "/" only where it meets the file system.
#pragma once

#include <string>

#include "platform/types.h"

// ---- Texts (CP932) ----------------------------------------------------------

// True for a CP932 lead byte (0x81..0x9F, 0xE0..0xFC).
bool IsDBCSLeadByte(BYTE b);
// Blanks are exactly 0x09..0x0D and 0x20.
bool IsBlankChar(char c);
// Position of the last single-byte `ch` in `text`, or nullptr (also for no
// text). A lead byte and the byte after it never match; a lead byte directly
// followed by the NUL ends the text.
char* FindLastChar(char* text, char ch);
const char* FindLastChar(const char* text, char ch);

int lstrlen(const char* s);
char* lstrcpy(char* dst, const char* src);
char* lstrcat(char* dst, const char* src);
int lstrcmp(const char* a, const char* b);
// Copies at most size - 1 bytes and always ends with a NUL (size > 0). Never
// splits a double-byte character: a lead byte that would lose its trail byte
// is dropped.
char* lstrcpyn(char* dst, const char* src, int size);
// wsprintf's formatting (%s %d %u %x %X %c, with flags, width, precision
// and the sizes h and l) into a buffer of `size` bytes, always NUL-ended. A
// text that does not fit is cut at a whole character. Returns the bytes
// written before the NUL.
int wsprintf(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// ---- Movable memory blocks ------------------------------------------------

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);  // 0 when not available
void* GlobalLock(HGLOBAL block);               // nullptr for a bad handle
BOOL GlobalUnlock(HGLOBAL block);              // TRUE while still locked
HGLOBAL GlobalFree(HGLOBAL block);             // 0 on success
DWORD GlobalSize(HGLOBAL block);
DWORD GlobalCompact(DWORD wanted);  // largest block that could be had
void hmemcpy(void* dst, const void* src, long bytes);

// ---- Files read by count --------------------------------------------------

HFILE _lopen(const char* path, int mode);          // HFILE_ERROR when it cannot be opened
int _lread(HFILE file, void* buffer, UINT count);  // bytes read; -1 on error
HFILE _lclose(HFILE file);                         // 0 on success

// An advisory lock (flock) on an existing regular file, held until
// UnlockFile: a second holder, in this process or another, waits for it.
// Nothing on disk changes. HFILE_ERROR when the file cannot be opened.
HFILE LockFile(const char* path);
void UnlockFile(HFILE lock);

// ---- Buffered streams -----------------------------------------------------
//
// Modes: "r+t" and "r+b" open an existing, writable file for reading and
// writing, "rt" and "rb" an existing file for reading only (text mode drops
// every CR and ends the file at Ctrl-Z; a file that begins with UTF-8's
// byte-order mark reads as its CP932 text, see cutter_switches.h); "w+b"
// creates or empties a file for writing. A "w+b" stream writes to a temporary
// file beside the target that StreamClose renames into place only when every
// write succeeded; a read-only target is refused at open.

HSTREAM StreamOpen(const char* path, const char* mode);  // 0 on failure
// Reads at most size - 1 bytes, stopping after a line feed; NUL-ends the
// buffer. nullptr at the end of the file or on a read error.
char* StreamGets(char* buffer, int size, HSTREAM stream);
// Reads up to `count` items of `size` bytes, as text mode gives them in a
// text stream; returns the number of whole items read, fewer at the end of
// the file or on a read error (0 for a "w+b" stream).
size_t StreamRead(void* data, size_t size, size_t count, HSTREAM stream);
// 1 when the file of a stream opened for reading holds a NUL byte anywhere,
// its bytes taken as they are on disk (a text stream's CRs and Ctrl-Z too);
// what the stream reads next is as before. 0 on a read error.
int StreamFileHoldsNul(HSTREAM stream);
// Returns the number of whole items written; fewer means the write failed.
size_t StreamWrite(const void* data, size_t size, size_t count, HSTREAM stream);
// 0 on success. For "w+b", non-zero when any write or the commit failed, in
// which case the target is left as it was and nothing is left behind.
int StreamClose(HSTREAM stream);

// ---- Output files ---------------------------------------------------------
//
// Every output is created here, and "w+b" is StreamCreate with no rules. The
// name is resolved once: letter case matched, the folder that takes the file
// opened and held, every symbolic link at the name followed to its target
// (a link whose target is missing is itself replaced by a regular file).
// The temporary file is made, renamed and removed through the held folder,
// so nothing another process does to the paths meanwhile moves the write.

enum OutputRules {
  OUTPUT_ANY_FILE = 0,      // the user's own path: a device or pipe is written in place
  OUTPUT_REGULAR_ONLY = 1,  // replaces only a regular file: what a set names
  OUTPUT_INSIDE = 2,        // lands in the current folder or below it (StreamCreateNative:
                            // its folder), links and ".." taken as the kernel takes them
                            // (an absolute link leads out)
};

enum OutputRefusal {
  OUTPUT_TAKEN,    // not refused
  OUTPUT_OUTSIDE,  // it would land outside the current folder
  OUTPUT_CANNOT,   // it cannot be written: no native name, no such folder, a folder,
                   // a read-only file, not a regular file under OUTPUT_REGULAR_ONLY,
                   // or the temporary file cannot be made
};

// A "w+b" stream by `rules` (OutputRules, or-ed); 0 when refused, with the
// reason in `refusal` (may be null). In a dry run (cutter_switches.h) the
// same checks, then a stream that discards.
HSTREAM StreamCreate(const char* path, int rules, int* refusal);
// StreamCreate for a native path (the file system's own bytes, "/" between
// folders), taken as given: nothing converted, no letter case matched, so
// any name the system takes. A relative `path` is taken from `folder`
// (native; relative to the current folder, which an empty one is), and
// OUTPUT_INSIDE confines the write to `folder` instead of the current one.
// The folder the file lands in loses the temporary files that killed runs
// left there, as a run's first write into a folder does.
HSTREAM StreamCreateNative(const char* folder, const char* path, int rules, int* refusal);

// The system's reason (an errno value) for the last output that was refused
// or failed: a StreamCreate, StreamCreateNative or "w+b" StreamOpen that
// gave 0, a "w+b" StreamWrite that wrote less, a StreamClose of one that
// failed. 0 when the rules refused it (outside, not a regular file).
int OutputError();

// Why no file could be written at `path` (a program path), as what stands at
// the name and its folder show it now: a folder or a file without a write bit
// at the name, a name too long, a folder that is missing, may not be written
// or is full. The system's words (English, the same in either interface), or
// "" when none of them holds.
std::string WhyNotWritable(const char* path);

enum OutputStanding {
  OUTPUT_STANDS_NOTHING,     // no file: a write creates one
  OUTPUT_STANDS_FILE,        // a regular file: its first bytes were read
  OUTPUT_STANDS_FOLDER,      // a folder
  OUTPUT_STANDS_OTHER,       // a device, pipe or socket
  OUTPUT_STANDS_OUTSIDE,     // the place lies outside, as StreamCreate refuses it
  OUTPUT_STANDS_UNREADABLE,  // no native name, or the place or file cannot be read
};

// What stands where StreamCreate(path, rules) would write, found as it finds
// it: for a regular file, its first bytes (at most `size`, never blocking)
// into `head`, their number in `count`.
int PeekOutput(const char* path, int rules, char* head, int size, int* count);

// ---- Current drive and folder ---------------------------------------------

// Drives do not exist here: making one current does nothing (returns 0).
int ChangeDrive(int drive);
// 0 on success. Relative paths are taken from this folder.
int ChangeDirectory(const char* path);
// The current folder as a CP932 path with "\" separators; 0 when it does not fit.
int GetCurrentDirectory(char* buffer, int size);

// ---- A run of file writes -------------------------------------------------
//
// From BeginFileRun to EndFileRun the layer may remember what each folder it
// looks into holds, kept current by its own creates, so that many files
// written into one folder cost no scan of it each. Nothing but the layer may
// change those folders meanwhile, except while a message box is shown: the
// memory is dropped then, and at both calls.
void BeginFileRun();
void EndFileRun();

// ---- Profile (INI) files --------------------------------------------------

// Copies the entry's value (or the default) into buffer, cut to size - 1 bytes.
// Returns the number of bytes copied.
int GetPrivateProfileString(const char* section, const char* entry, const char* defaultText,
                            char* buffer, int size, const char* file);
// The value's leading decimal number (optional sign), or the default when the
// file, section or entry is missing or the value holds no digits.
UINT GetPrivateProfileInt(const char* section, const char* entry, int defaultValue,
                          const char* file);
// From BeginProfileReads to EndProfileReads the profile file is looked at
// once: each read after the first takes the file as that one found it (a
// change made meanwhile by another program is seen after EndProfileReads; a
// write of this program's is seen at once).
void BeginProfileReads();
void EndProfileReads();
// Sets one entry, adding the file, section or entry as needed and keeping
// every other byte of the file; replaces the file atomically. 0 on failure.
BOOL WritePrivateProfileString(const char* section, const char* entry, const char* text,
                               const char* file);

// ---- The executable -------------------------------------------------------

// Copies the executable's full path (CP932, "\" separators) into buffer, cut
// to size - 1 bytes; returns the full length of the path.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size);
// Where settings live when the executable's name has no extension:
// Pictrim.Ini in $XDG_CONFIG_HOME/pictrim (or ~/.config/pictrim). Returns the
// length, or 0 when it does not fit in size - 1 bytes.
int GetUserSettingsPath(char* buffer, int size);
// Makes the folder that holds `path` (and its parents) when it is missing.
// 0 on success.
int MakeFolderFor(const char* path);
