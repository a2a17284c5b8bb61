// SPDX-License-Identifier: MIT
// The example set with one thing wrong, as the window (the set's list
// dropped on it, through pictrim-script) and pictrim-cut meet it: the boxes
// each shows, and the files each makes beside the list, byte for byte, next
// to what a cut of the untouched set makes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/locale.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using fixtures::PrintTo;
using fixtures::Quote;

const std::string ExampleDir = std::string(PICTRIM_SOURCE_DIR) + "/examples/doll";

using Files = std::map<std::string, std::string>;  // name in the set's folder: its bytes

// The regular files of a folder.
Files Snapshot(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = fixtures::ReadFile(entry.path().string());
  return files;
}

// The files a run made or changed.
Files Made(const Files& before, const Files& after) {
  Files made;
  for (const auto& [name, bytes] : after) {
    auto old = before.find(name);
    if (old == before.end() || old->second != bytes) made[name] = bytes;
  }
  return made;
}

// The texts of the boxes a window run showed, in order: their first lines,
// the program's own texts, which pictrim-cut prints too (the second lines,
// where and why, are the mistakes' table's; pictrim-cut says those on lines
// of its own).
std::vector<std::string> WindowBoxes(const std::string& out) {
  std::vector<std::string> texts;
  const std::string caption = "\"Pictrim\" \"";
  for (const std::string& line : fixtures::LinesStartingWith(out, "box ")) {
    const size_t from = line.find(caption), to = line.rfind("\" -> ");
    if (from == std::string::npos || to == std::string::npos) continue;
    const std::string text = line.substr(from + caption.size(), to - from - caption.size());
    texts.push_back(text.substr(0, text.find("\\n")));
  }
  return texts;
}

// The texts of the boxes pictrim-cut printed, in order.
std::vector<std::string> CutterBoxes(const std::string& err) {
  std::vector<std::string> texts;
  for (const std::string& line : fixtures::LinesStartingWith(err, "Pictrim: "))
    texts.push_back(line.substr(9));
  return texts;
}

// Who runs the program: as itself, or as nobody (setpriv), for whom a
// read-only folder is read-only even when the tests run as root.
std::vector<std::string> AsRunner(bool unprivileged, const std::string& exe,
                                  std::vector<std::string> args) {
  if (!unprivileged) return args;
  std::vector<std::string> line = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", exe};
  line.insert(line.end(), args.begin(), args.end());
  return line;
}

// A run in a place of its own: the program's folder, with a profile that
// cuts a dropped list without asking, and the set's folder "set" in it,
// holding the example set.
struct Place {
  fixtures::TempDir root;
  fs::path set = fs::path(root.path()) / "set";
  Place() {
    fs::create_directory(set);
    for (const char* name : {"doll.bmp", "doll.cpn"})
      fixtures::WriteFile((set / name).string(), fixtures::ReadFile(ExampleDir + "/" + name));
    fixtures::WriteFile(root.file("pictrim.Ini"),
                        "[0]\nCelNameFile=\nbEraseFrame=1\nbWriteCelName=1\nbAddExtn=0\n"
                        "bOffsetUse=1\nbCPNDropMake=1\nbDropMakeDlg=0\n");
  }
  // Everything the run needs, readable by another user.
  void OpenToOthers() const { chmod(root.path().c_str(), 0755); }
};

struct Outcome {
  int status;
  std::vector<std::string> boxes;
  Files made;
  std::string log;  // what the run printed, for a failure's message
};

// The set's `dropped` file dropped on the window; each box answered OK.
Outcome RunWindow(const Place& place, const std::string& dropped, int answers, bool unprivileged) {
  std::string script = "exe " + Quote(place.root.file("pictrim.exe")) + "\nstart\n";
  for (int i = 0; i < answers; ++i) script += "box ok\n";
  script += "drop " + Quote((place.set / dropped).string()) + "\n";
  const std::string scriptPath = place.root.file("run.script");
  fixtures::WriteFile(scriptPath, script);
  chmod(scriptPath.c_str(), 0644);
  const Files before = Snapshot(place.set);
  fixtures::ProgramResult r =
      unprivileged ? fixtures::RunProgram("/usr/bin/setpriv",
                                          AsRunner(true, PICTRIM_SCRIPT_EXE, {scriptPath}),
                                          place.root.path())
                   : fixtures::RunScript(place.root.path(), script);
  return {r.status, WindowBoxes(r.out), Made(before, Snapshot(place.set)), r.out + r.err};
}

