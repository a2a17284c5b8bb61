// SPDX-License-Identifier: MIT
// A set's FKiSS (the ";@" lines after ";@EventHandler") read once into
// plain records: each event with its chain of actions, the names of cels
// and objects resolved to the configuration's lines and objects, and each
// command that is not run named with its line and why. The page's script
// runs these records; nothing is parsed there.
//
// Commands are read as gnomekiss reads them with its default preferences:
// names in lower case only, several commands on one line, a comment after
// ";", an event named twice taking the later actions after the earlier,
// actions before ";@EventHandler" not read.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kiss/configuration.h"

// What an action does.
enum FkissVerb {
  FKISS_MAP,          // cel or object
  FKISS_UNMAP,        // cel or object
  FKISS_ALTMAP,       // cel or object
  FKISS_TRANSPARENT,  // cel or object, values[0]: added to the transparency
  FKISS_MOVE,         // object, values[0], values[1]: by x, y
  FKISS_MOVEBYX,      // object to `other`'s x plus values[0]
  FKISS_MOVEBYY,      // object to `other`'s y plus values[0]
  FKISS_MOVETO,       // object to values[0], values[1]
  FKISS_MOVERANDX,    // object by a random x from values[0] to values[1]
  FKISS_MOVERANDY,    // object by a random y from values[0] to values[1]
  FKISS_MOVETORAND,   // object to a random place
  FKISS_CHANGESET,    // values[0]
  FKISS_CHANGECOL,    // values[0]
  FKISS_TIMER,        // alarm values[0] in values[1] ms; 0 cancels
  FKISS_RANDOMTIMER,  // alarm values[0] in values[1] ms plus up to values[2] - 1
  FKISS_IFFIXED,      // object: timer(values[0], values[1]) when it is fixed
  FKISS_IFNOTFIXED,   // object: ... when it is not
  FKISS_IFMAPPED,     // cel: ... when it is mapped
  FKISS_IFNOTMAPPED,  // cel: ... when it is not
  FKISS_IFMOVED,      // object: ... when it is off its set's place
  FKISS_IFNOTMOVED,   // object: ... when it is on it
  FKISS_SETFIX,       // object's fix to values[0]
  FKISS_SOUND,        // sound: an index into Fkiss::sounds, -1 stops the sounds
  FKISS_NOTIFY,       // text
  FKISS_DEBUG,        // text, for the console
  FKISS_NOP,
};

struct FkissAction {
  FkissVerb verb;
  int line;         // the configuration's line, from 1
  int cel = -1;     // the cel line acted on (the first that names the file)
  int object = -1;  // the object acted on
  int other = -1;   // movebyx and movebyy: the object measured from
  int sound = -1;   // FKISS_SOUND
  int values[3] = {0, 0, 0};
  std::string text;  // notify, debug: as written (CP932)
};

using FkissChain = std::vector<FkissAction>;

// The events of a cel (every line that names its file) or an object.
enum FkissHandEvent {
  FKISS_PRESS,
  FKISS_RELEASE,
  FKISS_CATCH,
  FKISS_DROP,
  FKISS_FIXCATCH,
  FKISS_FIXDROP,
  FKISS_UNFIX,
  FKISS_HAND_EVENTS
};

struct FkissHandEvents {
  FkissChain on[FKISS_HAND_EVENTS];
};

// collide() and apart() of two cel names: every pair of lines naming them
// shares one state, in or apart.
struct FkissCollision {
  std::vector<std::pair<int, int>> pairs;  // cel lines: the first name's, the second's
  FkissChain collide, apart;
};

// in(), out(), stillin() and stillout() of two objects.
struct FkissImpact {
  int object1, object2;
  FkissChain in, out, stillin, stillout;
};

// What is tested when an object moves, in gnomekiss's order: its cel
// pairs first (collision, pair), then its objects' impacts.
struct FkissChecks {
  std::vector<std::pair<int, int>> pairs;
  std::vector<int> impacts;
};

// Why a command does not run as written.
enum FkissNoteWhy {
  FKISS_NOTE_UNKNOWN,         // not an FKiSS command (they are written in lower case)
  FKISS_NOTE_NOT_RUN,         // a command the page does not run (FKiSS 3 and later, music, ...)
  FKISS_NOTE_SHELL,           // shell(): never run
  FKISS_NOTE_ARGUMENTS,       // not the number or kind of arguments the command takes
  FKISS_NOTE_VARIABLE,        // a variable where a number goes (FKiSS 3)
  FKISS_NOTE_NO_CEL,          // names a cel that no cel line lists
  FKISS_NOTE_NO_OBJECT,       // names an object that no cel line has
  FKISS_NOTE_NO_ALARM,        // sets an alarm that no alarm() event has
  FKISS_NOTE_OUTSIDE_EVENT,   // an action before the first event
  FKISS_NOTE_EVENT_NOT_RUN,   // an event the page does not run, with the actions under it
  FKISS_NOTE_BEFORE_HANDLER,  // before ";@EventHandler": not read
  FKISS_NOTE_TIMER_RAISED,    // a timer under FkissShortestTimer ms runs at that
  FKISS_NOTE_TOO_MANY_PAIRS,  // collide() or apart() of cels that too many lines name
  FKISS_NOTE_SYNTAX,          // not a command at all
};

struct FkissNote {
  int line;
  std::string command;  // as written (CP932)
  FkissNoteWhy why;
  bool event;  // the command is an event: the actions under it do not run either
};

constexpr int FkissShortestTimer = 10;     // ms: a shorter timer runs at this
constexpr size_t FkissMostPairs = 100000;  // cel pairs of all collide() and apart()

struct Fkiss {
  bool handler = false;  // ";@EventHandler" was there
  FkissChain initialize, begin, version, end;
  FkissChain sets[KissSetCount], cols[KissSetCount];
  std::map<int, FkissChain> alarms;
  std::map<int, FkissHandEvents> objects;  // by object number
  std::map<int, FkissHandEvents> cels;     // by the first cel line naming the file
  std::vector<FkissCollision> collisions;
  std::vector<FkissImpact> impacts;
  std::map<int, FkissChecks> checks;  // by object number
  std::vector<std::string> sounds;    // each sound file once, as first written (CP932)
  std::vector<FkissNote> notes;       // in line order
};

// Reads `configuration.scripts` against its cel lines. Never fails: what
// is not run is in `notes`.
void ReadFkiss(const KissConfiguration& configuration, Fkiss* fkiss);

// The first cel line naming `name` (ASCII letter case aside), or -1.
int FkissCelLine(const KissConfiguration& configuration, const std::string& name);
