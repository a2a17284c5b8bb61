// What pictrim-cut prints. Standard error gets every box the program shows
// and the cutter's own complaints; standard output gets the files written.
// Control characters in names are printed escaped ("\033"), so a set's
// names cannot drive the terminal; the files keep their bytes.
#include "cutter/report.h"

#include <cstdio>

#include "picture/display.h"
#include "platform/encoding.h"
#include "platform/user.h"

void Complain(const std::string& subject, const std::string& why) {
  std::fprintf(stderr, "pictrim-cut: %s: %s\n", EscapeControls(subject).c_str(),
               EscapeControls(why).c_str());
}

std::string NativeName(const char* programPath) {
  std::string native;
  if (!ProgramPathToNative(programPath, native)) native = DisplayText(programPath);
  return native;
}

int TellBox(HWND, const char* text, const char*, UINT type) {
  std::fprintf(stderr, "Pictrim: %s\n", EscapeControls(DisplayText(text)).c_str());
  return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

void PrintWrittenFiles(const std::vector<CutFile>& files) {
  for (const CutFile& file : files)
    if (file.written) std::printf("%s\n", EscapeControls(file.native).c_str());
  std::fflush(stdout);
}

namespace {

// The batch's candidate: everything from the path's last "." (wherever it
// stands) replaced by the extension.
std::string Candidate(const std::string& list, const char* extension) {
  size_t dot = list.rfind('.');
  return (dot == std::string::npos ? list : list.substr(0, dot)) + extension;
}

}  // namespace

void ExplainMissingPicture(const std::string& list) {
  std::string why = "no picture: ";
  if (PictureFileName[0] != '\0') why += "the named " + NativeName(PictureFileName) + ", ";
  why += Candidate(list, ".DIB") + " and " + Candidate(list, ".BMP") +
         " cannot be opened for reading and writing";
  Complain(list, why);
}

void ExplainUnreadablePicture(SHORT failure) {
  // The loader's codes 1 to 5, then the palette building's 6.
  static const char* const Reasons[] = {
      "it cannot be opened",
      "its file header is short",
      "its declared size is below 58 bytes",
      "there is not enough memory for it",
      "it is shorter than its header says",
      "its colour table cannot be made into a palette",
  };
  const char* why = failure >= 1 && failure <= 6 ? Reasons[failure - 1] : "it cannot be read";
  Complain(NativeName(PictureFileName), std::string("not a picture that can be cut: ") + why);
}