// pictrim-cut on the set's `given` file, in the set's folder.
fixtures::ProgramResult Cut(const Place& place, std::vector<std::string> args, bool unprivileged) {
  return unprivileged
             ? fixtures::RunProgram("/usr/bin/setpriv", AsRunner(true, PICTRIM_CUT_EXE, args),
                                    place.set.string())
             : fixtures::RunProgram(PICTRIM_CUT_EXE, args, place.set.string());
}

// The run, after a dry run that must say on standard error what the run
// says, and make nothing.
Outcome RunCutter(const Place& place, const std::string& given, bool unprivileged) {
  const Files before = Snapshot(place.set);
  const fixtures::ProgramResult dry = Cut(place, {"--dry-run", given}, unprivileged);
  if (Snapshot(place.set) != before) return {-1, {}, {}, "the dry run made files\n" + dry.err};
  const fixtures::ProgramResult r = Cut(place, {given}, unprivileged);
  if (dry.status != r.status || dry.err != r.err)
    return {-1, {}, {}, "the dry run said otherwise:\n" + dry.err + "\n" + r.err};
  return {r.status, CutterBoxes(r.err), Made(before, Snapshot(place.set)), r.out + r.err};
}

struct SetCase {
  const char* name;
  std::function<void(const Place&)> arrange;  // after the example set is in place
  std::string given;                          // dropped on the window, given to pictrim-cut
  std::vector<std::string> windowBoxes;
  std::vector<std::string> cutterBoxes;
  int cutterStatus;
  std::vector<std::string> notMade;  // files of an untouched set's cut not made; "*": none made
  bool unwritableFolder = false;     // the set's folder made read-only, the runs as nobody
  std::string cutterSays = "";       // held by pictrim-cut's standard error, when not empty
};

class SetCases : public testing::TestWithParam<SetCase> {
 protected:
  void SetUp() override { setenv("XDG_CONFIG_HOME", config.path().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  // What a cut of the untouched set makes, by the window and by pictrim-cut.
  static const Files& Reference(bool window) {
    static const std::map<bool, Files> made = [] {
      std::map<bool, Files> m;
      Place forWindow, forCutter;
      m[true] = RunWindow(forWindow, "doll.cpn", 0, false).made;
      m[false] = RunCutter(forCutter, "doll.cpn", false).made;
      return m;
    }();
    return made.at(window);
  }

  static Files Expected(const SetCase& c, bool window) {
    Files expected = Reference(window);
    if (c.notMade == std::vector<std::string>{"*"}) return {};
    for (const std::string& name : c.notMade) expected.erase(name);
    return expected;
  }

  fixtures::ScopedLocale japanese{"ja_JP.UTF-8"};
  fixtures::TempDir config;
};

TEST_P(SetCases, WindowAndCutterAlike) {
  const SetCase& c = GetParam();
  ASSERT_FALSE(Reference(true).empty());
  ASSERT_EQ(Reference(true), Reference(false));
  bool unprivileged = false;
  if (c.unwritableFolder && geteuid() == 0) {
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to run as nobody";
    unprivileged = true;
  }
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "window" : "pictrim-cut");
    Place place;
    if (c.arrange) c.arrange(place);
    if (c.unwritableFolder) {
      chmod(place.set.c_str(), 0555);
      place.OpenToOthers();
      chmod(config.path().c_str(), 0755);
    }
    const Outcome o =
        window ? RunWindow(place, c.given, static_cast<int>(c.windowBoxes.size()), unprivileged)
               : RunCutter(place, c.given, unprivileged);
    chmod(place.set.c_str(), 0755);
    if (window) {
      EXPECT_EQ(o.status, 0) << o.log;
      EXPECT_EQ(o.boxes, c.windowBoxes) << o.log;
    } else {
      EXPECT_EQ(o.status, c.cutterStatus) << o.log;
      EXPECT_EQ(o.boxes, c.cutterBoxes) << o.log;
      EXPECT_NE(o.log.find(c.cutterSays), std::string::npos) << o.log;
    }
    const Files expected = Expected(c, window);
    EXPECT_EQ(o.made.size(), expected.size()) << o.log;
    for (const auto& [name, bytes] : expected) {
      auto made = o.made.find(name);
      ASSERT_NE(made, o.made.end()) << name << " not made\n" << o.log;
      EXPECT_TRUE(made->second == bytes) << name << " differs from an untouched set's";
    }
    for (const auto& [name, bytes] : o.made)
      EXPECT_EQ(expected.count(name), 1u) << name << " made\n" << o.log;
  }
}

