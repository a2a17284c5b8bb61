// SPDX-License-Identifier: MIT
// pictrim-page as a user runs it: where the page goes, what the exit status
// says, and each message in Japanese and English; the set's own page name
// never written outside its folder nor over what is not a regular file, -o
// taken byte for byte, and every failure to write with the system's reason;
// a set's archive read as it is, and hostile archives refused with the
// memory held to the set's cap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>

#include "support/archive_files.h"
#include "support/fixtures.h"
#include "support/locale.h"

namespace {

using fixtures::Le16;

void WriteSet(const fixtures::TempDir& dir, const std::string& cnf) {
  fixtures::WriteFile(dir.file("p.kcf"), "KiSS" + fixtures::Bytes({0x10, 24, 0, 0}) + Le16(2) +
                                             Le16(1) + std::string(20, '\0') +
                                             fixtures::Bytes({1, 2, 3, 4, 5, 6}));
  fixtures::WriteFile(dir.file("c.cel"), "KiSS" + fixtures::Bytes({0x20, 8, 0, 0}) + Le16(1) +
                                             Le16(1) + Le16(0) + Le16(0) + std::string(16, '\0') +
                                             fixtures::Bytes({1}));
  fixtures::WriteFile(dir.file("set.cnf"), cnf);
}

fixtures::ProgramResult Page(const fixtures::TempDir& dir, const std::vector<std::string>& args) {
  return fixtures::RunProgram(PICTRIM_PAGE_EXE, args, dir.path());
}

TEST(PageToolTest, ThePageGoesBesideTheConfigurationOrWhereAsked) {
  fixtures::TempDir dir;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  fixtures::ProgramResult r = Page(dir, {"set.cnf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "set.html\n");
  EXPECT_TRUE(fixtures::Exists(dir.file("set.html")));
  r = Page(dir, {"-o", "other.html", "set.cnf"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = Page(dir, {"set.cnf", "--output=third.html"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fixtures::ReadFile(dir.file("other.html")), fixtures::ReadFile(dir.file("set.html")));
  EXPECT_EQ(fixtures::ReadFile(dir.file("third.html")), fixtures::ReadFile(dir.file("set.html")));
}

TEST(PageToolTest, UsageErrorsGiveTwo) {
  fixtures::TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"-o"},
                                               {"--output="},
                                               {"a.cnf", "b.cnf"},
                                               {"--what", "a.cnf"}}) {
    fixtures::ProgramResult r = Page(dir, args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("Usage: pictrim-page"), std::string::npos);
  }
  EXPECT_EQ(Page(dir, {"--help"}).status, 0);
  EXPECT_EQ(Page(dir, {"--version"}).out.rfind("pictrim-page ", 0), 0u);
}

TEST(PageToolTest, EachMessageInBothLanguages) {
  struct Case {
    const char* cnf;
    std::vector<std::string> args;
    int status;
    bool page;
    const char* subject;
    const char* japanese;
    const char* english;
  };
  const Case cases[] = {
      {"%p.kcf\n#0 c.cel\n#1 gone.cel\n",
       {"set.cnf"},
       1,
       true,
       "gone.cel",
       "セットのフォルダにないので、ページから省きました",
       "not in the set's folder; left out of the page"},
      {"%p.kcf\n#0 ../c.cel\n",
       {"set.cnf"},
       1,
       true,
       "../c.cel",
       "セットのフォルダの外を指しているので、ページから省きました",
       "names a file outside the set's folder; left out of the page"},
      {"%none.kcf\n#0 c.cel\n",
       {"set.cnf"},
       1,
       false,
       "set.cnf",
       "開けるパレットファイルがありません: ページは書き込みませんでした",
       "no palette file opens: no page written"},
      {"hello\n",
       {"set.cnf"},
       1,
       false,
       "set.cnf",
       "KiSS の CNF ファイルではありません: ページは書き込みませんでした",
       "not a KiSS configuration: no page written"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "./c.cel", "set.cnf"},
       1,
       false,
       "./c.cel",
       "セットのファイルなので、ページで置き換えませんでした",
       "one of the set's own files: not replaced by the page"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "p.kcf", "set.cnf"},
       1,
       false,
       "p.kcf",
       "セットのファイルなので、ページで置き換えませんでした",
       "one of the set's own files: not replaced by the page"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "set.cnf", "set.cnf"},
       1,
       false,
       "set.cnf",
       "セットのファイルなので、ページで置き換えませんでした",
       "one of the set's own files: not replaced by the page"},
      {"%p.kcf\n#0 c.cel\n",
       {"-o", "no/such/folder/x.html", "set.cnf"},
       1,
       false,
       "no/such/folder/x.html",
       "ページを書き込めませんでした",
       "the page could not be written"},
  };
  for (const Case& c : cases) {
    for (const auto& [lang, why] :
         {std::pair{"ja_JP.UTF-8", c.japanese}, {"en_US.UTF-8", c.english}}) {
      SCOPED_TRACE(std::string(c.cnf) + " " + lang);
      fixtures::ScopedLocale locale(lang);
      fixtures::TempDir dir;
      WriteSet(dir, c.cnf);
      fixtures::ProgramResult r = Page(dir, c.args);
      EXPECT_EQ(r.status, c.status);
      EXPECT_NE(r.err.find(std::string("pictrim-page: ") + c.subject + ": " + why),
                std::string::npos)
          << r.err;
      EXPECT_EQ(fixtures::Exists(dir.file("set.html")), c.page && c.args.size() == 1);
    }
  }
}

