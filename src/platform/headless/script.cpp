// SPDX-License-Identifier: MIT
// The scripted driver: takes the script's lines in order. Answers are queued
// for the boxes and dialogs to come; `start` runs the program, which reads
// further lines only when its GetMessage has no message waiting, so each
// action is handled to its end before the next line is read. At the end of
// the script a running program is closed as `close` does.
//
// Implemented: every line of script_lines.h, paths taken from the folder the
// driver started in, exit codes 2 (script errors) and 3 (unanswered boxes or
// dialogs). Not modelled: time (no line waits), two programs at once.
#include "platform/headless/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/headless/headless.h"
#include "platform/headless/script_lines.h"
#include "platform/testing.h"

namespace headless {
namespace {

constexpr off_t MaxScriptBytes = off_t{1} << 20;

class Driver {
 public:
  Driver(std::vector<ScriptLine> lines, const ResourceTable* resources, AppEntry entry,
         std::ostream& out, std::ostream& err)
      : lines_(std::move(lines)), resources_(resources), entry_(entry), out_(out), err_(err) {
    std::error_code ignored;
    base_ = std::filesystem::current_path(ignored);
  }

  int Run() {
    SetEventSink([this](const std::string& line) { out_ << line << '\n' << std::flush; });
    SetErrorSink([this](const std::string& text) { Error(text); });
    while (next_ < lines_.size()) {
      const ScriptLine& line = lines_[next_++];
      lineNumber_ = line.number;
      if (line.op == ScriptOp::Start) {
        Start(line);
      } else if (!TakeAnswerOrSetting(line)) {
        Error("no program is running");
      }
    }
    SetEventSink(nullptr);
    SetErrorSink(nullptr);
    if (scriptErrors_ > 0) return 2;
    if (UnansweredCount() > 0) return 3;
    return lastExit_;
  }

 private:
  void Error(const std::string& text) {
    err_ << "error line " << lineNumber_ << ": " << text << '\n' << std::flush;
  }

  void ScriptError(const std::string& text) {
    scriptErrors_++;
    Error(text);
  }

  std::string Native(const std::string& path) const {
    std::filesystem::path p(path);
    return (p.is_absolute() || base_.empty() ? p : base_ / p).string();
  }

  void Start(const ScriptLine& line) {
    closedAtEnd_ = false;
    SetInputSource([this] { return NextInput(); });
    lastExit_ = RunTask(resources_, entry_, line.texts[0].c_str(), SW_SHOWNORMAL);
    SetInputSource(nullptr);
    out_ << "exit " << lastExit_ << '\n' << std::flush;
  }

  // GetMessage's input: lines up to the next action, which it carries out.
  bool NextInput() {
    while (next_ < lines_.size()) {
      const ScriptLine& line = lines_[next_++];
      lineNumber_ = line.number;
      if (TakeAction(line)) return true;
    }
    if (closedAtEnd_) return false;
    closedAtEnd_ = true;
    PostInputMessage(WM_CLOSE, 0, 0);
    return true;
  }

  // A line while the program runs; true when it was an action.
  bool TakeAction(const ScriptLine& line) {
    switch (line.op) {
      case ScriptOp::Start:
        ScriptError("the program is already running");
        return false;
      case ScriptOp::Exe:
      case ScriptOp::Screen:
        ScriptError("exe and screen belong before start");
        return false;
      case ScriptOp::Menu:
        PostInputMessage(WM_COMMAND, static_cast<WPARAM>(line.values[0]), 0);
        return true;
      case ScriptOp::Drop:
        PostDrop(NativePaths(line.texts));
        return true;
      case ScriptOp::Minimize:
        Minimize();
        return true;
      case ScriptOp::Restore:
        Restore();
        return true;
      case ScriptOp::Close:
        PostInputMessage(WM_CLOSE, 0, 0);
        return true;
      case ScriptOp::Message:
        DeliverMessage(static_cast<WORD>(line.values[0]),
                       static_cast<WPARAM>(line.valueCount > 1 ? line.values[1] : 0),
                       static_cast<LPARAM>(line.valueCount > 2 ? line.values[2] : 0));
        return true;
      case ScriptOp::Shot:
        if (!SaveClientImage(Native(line.texts[0]))) ScriptError("cannot write " + line.texts[0]);
        return false;
      default:
        TakeAnswerOrSetting(line);
        return false;
    }
  }