const std::string ListInvalid = "セルの名前が書かれたファイルが無効です";

void ReplaceInList(const Place& p, const std::string& from, const std::string& to) {
  std::string list = fixtures::ReadFile((p.set / "doll.cpn").string());
  list.replace(list.find(from), from.size(), to);
  fixtures::WriteFile((p.set / "doll.cpn").string(), list);
}

void AppendToList(const Place& p, const std::string& bytes) {
  fixtures::WriteFile((p.set / "doll.cpn").string(),
                      fixtures::ReadFile((p.set / "doll.cpn").string()) + bytes);
}

const std::string ArmNotWritten = "ファイルの arm.Cel が書き込めません";
const std::string Stray = "セルが小さ過ぎます";  // the example's stray dot, in every cut
const std::vector<std::string> NothingWritable = {"ファイルの body.Cel が書き込めません",
                                                  "ファイルの hair.cel が書き込めません",
                                                  ArmNotWritten,
                                                  Stray,
                                                  "ファイルの shoe.Cel が書き込めません",
                                                  "ファイルの Kiss0000.Cel が書き込めません",
                                                  "ファイルの Kiss0001.Cel が書き込めません",
                                                  "パレットファイルが開けません"};

INSTANTIATE_TEST_SUITE_P(
    Doll, SetCases,
    testing::Values(
        // A folder where the arm's cel goes: its twin, the sleeve, goes with
        // it, and every later cel keeps its name and its bytes.
        SetCase{"TwinWithFailedFirstCel",
                [](const Place& p) { fs::create_directory(p.set / "arm.Cel"); },
                "doll.cpn",
                {ArmNotWritten, Stray},
                {ArmNotWritten, Stray},
                1,
                {"arm.Cel", "arm_.Cel"},
                false,
                "書き込めなかったファイルが 2 個あります"},  // the twin counts
        // The list and the picture are only read: without a write bit they are
        // read and cut as they are, even as root.
        SetCase{"ReadOnlyList",
                [](const Place& p) { chmod((p.set / "doll.cpn").c_str(), 0444); },
                "doll.cpn",
                {Stray},
                {Stray},
                0,
                {}},
        SetCase{"ReadOnlyPicture",
                [](const Place& p) { chmod((p.set / "doll.bmp").c_str(), 0444); },
                "doll.cpn",
                {Stray},
                {Stray},
                0,
                {}},
        // A folder that may not be written: the set is read, and each cel and
        // the palette file says it cannot be written.
        SetCase{"UnwritableFolder",
                nullptr,
                "doll.cpn",
                NothingWritable,
                NothingWritable,
                1,
                {"*"},
                true},
        // A picture dropped on the window is shown, not cut; given to
        // pictrim-cut as the list, it is no text and is refused whole.
        SetCase{"PictureAsTheList", nullptr, "doll.bmp", {}, {ListInvalid}, 1, {"*"}},
        SetCase{"ListHoldingNul",
                [](const Place& p) { AppendToList(p, std::string("# \0\n", 4)); },
                "doll.cpn",
                {ListInvalid},
                {ListInvalid},
                1,
                {"*"}},
        // A name with a control byte is not written; the others keep theirs.
        SetCase{"NameWithControlByte",
                [](const Place& p) { ReplaceInList(p, "\nshoe\n", "\nsh\x01oe\n"); },
                "doll.cpn",
                {Stray, "この名前には使えない文字があります: sh\\001oe.Cel"},
                {Stray, "この名前には使えない文字があります: sh\\001oe.Cel"},
                1,
                {"shoe.Cel"}}),
    fixtures::CaseName<SetCase>);

}  // namespace
