// SPDX-License-Identifier: MIT
// A set read straight from its LHA or ZIP archive: CP932 names, the
// configuration chosen as a viewer chooses it, every hostile member
// refusing the archive, a bomb stopped at the set's cap, and the four real
// sets read from their archives as from their folders.
#include "kiss/archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kiss/kiss_files.h"
#include "page/page.h"
#include "platform/case_fold.h"
#include "support/archive_files.h"
#include "support/fixtures.h"

namespace {

using archives::Member;
using fixtures::Bytes;

const std::string Hyo = Bytes({0x95, 0x5C});     // 表 in CP932: its second byte is "\"
const std::string Oshare = Bytes({0x82, 0xA8});  // お

std::string OneCel() {
  return kissfiles::CelHeader(8, 1, 1) + Bytes({1});
}

TEST(ArchiveSet, ReadsTheSetWithCp932NamesInFolders) {
  const std::string cel = Hyo + "\\" + Oshare + ".cel";
  const std::string cnf = "%p.kcf\n#0 " + cel + "\n#1 " + Hyo + "/" + Oshare + ".CEL\n";
  const std::vector<Member> members = {
      {"set.cnf", cnf}, {"p.kcf", kissfiles::GreyPalette(2)}, {cel, OneCel()}};
  for (const std::string& bytes :
       {archives::Lzh(members),
        archives::Zip({members[0], members[1], {Hyo + "/" + Oshare + ".cel", OneCel()}})}) {
    KissSource source;
    KissProblem problem;
    ASSERT_EQ(ReadArchiveBytes(bytes, "set", KissSetByteCap, &source, &problem), KISS_READ)
        << problem.detail;
    KissSet set;
    std::vector<KissProblem> problems;
    ASSERT_EQ(ReadKissSetFrom(&source, "set.cnf", &set, &problems), 1);
    EXPECT_TRUE(problems.empty()) << problems[0].subject << " " << problems[0].why;
    ASSERT_NE(LineCel(set, 0), nullptr);
    EXPECT_EQ(set.celFiles[0], set.celFiles[1]);  // one member, two spellings
    EXPECT_EQ(set.configurationBytes, cnf);
    EXPECT_EQ(source.bytesTaken, cnf.size() + members[1].bytes.size() + OneCel().size());
  }
}

TEST(ArchiveSet, EveryHostileOrBrokenArchiveIsRefused) {
  const Member cnf = {"set.cnf", "%p.kcf\n#0 c.cel\n"};
  std::string badCrc = archives::Lzh({cnf, {"c.cel", OneCel()}});
  badCrc[badCrc.size() - 2] ^= 1;  // the cel's last byte
  struct Case {
    const char* what;
    std::string bytes;
    KissReason why;
    std::string subject;
  };
  const Case cases[] = {
      {"LHA ../", archives::Lzh({cnf, {"../c.cel", OneCel()}}), KISS_ARCHIVE_MEMBER_OUTSIDE,
       "../c.cel"},
      {"LHA ..\\", archives::Lzh({{"sub\\..\\..\\c.cel", OneCel()}, cnf}),
       KISS_ARCHIVE_MEMBER_OUTSIDE, "sub/../../c.cel"},
      {"ZIP absolute", archives::Zip({cnf, {"/tmp/c.cel", OneCel()}}), KISS_ARCHIVE_MEMBER_OUTSIDE,
       "/tmp/c.cel"},
      {"ZIP drive", archives::Zip({cnf, {"C:\\c.cel", OneCel()}}), KISS_ARCHIVE_MEMBER_OUTSIDE,
       "C:/c.cel"},
      {"ZIP symbolic link", archives::Zip({cnf, {"c.cel", "/etc/passwd", 0120777}}),
       KISS_ARCHIVE_MEMBER_LINK, "c.cel"},
      {"not an archive", "%p.kcf\n#0 c.cel\n", KISS_ARCHIVE_UNREADABLE, "set"},
      {"LHA cut short", archives::Lzh({cnf}).substr(0, 30), KISS_ARCHIVE_UNREADABLE, "set"},
      {"LHA damaged member", badCrc, KISS_ARCHIVE_MEMBER_UNREADABLE, "c.cel"},
      {"1 GiB of zeros", archives::ZipOfZeros("zeros.cel", 1024), KISS_SET_TOO_LARGE, "set"},
      {"1 GiB of zeros said to be 1 KiB", archives::ZipOfZeros("zeros.cel", 1024, 1024),
       KISS_SET_TOO_LARGE, "set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KissSource source;
    KissProblem problem;
    EXPECT_EQ(ReadArchiveBytes(c.bytes, "set", KissSetByteCap, &source, &problem), c.why)
        << problem.detail;
    EXPECT_EQ(problem.why, c.why);
    EXPECT_EQ(problem.subject, c.subject);
    EXPECT_TRUE(IsFatalKissReason(problem.why));
    EXPECT_TRUE(source.members.empty());
  }
}

TEST(ArchiveSet, TheCapCountsEveryMemberAsItIsDecompressed) {
  const std::string bytes =
      archives::Zip({{"a.cel", std::string(600, 'a')}, {"b.cel", std::string(600, 'b')}});
  for (const auto& [cap, why] : {std::pair<uint64_t, KissReason>{1200, KISS_READ},
                                 {1199, KISS_SET_TOO_LARGE},
                                 {599, KISS_SET_TOO_LARGE}}) {
    SCOPED_TRACE(cap);
    KissSource source;
    KissProblem problem;
    EXPECT_EQ(ReadArchiveBytes(bytes, "set", cap, &source, &problem), why);
    if (why == KISS_READ) {
      EXPECT_EQ(source.bytesTaken, 1200u);
    }
  }
  // A member larger than it says is stopped at the cap while it is read.
  KissSource source;
  KissProblem problem;
  EXPECT_EQ(
      ReadArchiveBytes(archives::ZipOfZeros("z.cel", 3, 100), "set", 2 << 20, &source, &problem),
      KISS_SET_TOO_LARGE);
}

TEST(ArchiveSet, ChoosesTheConfigurationAsAViewerDoes) {
  struct Case {
    std::vector<std::string> names;
    const char* archive;
    const char* member;
    KissReason why;
    const char* chosen;  // or the list
  };
  const Case cases[] = {
      {{"x.cel", "dolly.cnf"}, "set.lzh", "", KISS_READ, "dolly.cnf"},
      {{"a.cnf", "Set.CNF", "z.cnf"}, "set.lzh", "", KISS_READ, "Set.CNF"},
      {{"sub/set.cnf", "other/a.cnf"}, "SET.ZIP", "", KISS_READ, "sub/set.cnf"},
      {{"a.cnf", "b.cnf"}, "set.zip", "", KISS_ARCHIVE_CONFIGURATIONS, "a.cnf, b.cnf"},
      {{"a/set.cnf", "b/set.cnf"},
       "set.zip",
       "",
       KISS_ARCHIVE_CONFIGURATIONS,
       "a/set.cnf, b/set.cnf"},
      {{"x.cel", "readme.txt"}, "set.zip", "", KISS_ARCHIVE_NO_CONFIGURATION, ""},
      {{"a.cnf", "b.cnf"}, "set.zip", "B.CNF", KISS_READ, "b.cnf"},
      {{"a.cnf", "sub/c.cnf"}, "set.zip", "sub\\c.cnf", KISS_READ, "sub/c.cnf"},
      {{"a.cnf", "\xe8\xa1\xa8.cnf"}, "set.zip", "\xe8\xa1\xa8.cnf", KISS_READ, "\xe8\xa1\xa8.cnf"},
      {{"a.cnf", "b.cnf"}, "set.zip", "c.cnf", KISS_ARCHIVE_NO_MEMBER, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names[0] + " " + c.member);
    std::vector<KissArchiveMember> members;
    for (const std::string& name : c.names) members.push_back({name, "x"});
    KissSource source;
    UseSetArchive(members, 0, &source);
    std::string relative, detail;
    EXPECT_EQ(ChooseArchiveConfiguration(&source, c.archive, c.member, &relative, &detail), c.why);
    EXPECT_EQ(c.why == KISS_ARCHIVE_CONFIGURATIONS ? detail : relative, c.chosen);
  }
}

// The four real sets, read from their archives and from their extracted
// folders: the same configuration, the same files, the same page.
TEST(ArchiveSet, RealSetsReadAsFromTheirFolders) {
  const std::string samples = fixtures::SharedDir() + "/kiss-samples";
  if (!fixtures::Exists(samples)) GTEST_SKIP() << samples << " is missing";
  if (!fixtures::Exists("/usr/bin/lha")) GTEST_SKIP() << "lha (Debian lhasa) is not installed";
  for (const char* name : {"aurora", "boredom", "violetah", "washua"}) {
    SCOPED_TRACE(name);
    const std::string archive = samples + "/" + name + ".lzh";
    fixtures::TempDir dir;
    ASSERT_EQ(fixtures::RunProgram("/usr/bin/lha", {"xqw=" + dir.path(), archive}).status, 0);
    std::string cnf;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().extension() == ".cnf") cnf = entry.path().string();
    KissSet fromFolder, fromArchive;
    std::vector<KissProblem> folderProblems, archiveProblems;
    ASSERT_EQ(ReadKissSet(cnf, &fromFolder, &folderProblems), 1);
    ReadIdentity identity;
    std::string chosen;
    ASSERT_EQ(ReadKissArchive(archive, "", &fromArchive, &archiveProblems, &identity, &chosen), 1);
    EXPECT_EQ(AsciiUpperText(chosen), AsciiUpperText(std::filesystem::path(cnf).filename().string()));
    EXPECT_EQ(archiveProblems.size(), folderProblems.size());
    EXPECT_EQ(fromArchive.configurationBytes, fromFolder.configurationBytes);
    EXPECT_EQ(fromArchive.files.size(), fromFolder.files.size());
    EXPECT_TRUE(PageHtml(fromArchive, name) == PageHtml(fromFolder, name));
  }
}

}  // namespace