namespace fs = std::filesystem;

// pictrim-page started by a shell that runs `prelude` first (limits, a
// user to run as): sh -c 'PRELUDE; exec pictrim-page ARGS'.
fixtures::ProgramResult PageAfter(const fixtures::TempDir& dir, const std::string& prelude,
                                  const std::vector<std::string>& args) {
  std::vector<std::string> shell = {"-c", prelude + "; exec \"$0\" \"$@\"", PICTRIM_PAGE_EXE};
  shell.insert(shell.end(), args.begin(), args.end());
  return fixtures::RunProgram("/bin/sh", shell, dir.path());
}

// The names in a folder that begin with ".": temporary files left behind.
std::vector<std::string> Hidden(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().string());
  return names;
}

struct StandingCase {
  const char* name;
  // Makes what stands at the page's own name, set/set.html, given the
  // folder around the set (which holds "victim"); false to skip.
  std::function<bool(const fixtures::TempDir&)> prepare;
  const char* said;  // after "pictrim-page: set/set.html: "
};

// The set's own page name is a file of the set: a link out of the set's
// folder (relative or absolute), a device, a FIFO, a folder or a file of
// the set at that name is refused with a message, and nothing is written
// anywhere.
TEST(PageToolTest, TheSetsOwnPageNameIsWrittenInsideItsFolderOnly) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  const auto link = [](const std::string& target) {
    return [target](const fixtures::TempDir& dir) {
      fs::create_symlink(target == "ABSOLUTE" ? dir.file("victim") : target,
                         dir.file("set/set.html"));
      return true;
    };
  };
  const StandingCase cases[] = {
      {"RelativeLinkOut", link("../victim"), "leads outside the set's folder: no page written"},
      {"DeepRelativeLinkOut", link("../../victim"),
       "leads outside the set's folder: no page written"},
      {"AbsoluteLink", link("ABSOLUTE"), "leads outside the set's folder: no page written"},
      {"LinkOutToNothing", link("../gone.html"), "leads outside the set's folder: no page written"},
      {"LinkToACel", link("c.cel"), "one of the set's own files: not replaced by the page"},
      {"HardLinkOfACel",
       [](const fixtures::TempDir& dir) {
         fs::create_hard_link(dir.file("set/c.cel"), dir.file("set/set.html"));
         return true;
       },
       "one of the set's own files: not replaced by the page"},
      {"Device",
       [](const fixtures::TempDir& dir) {
         return mknod(dir.file("set/set.html").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       "not a regular file: not replaced by the page"},
      {"Fifo",
       [](const fixtures::TempDir& dir) {
         return mkfifo(dir.file("set/set.html").c_str(), 0666) == 0;
       },
       "not a regular file: not replaced by the page"},
      {"Folder",
       [](const fixtures::TempDir& dir) { return fs::create_directory(dir.file("set/set.html")); },
       "the page could not be written (Is a directory)"},
  };
  for (const StandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::TempDir dir;
    fs::create_directory(dir.file("set"));
    fixtures::TempDir unused;
    WriteSet(unused, "%p.kcf\n#0 c.cel\n");
    for (const char* name : {"p.kcf", "c.cel", "set.cnf"})
      fs::copy_file(unused.file(name), dir.file(std::string("set/") + name));
    fixtures::WriteFile(dir.file("victim"), "the user's own file");
    if (!c.prepare(dir)) {
      std::cout << "skipped " << c.name << ": " << std::strerror(errno) << "\n";
      continue;  // mknod needs root
    }
    struct stat before;
    ASSERT_EQ(lstat(dir.file("set/set.html").c_str(), &before), 0);
    const std::string cel = fixtures::ReadFile(dir.file("set/c.cel"));
    fixtures::ProgramResult r = Page(dir, {"set/set.cnf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("pictrim-page: set/set.html: ") + c.said + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(fixtures::ReadFile(dir.file("victim")), "the user's own file");
    EXPECT_FALSE(fixtures::Exists(dir.file("gone.html")));
    EXPECT_EQ(fixtures::ReadFile(dir.file("set/c.cel")), cel);
    struct stat after;
    ASSERT_EQ(lstat(dir.file("set/set.html").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "what stood there was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(Hidden(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(Hidden(dir.file("set")), std::vector<std::string>{});
  }
}

// A link at the page's own name that stays inside the set's folder leads
// to where the page goes, as every write of a set's file follows it.
TEST(PageToolTest, ALinkThatStaysInsideIsFollowed) {
  fixtures::TempDir dir;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  fs::create_directory(dir.file("pages"));
  fixtures::WriteFile(dir.file("pages/doll.html"), "the old page");
  fs::create_symlink("pages/doll.html", dir.file("set.html"));
  fixtures::ProgramResult r = Page(dir, {"set.cnf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir.file("set.html")));
  EXPECT_NE(fixtures::ReadFile(dir.file("pages/doll.html")).find("<canvas"), std::string::npos);
}

// -o is the user's own path, taken as given: any name the system takes,
// also bytes that are no UTF-8 and a character CP932 cannot spell, and a
// link the user made to elsewhere.
TEST(PageToolTest, OutputIsTheUsersOwnPathByteForByte) {
  fixtures::TempDir dir, elsewhere;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  fixtures::WriteFile(elsewhere.file("page.html"), "the old page");
  fs::create_symlink(elsewhere.file("page.html"), dir.file("mine.html"));
  for (const std::string& name :
       {std::string("\xFF\xFE page.html"), std::string("\xF0\x9F\x98\x80.html"),
        std::string("p\xE9"
                    "ge.html"),
        std::string("mine.html")}) {
    SCOPED_TRACE(name);
    fixtures::ProgramResult r = Page(dir, {"-o", name, "set.cnf"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(fixtures::ReadFile(dir.file(name)).find("<canvas"), std::string::npos);
  }
  EXPECT_TRUE(fs::is_symlink(dir.file("mine.html")));
  EXPECT_NE(fixtures::ReadFile(elsewhere.file("page.html")).find("<canvas"), std::string::npos);
  EXPECT_EQ(Hidden(dir.path()), std::vector<std::string>{});
}

// What a killed pictrim-page left beside the page goes with the next page
// written there; a live one's, whose lock is held, stays.
TEST(PageToolTest, TheNextPageRemovesWhatAKilledOneLeft) {
  fixtures::TempDir dir;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);  // its number now names no process
  const std::string left = ".set.html.pictrim-" + std::to_string(child) + "-Ab3xYz";
  const std::string live = ".set.html.pictrim-" + std::to_string(getpid()) + "-LIVExx";
  fixtures::WriteFile(dir.file(left), "half a page");
  fixtures::WriteFile(dir.file(live), "half a page");
  const int holder = open(dir.file(live).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set.cnf"}, {"-o", "set.html", "set.cnf"}}) {
    fixtures::ProgramResult r = Page(dir, args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Hidden(dir.path()), std::vector<std::string>{dir.file(live)});
    fixtures::WriteFile(dir.file(left), "half a page");
  }
  close(holder);
}

// A cel name list given by mistake has no cel line: it is no
// configuration, and nothing is written.
TEST(PageToolTest, AListIsNoConfiguration) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  fixtures::TempDir dir;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  fixtures::WriteFile(dir.file("myset.cpn"), "<myset.bmp\nbody\nhair.cel\n%p.kcf\n");
  fixtures::ProgramResult r = Page(dir, {"myset.cpn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "pictrim-page: myset.cpn: not a KiSS configuration: no page written\n");
  EXPECT_FALSE(fixtures::Exists(dir.file("myset.html")));
  EXPECT_EQ(Hidden(dir.path()), std::vector<std::string>{});
}

// Each failure to write says the system's reason, and leaves what was there.
TEST(PageToolTest, AFailedWriteSaysWhy) {
  fixtures::ScopedLocale english("en_US.UTF-8");
  struct Case {
    const char* name;
    std::string prelude;  // before the program, in the set's folder
    std::vector<std::string> args;
    const char* said;
  };
  // Root writes anywhere: the program runs as nobody for the folder it may
  // not write (CI runs as root).
  const std::string asNobody =
      "chmod 755 . && chmod 555 set && if [ \"$(id -u)\" = 0 ]; then exec setpriv "
      "--reuid=nobody --regid=nogroup --clear-groups \"$0\" \"$@\"; fi";
  const Case cases[] = {
      {"FullDisk",
       "trap '' XFSZ; ulimit -f 1",
       {"set/set.cnf"},
       "pictrim-page: set/set.html: the page could not be written (File too large)"},
      {"NoPermission",
       asNobody,
       {"set/set.cnf"},
       "pictrim-page: set/set.html: the page could not be written (Permission denied)"},
      {"OutputToAFolder",
       "mkdir out.html",
       {"-o", "out.html", "set/set.cnf"},
       "pictrim-page: out.html: the page could not be written (Is a directory)"},
      {"OutputToAFifoNobodyReads",
       "mkfifo out.html",
       {"-o", "out.html", "set/set.cnf"},
       "pictrim-page: out.html: the page could not be written (No such device or address)"},
      {"OutputIntoNoFolder",
       "true",
       {"-o", "none/out.html", "set/set.cnf"},
       "pictrim-page: none/out.html: the page could not be written (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::TempDir dir;
    fs::create_directory(dir.file("set"));
    fixtures::TempDir made;
    WriteSet(made, "%p.kcf\n#0 c.cel\n");
    for (const char* name : {"p.kcf", "c.cel", "set.cnf"}) {
      fs::copy_file(made.file(name), dir.file(std::string("set/") + name));
      chmod(dir.file(std::string("set/") + name).c_str(), 0644);
    }
    fixtures::WriteFile(dir.file("set/set.html"), "the old page");
    chmod(dir.file("set/set.html").c_str(), 0644);
    fixtures::ProgramResult r = PageAfter(dir, c.prelude, c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string(c.said) + "\n");
    EXPECT_EQ(fixtures::ReadFile(dir.file("set/set.html")), "the old page");
    chmod(dir.file("set").c_str(), 0755);
    EXPECT_EQ(Hidden(dir.file("set")), std::vector<std::string>{});
    EXPECT_EQ(Hidden(dir.path()), std::vector<std::string>{});
  }
}

std::vector<archives::Member> SetMembers(const fixtures::TempDir& dir) {
  std::vector<archives::Member> members;
  for (const char* name : {"set.cnf", "p.kcf", "c.cel"})
    members.push_back({name, fixtures::ReadFile(dir.file(name))});
  return members;
}

TEST(PageToolTest, AnArchiveIsReadAsItIsAndThePageGoesBesideIt) {
  fixtures::ScopedLocale locale("en_US.UTF-8");
  fixtures::TempDir dir;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  std::vector<archives::Member> members = SetMembers(dir);
  std::filesystem::create_directories(dir.file("sub"));
  fixtures::WriteFile(dir.file("sub/set.lzh"), archives::Lzh(members));
  fixtures::ProgramResult r = Page(dir, {"sub/set.lzh"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "sub/set.html\n");
  ASSERT_EQ(Page(dir, {"set.cnf"}).status, 0);
  EXPECT_TRUE(fixtures::ReadFile(dir.file("sub/set.html")) ==
              fixtures::ReadFile(dir.file("set.html")));

  // Two configurations, neither named like the archive: the reader chooses.
  members.push_back({"other.cnf", members[0].bytes});
  fixtures::WriteFile(dir.file("two.zip"), archives::Zip(members));
  r = Page(dir, {"two.zip"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("pictrim-page: two.zip: holds several .cnf files (set.cnf, other.cnf), "
                       "none named like the archive: choose one with --member NAME"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fixtures::Exists(dir.file("two.html")));
  EXPECT_EQ(Page(dir, {"--member", "OTHER.CNF", "two.zip"}).status, 0);
  EXPECT_TRUE(fixtures::Exists(dir.file("two.html")));
  r = Page(dir, {"--member=gone.cnf", "two.zip"});
  EXPECT_NE(r.err.find("pictrim-page: gone.cnf: not in the archive: no page written"),
            std::string::npos)
      << r.err;
  r = Page(dir, {"-o", "two.zip", "--member", "set.cnf", "two.zip"});
  EXPECT_NE(r.err.find("two.zip: one of the set's own files"), std::string::npos) << r.err;
  EXPECT_EQ(Page(dir, {"two.zip", "--member"}).status, 2);
}

TEST(PageToolTest, HostileArchivesAreRefusedWithMemoryHeldToTheCap) {
  fixtures::ScopedLocale locale("en_US.UTF-8");
  fixtures::TempDir dir;
  WriteSet(dir, "%p.kcf\n#0 c.cel\n");
  const std::vector<archives::Member> set = SetMembers(dir);
  struct Case {
    const char* archive;
    std::string bytes;
    const char* said;
  };
  const Case cases[] = {
      {"up.lzh", archives::Lzh({set[0], set[1], {"../c.cel", set[2].bytes}}),
       "pictrim-page: ../c.cel: a name that leads outside the archive: the archive is refused"},
      {"link.zip", archives::Zip({set[0], set[1], {"c.cel", "/etc/passwd", 0120777}}),
       "pictrim-page: c.cel: a link or a special file: the archive is refused"},
      {"bomb.zip", archives::ZipOfZeros("c.cel", 1024),
       "pictrim-page: bomb.zip: the set's files come to more than 64 MiB: no page written"},
      // Said to be small, so that it is decompressed up to the cap.
      {"liar.zip", archives::ZipOfZeros("c.cel", 1024, 1024),
       "pictrim-page: liar.zip: the set's files come to more than 64 MiB: no page written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    fixtures::WriteFile(dir.file(c.archive), c.bytes);
    const int pid =
        fixtures::StartProgram(PICTRIM_PAGE_EXE, {c.archive}, dir.path(), "", dir.file("err.txt"));
    ASSERT_GT(pid, 0);
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    const std::string err = fixtures::ReadFile(dir.file("err.txt"));
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_FALSE(fixtures::Exists(
        dir.file(std::filesystem::path(c.archive).replace_extension(".html").string())));
    // The set's cap (64 MiB) and the program, far from the bomb's 1 GiB.
    EXPECT_LT(usage.ru_maxrss, 200 << 10) << "KiB at most";
  }
}

}  // namespace