  // Answers and settings; false for a line that needs a running program.
  bool TakeAnswerOrSetting(const ScriptLine& line) {
    switch (line.op) {
      case ScriptOp::Exe:
        SetModulePathOverride(Native(line.texts[0]));
        return true;
      case ScriptOp::Screen:
        SetScreenSize(static_cast<int>(line.values[0]), static_cast<int>(line.values[1]));
        return true;
      case ScriptOp::Box:
        QueueBoxAnswer(static_cast<int>(line.values[0]));
        return true;
      case ScriptOp::Open:
        QueueOpenAnswer(line.cancel ? std::string() : Native(line.texts[0]));
        return true;
      case ScriptOp::DialogClick:
        QueueDialogAction({DialogActionKind::Click, static_cast<int>(line.values[0]), ""});
        return true;
      case ScriptOp::DialogType:
        QueueDialogAction(
            {DialogActionKind::Type, static_cast<int>(line.values[0]), line.texts[0]});
        return true;
      case ScriptOp::DialogEnter:
        QueueDialogAction({DialogActionKind::KeyEnter, 0, ""});
        return true;
      case ScriptOp::DialogEscape:
        QueueDialogAction({DialogActionKind::KeyEscape, 0, ""});
        return true;
      case ScriptOp::DialogClose:
        QueueDialogAction({DialogActionKind::Close, 0, ""});
        return true;
      default:
        scriptErrors_++;
        return false;
    }
  }

  std::vector<std::string> NativePaths(const std::vector<std::string>& paths) const {
    std::vector<std::string> native;
    for (const std::string& path : paths) native.push_back(Native(path));
    return native;
  }

  std::vector<ScriptLine> lines_;
  const ResourceTable* resources_;
  AppEntry entry_;
  std::ostream& out_;
  std::ostream& err_;
  std::filesystem::path base_;
  size_t next_ = 0;
  int lineNumber_ = 0;
  int scriptErrors_ = 0;
  int lastExit_ = 0;
  bool closedAtEnd_ = false;
};

// A script is a regular file of at most MaxScriptBytes: a device or a pipe
// could give bytes for ever, and a FIFO without a writer would hold the
// open. Empty, or why it cannot be read.
std::string ReadScript(const std::string& path, std::string* text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
  struct stat info;
  std::string problem;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "not a regular file";
  } else if (info.st_size > MaxScriptBytes) {
    problem = "larger than 1 MiB";
  }
  char chunk[65536];
  while (problem.empty()) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = std::string("cannot be read: ") + std::strerror(errno);
    if (n <= 0) break;
    text->append(chunk, static_cast<size_t>(n));
    if (static_cast<off_t>(text->size()) > MaxScriptBytes) problem = "larger than 1 MiB";
  }
  close(fd);
  return problem;
}

}  // namespace

int RunScriptText(const std::string& script, const ResourceTable* resources, AppEntry entry,
                  std::ostream& out, std::ostream& err) {
  std::vector<ScriptLine> lines;
  std::vector<std::string> problems;
  if (!ParseScript(script, &lines, &problems)) {
    for (const std::string& problem : problems) err << "error " << problem << '\n';
    return 2;
  }
  return Driver(std::move(lines), resources, entry, out, err).Run();
}

int RunScriptFile(const std::string& path, const ResourceTable* resources, AppEntry entry,
                  std::ostream& out, std::ostream& err) {
  std::string text;
  std::string problem = ReadScript(path, &text);
  if (!problem.empty()) {
    err << "error: " << path << ": " << problem << '\n';
    return 2;
  }
  return RunScriptText(text, resources, entry, out, err);
}

}  // namespace headless
