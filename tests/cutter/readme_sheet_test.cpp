// SPDX-License-Identifier: MIT
// The README's section on painting a sheet shows commands and what they
// print: run as a user runs them, in the source folder with a home of its
// own, they print exactly that, and the sheet is what make-sheet paints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "cutter/cutter_support.h"
#include "support/fixtures.h"
#include "support/locale.h"

namespace {

// The section's block whose first line is a command, as its lines.
std::vector<std::string> SessionBlock(const std::string& readme, const std::string& heading) {
  std::istringstream in(readme);
  std::vector<std::string> block;
  bool inside = false, fence = false, keep = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inside = line == heading;
    if (!inside) continue;
    if (line.rfind("```", 0) == 0) {
      fence = !fence;
      keep = false;
      if (fence) {
        std::string first;
        std::getline(in, first);
        keep = first.rfind("$ ", 0) == 0;
        if (keep) block.push_back(first);
        if (first.rfind("```", 0) == 0) fence = false;
      }
      continue;
    }
    if (fence && keep) block.push_back(line);
  }
  return block;
}

// An environment variable set for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) saved_ = before;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(ReadmeSheet, CommandsPrintWhatTheReadmeShows) {
  const std::string source = PICTRIM_SOURCE_DIR;
  const std::vector<std::string> block =
      SessionBlock(fixtures::ReadFile(source + "/README.md"), "## Painting a sheet of your own");
  ASSERT_FALSE(block.empty()) << "the README's sheet section shows no commands";
  fixtures::TempDir home;
  std::string script = "exec 2>&1\n";
  std::string expected;
  for (const std::string& line : block) {
    std::string shown = line;
    for (size_t at = 0; (at = shown.find("/home/you", at)) != std::string::npos;)
      shown.replace(at, 9, home.path());
    expected += shown + "\n";
    if (line.rfind("$ ", 0) == 0)
      script += "echo " + fixtures::Quote(line) + "\n" + line.substr(2) + "\n";
  }
  fixtures::ScopedLocale english("en_US.UTF-8");
  ScopedVariable homeFolder("HOME", home.path());
  ScopedVariable config("XDG_CONFIG_HOME", home.file("config"));
  const std::string bin =
      std::string(PICTRIM_CUT_EXE).substr(0, std::string(PICTRIM_CUT_EXE).rfind('/'));
  ScopedVariable path("PATH", bin + ":" + std::getenv("PATH"));
  const fixtures::ProgramResult run = fixtures::RunProgram("/bin/bash", {"-c", script}, source);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected);
}

}  // namespace
