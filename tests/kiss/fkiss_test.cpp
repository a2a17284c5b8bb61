// SPDX-License-Identifier: MIT
// FKiSS read into events and actions: each event and action with what it
// names resolved, several commands on a line, an event named twice, the
// order in which a move tests its pairs, and each command that does not run
// named once with its line and why; a set's sounds read with its files.
#include "kiss/fkiss.h"

#include <gtest/gtest.h>

#include "kiss/kiss_files.h"
#include "kiss/kiss_set.h"
#include "support/fixtures.h"

namespace {

using kissfiles::CelHeader;
using kissfiles::PaletteHeader;

// Cel lines 0 to 3: a.cel (object 0), b.cel (1), A.CEL again (2), c.cel (1).
const char Cels[] = "#0 a.cel\n#1 b.cel\n#2 A.CEL\n#1 c.cel\n;@EventHandler\n";

Fkiss Read(const std::string& script) {
  KissConfiguration configuration;
  ReadConfiguration(Cels + script, &configuration);
  Fkiss fkiss;
  ReadFkiss(configuration, &fkiss);
  return fkiss;
}

std::vector<std::pair<int, FkissNoteWhy>> Notes(const Fkiss& fkiss) {
  std::vector<std::pair<int, FkissNoteWhy>> notes;
  for (const FkissNote& note : fkiss.notes) notes.push_back({note.line, note.why});
  return notes;
}

TEST(ReadFkissTest, EventsTakeTheirActionsWithWhatTheyNameResolved) {
  const Fkiss f = Read(
      ";@initialize() unmap(\"B.CEL\") ; a comment map(#9)\n"  // line 6
      ";@begin()\n;@ timer(1, 3000)\n"
      ";@alarm(1) map(#2) altmap(\"a.cel\") transparent(#1, -40)\n"
      ";@ move(#0, 5, -6) movebyx(#0, #1, 7) moveto(#1,10,20) changeset(3) changecol(2)\n"
      ";@ randomtimer(1, 100, 50) sound(\"Bell.WAV\") sound(\"\") notify(\"hi, (you)\") nop()\n"
      ";@press(\"c.cel\") setfix(#1, 0) ifmapped(\"b.cel\", 1, 20)\n"
      ";@set(4) sound(\"bell.wav\")\n;@col(9)\n;@version(2)\n;@ nop()\n"
      ";@alarm(1) unmap(#0)\n");  // an event again: its actions after the first's
  ASSERT_EQ(f.initialize.size(), 1u);
  EXPECT_EQ(f.initialize[0].verb, FKISS_UNMAP);
  EXPECT_EQ(f.initialize[0].cel, 1);
  EXPECT_EQ(f.initialize[0].line, 6);
  ASSERT_EQ(f.begin.size(), 1u);
  EXPECT_EQ(f.begin[0].verb, FKISS_TIMER);
  EXPECT_EQ(f.begin[0].values[0], 1);
  EXPECT_EQ(f.begin[0].values[1], 3000);
  const FkissChain& alarm = f.alarms.at(1);
  const std::vector<FkissVerb> verbs = {
      FKISS_MAP,    FKISS_ALTMAP,    FKISS_TRANSPARENT, FKISS_MOVE,        FKISS_MOVEBYX,
      FKISS_MOVETO, FKISS_CHANGESET, FKISS_CHANGECOL,   FKISS_RANDOMTIMER, FKISS_SOUND,
      FKISS_SOUND,  FKISS_NOTIFY,    FKISS_NOP,         FKISS_UNMAP};
  ASSERT_EQ(alarm.size(), verbs.size());
  for (size_t i = 0; i < verbs.size(); ++i) EXPECT_EQ(alarm[i].verb, verbs[i]) << i;
  EXPECT_EQ(alarm[0].object, 2);
  EXPECT_EQ(alarm[1].cel, 0);  // the first line naming a.cel
  EXPECT_EQ(alarm[2].values[0], -40);
  EXPECT_EQ((std::vector<int>{alarm[3].values[0], alarm[3].values[1]}), (std::vector<int>{5, -6}));
  EXPECT_EQ(alarm[4].other, 1);
  EXPECT_EQ(alarm[4].values[0], 7);
  EXPECT_EQ(alarm[6].values[0], 3);
  EXPECT_EQ(alarm[8].values[2], 50);
  EXPECT_EQ(alarm[9].sound, 0);
  EXPECT_EQ(alarm[10].sound, -1);  // sound(""): the sounds stop
  EXPECT_EQ(alarm[11].text, "hi, (you)");
  EXPECT_EQ(alarm[13].line, 17);
  EXPECT_EQ(f.sets[4].at(0).sound, 0);  // one sound file, whatever its letter case
  EXPECT_EQ(f.sounds, (std::vector<std::string>{"Bell.WAV"}));
  const FkissChain& press = f.cels.at(3).on[FKISS_PRESS];
  ASSERT_EQ(press.size(), 2u);
  EXPECT_EQ(press[1].verb, FKISS_IFMAPPED);
  EXPECT_EQ(press[1].cel, 1);
  EXPECT_TRUE(f.cols[9].empty());
  EXPECT_EQ(f.version.size(), 1u);
  EXPECT_TRUE(f.notes.empty());
}

TEST(ReadFkissTest, EachCommandNotRunIsNamedOnceWithItsLineAndWhy) {
  const struct {
    std::string script;
    FkissNoteWhy why;
    bool event;
  } cases[] = {
      {";@begin() shell(\"rm -rf /\")\n", FKISS_NOTE_SHELL, false},
      {";@begin() Map(#1)\n", FKISS_NOTE_UNKNOWN, false},
      {";@begin() frobnicate(#1)\n", FKISS_NOTE_UNKNOWN, false},
      {";@begin() music(\"a.mid\")\n", FKISS_NOTE_NOT_RUN, false},
      {";@begin() let(A, 5)\n", FKISS_NOTE_NOT_RUN, false},
      {";@begin() timer(A, 5)\n", FKISS_NOTE_VARIABLE, false},
      {";@begin() map(#1, #2)\n", FKISS_NOTE_ARGUMENTS, false},
      {";@begin() move(#1, x5, 0)\n", FKISS_NOTE_VARIABLE, false},
      {";@begin() map(\"gone.cel\")\n", FKISS_NOTE_NO_CEL, false},
      {";@begin() map(#7)\n", FKISS_NOTE_NO_OBJECT, false},
      {";@begin() timer(8, 100)\n", FKISS_NOTE_NO_ALARM, false},
      {";@begin() timer(1, 5)\n;@alarm(1) nop()\n", FKISS_NOTE_TIMER_RAISED, false},
      {";@map(#1)\n", FKISS_NOTE_OUTSIDE_EVENT, false},
      {";@press(#7) map(#1)\n", FKISS_NOTE_NO_OBJECT, true},
      {";@collide(\"a.cel\", \"gone.cel\") map(#1)\n", FKISS_NOTE_NO_CEL, true},
      {";@set(12) map(#1)\n", FKISS_NOTE_ARGUMENTS, true},
      {";@keypress(\"a\") map(#1)\n", FKISS_NOTE_EVENT_NOT_RUN, true},
      {";@Press(#1) map(#1)\n", FKISS_NOTE_UNKNOWN, true},
      {";@version(5) map(#1)\n", FKISS_NOTE_EVENT_NOT_RUN, true},
      {";@ 12345\n", FKISS_NOTE_SYNTAX, false},
  };
  for (const auto& c : cases) {
    const Fkiss f = Read(c.script);
    ASSERT_EQ(f.notes.size(), 1u) << c.script;
    EXPECT_EQ(f.notes[0].why, c.why) << c.script;
    EXPECT_EQ(f.notes[0].event, c.event) << c.script;
    EXPECT_EQ(f.notes[0].line, 6) << c.script;
  }
  // What an event not run holds is not run, nor named again.
  const Fkiss dropped = Read(";@press(#7)\n;@ map(#1)\n;@ unmap(#1)\n;@begin() map(#1)\n");
  EXPECT_EQ(Notes(dropped), (std::vector<std::pair<int, FkissNoteWhy>>{{6, FKISS_NOTE_NO_OBJECT}}));
  ASSERT_EQ(dropped.begin.size(), 1u);
  // Before ";@EventHandler" nothing is read.
  KissConfiguration early;
  ReadConfiguration("#0 a.cel\n;@initialize()\n;@ map(#0)\n;@EventHandler\n;@begin()\n", &early);
  Fkiss before;
  ReadFkiss(early, &before);
  EXPECT_EQ(Notes(before), (std::vector<std::pair<int, FkissNoteWhy>>{
                               {2, FKISS_NOTE_BEFORE_HANDLER}, {3, FKISS_NOTE_BEFORE_HANDLER}}));
  EXPECT_TRUE(before.initialize.empty());
  EXPECT_TRUE(before.handler);
}

TEST(ReadFkissTest, AnEmptyHandlerOrInitializeIsNoNote) {
  for (const char* script : {"", ";@initialize()\n", ";@ initialize() ; nothing yet\n;@\n"}) {
    const Fkiss f = Read(script);
    EXPECT_TRUE(f.notes.empty()) << script;
    EXPECT_TRUE(f.handler);
  }
}

TEST(ReadFkissTest, MovesTestTheirPairsAndImpactsMadeLastFirst) {
  // a.cel is named by lines 0 and 2 (objects 0 and 2); c.cel by line 3 (1).
  const Fkiss f = Read(
      ";@collide(\"a.cel\", \"c.cel\") nop()\n;@apart(\"C.CEL\", \"A.cel\") nop()\n"
      ";@in(#0, #1) nop()\n;@stillout(#2, #1) nop()\n;@out(#0, #1) nop()\n");
  ASSERT_EQ(f.collisions.size(), 1u);  // collide and apart of one pair of names
  EXPECT_EQ(f.collisions[0].collide.size(), 1u);
  EXPECT_EQ(f.collisions[0].apart.size(), 1u);
  EXPECT_EQ(f.collisions[0].pairs, (std::vector<std::pair<int, int>>{{2, 3}, {0, 3}}));
  ASSERT_EQ(f.impacts.size(), 2u);
  EXPECT_EQ(f.impacts[0].in.size(), 1u);
  EXPECT_EQ(f.impacts[0].out.size(), 1u);
  EXPECT_EQ(f.checks.at(1).pairs, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}}));
  EXPECT_EQ(f.checks.at(1).impacts, (std::vector<int>{1, 0}));
  EXPECT_EQ(f.checks.at(0).impacts, (std::vector<int>{0}));
  EXPECT_EQ(f.checks.at(2).pairs, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST(ReadFkissTest, CelPairsAreBounded) {
  std::string cnf;
  for (int i = 0; i < 300; ++i) cnf += "#0 a.cel\n#1 b.cel\n";
  cnf += ";@EventHandler\n;@collide(\"a.cel\", \"b.cel\") nop()\n;@apart(\"a.cel\", \"a.cel\")\n";
  KissConfiguration configuration;
  ReadConfiguration(cnf, &configuration);
  Fkiss f;
  ReadFkiss(configuration, &f);
  ASSERT_EQ(f.collisions.size(), 1u);  // 90,000 pairs; 90,000 more would pass the bound
  EXPECT_EQ(f.collisions[0].pairs.size(), 90000u);
  EXPECT_EQ(Notes(f),
            (std::vector<std::pair<int, FkissNoteWhy>>{{603, FKISS_NOTE_TOO_MANY_PAIRS}}));
}

TEST(ReadKissSetTest, SoundsAreReadWithTheSetsFilesAndAMissingOneSaid) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.file("a.kcf"), PaletteHeader(24, 2, 1) + std::string(6, '\1'));
  fixtures::WriteFile(dir.file("one.cel"), CelHeader(8, 1, 1) + std::string(1, '\1'));
  fixtures::WriteFile(dir.file("Bell.wav"), "RIFF....WAVE");
  fixtures::WriteFile(dir.file("set.cnf"),
                      "%a.kcf\n#0 one.cel\n;@EventHandler\n;@press(#0) sound(\"bell.WAV\")\n"
                      ";@ sound(\"gone.wav\")\n");
  KissSet set;
  std::vector<KissProblem> problems;
  ASSERT_EQ(ReadKissSet(dir.file("set.cnf"), &set, &problems), 1);
  ASSERT_EQ(set.soundFiles.size(), 2u);
  ASSERT_GE(set.soundFiles[0], 0);
  EXPECT_EQ(set.files[set.soundFiles[0]].bytes, "RIFF....WAVE");
  EXPECT_EQ(set.soundFiles[1], -1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].subject, "gone.wav");
  EXPECT_EQ(problems[0].why, KISS_FILE_MISSING);
}

}  // namespace
