// SPDX-License-Identifier: MIT
// Reading FKiSS: each ";@" line after ";@EventHandler" as commands, name
// "(" arguments ")", one after another up to a ";" comment; an event makes
// the chain the following actions go into. Arguments are "#N" (an object),
// a quoted name (a cel, a sound, a text) or a number; a name is matched
// against the cel lines with ASCII letter case folded. The order in which
// moves test their pairs is gnomekiss's: the pair made last first.
#include "kiss/fkiss.h"

#include <algorithm>
#include <climits>
#include <set>

#include "platform/case_fold.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Folded(const std::string& text) {
  return AsciiUpperText(text);
}

std::string Trimmed(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// One argument: '#' an object, '"' a quoted text, '?' anything else.
struct Argument {
  char kind;
  std::string text;  // without the "#" or the quotes
};

// The arguments between the parentheses, split at commas outside quotes.
std::vector<Argument> Arguments(const std::string& inside) {
  std::vector<Argument> arguments;
  if (Trimmed(inside).empty()) return arguments;
  std::vector<std::string> pieces(1);
  bool quoted = false;
  for (char c : inside) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      pieces.emplace_back();
      continue;
    }
    pieces.back() += c;
  }
  for (const std::string& piece : pieces) {
    const std::string text = Trimmed(piece);
    if (!text.empty() && text[0] == '#') {
      arguments.push_back({'#', Trimmed(text.substr(1))});
    } else if (!text.empty() && text[0] == '"') {
      const size_t close = text.find('"', 1);
      arguments.push_back({'"', text.substr(1, close == std::string::npos ? close : close - 1)});
    } else {
      arguments.push_back({'?', text});
    }
  }
  return arguments;
}

// A number as FKiSS writes one: an optional "-" and decimal digits, kept
// within an int.
bool Number(const std::string& text, int* value) {
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  if (i >= text.size()) return false;
  long long n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = std::min<long long>(n * 10 + (text[i] - '0'), 1LL << 32);
  }
  if (text[0] == '-') n = -n;
  *value = static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
  return true;
}

// The commands the page does not run, though FKiSS has them.
const char* const ActionsNotRun[] = {
    "music",      "viewport",      "windowsize", "quit",       "ghost",       "let",
    "add",        "sub",           "mul",        "div",        "mod",         "random",
    "letobjectx", "letobjecty",    "letfix",     "letmapped",  "letset",      "letpal",
    "letmousex",  "letmousey",     "letcatch",   "letcollide", "letinside",   "lettransparent",
    "exitevent",  "goto",          "gosub",      "gotorandom", "gosubrandom", "ifequal",
    "ifnotequal", "ifgreaterthan", "iflessthan", "else",       "endif",       "letkey",
    "setkcf",     "letkcf",        "letinitx",   "letinity",   "letwidth",    "letheight",
    "letframe",   "letsound",      "attach",     "detach",     "glue",        "setframe",
    "showstatus", "letstatus",     "mousein",    "letnumber",  "letstring",   "strlen",
    "substr",     "while",         "endwhile",   "for",        "next",        "repeat",
    "call",       "exit",          "return",     "unglue",     "letmap",      "letparent",
    "letchild",   "letalpha",      "letwidth",   "setkey",
};
const char* const EventsNotRun[] = {
    "label", "overflow", "keypress", "keyrelease", "mousein", "mouseout", "drag",
};

bool Listed(const char* const* names, size_t count, const std::string& name) {
  return std::any_of(names, names + count, [&](const char* n) { return name == n; });
}

struct Reading {
  const KissConfiguration& configuration;
  Fkiss* fkiss;
  FkissChain* target = nullptr;                   // the chain actions go into; nullptr: none yet
  bool dropping = false;                          // the event is not run: its actions are dropped
  FkissChain dropped;                             // where they go
  std::map<std::string, std::vector<int>> lines;  // folded cel name -> every line naming it
  std::set<int> objects;                          // objects that a cel line has
  std::map<std::pair<std::string, std::string>, int> collisionOf;  // folded names -> index
  std::map<std::pair<int, int>, int> impactOf;                     // objects -> index
  std::map<std::string, int> soundOf;                              // folded name -> index
  size_t pairs = 0;
  struct AlarmUse {
    int alarm, line;
    std::string command;
  };
  std::vector<AlarmUse> alarmUses;  // each action that sets an alarm
  int line = 0;
};

void Note(Reading* r, const std::string& command, FkissNoteWhy why, bool event = false) {
  r->fkiss->notes.push_back({r->line, command, why, event});
}

// The first line naming the cel, or -1.
int CelOf(Reading* r, const std::string& name) {
  const auto found = r->lines.find(Folded(name));
  return found == r->lines.end() ? -1 : found->second.front();
}

// Arguments matched against a shape: "#" an object, "\"" a quoted text,
// "C" a cel by its quoted name, "c" a cel or an object, "?" a number; false
// (noted) when they differ.
bool Takes(Reading* r, const std::string& command, const std::vector<Argument>& args,
           const std::string& shape, bool event) {
  bool fits = args.size() == shape.size();
  for (size_t i = 0; fits && i < args.size(); ++i) {
    const char want = shape[i];
    fits = want == 'c'   ? args[i].kind == '#' || args[i].kind == '"'
           : want == 'C' ? args[i].kind == '"'
                         : args[i].kind == want;
  }
  if (!fits) {
    Note(r, command, FKISS_NOTE_ARGUMENTS, event);
    return false;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    int value = 0;
    if (args[i].kind == '?' && !Number(args[i].text, &value)) {
      const bool variable = !args[i].text.empty() && args[i].text[0] != '-' &&
                            (args[i].text[0] < '0' || args[i].text[0] > '9');
      Note(r, command, variable ? FKISS_NOTE_VARIABLE : FKISS_NOTE_ARGUMENTS, event);
      return false;
    }
  }
  return true;
}

// The cel or object of an argument into `action`; false (noted) when the
// set has none of that name or number.
bool Resolve(Reading* r, const std::string& command, const Argument& arg, FkissAction* action,
             bool event) {
  if (arg.kind == '"') {
    action->cel = CelOf(r, arg.text);
    if (action->cel < 0) Note(r, command, FKISS_NOTE_NO_CEL, event);
    return action->cel >= 0;
  }
  int object = -1;
  if (!Number(arg.text, &object) || r->objects.count(object) == 0) {
    Note(r, command, FKISS_NOTE_NO_OBJECT, event);
    return false;
  }
  action->object = object;
  return true;
}

int Value(const Argument& arg) {
  int value = 0;
  Number(arg.text, &value);
  return value;
}

// The chain an event's actions go into, or nullptr (noted) when its
// arguments do not name what it needs.
FkissChain* EventChain(Reading* r, const std::string& name, const std::string& command,
                       const std::vector<Argument>& args) {
  Fkiss& f = *r->fkiss;
  static const struct {
    const char* name;
    FkissHandEvent event;
  } hands[] = {{"press", FKISS_PRESS}, {"release", FKISS_RELEASE},   {"catch", FKISS_CATCH},
               {"drop", FKISS_DROP},   {"fixcatch", FKISS_FIXCATCH}, {"fixdrop", FKISS_FIXDROP},
               {"unfix", FKISS_UNFIX}};
  for (const auto& hand : hands) {
    if (name != hand.name) continue;
    FkissAction target{FKISS_NOP, r->line};
    if (!Takes(r, command, args, "c", true) || !Resolve(r, command, args[0], &target, true))
      return nullptr;
    return target.cel >= 0 ? &f.cels[target.cel].on[hand.event]
                           : &f.objects[target.object].on[hand.event];
  }
  if (name == "initialize" || name == "begin" || name == "end" || name == "never") {
    if (!Takes(r, command, args, "", true)) return nullptr;
    if (name == "initialize") return &f.initialize;
    if (name == "begin") return &f.begin;
    return name == "end" ? &f.end : &r->dropped;
  }
  if (name == "version") {
    if (!Takes(r, command, args, "?", true)) return nullptr;
    if (Value(args[0]) > 4) {  // gnomekiss runs FKiSS up to 4's version() events
      Note(r, command, FKISS_NOTE_EVENT_NOT_RUN, true);
      return nullptr;
    }
    return &f.version;
  }
  if (name == "set" || name == "col" || name == "alarm") {
    if (!Takes(r, command, args, "?", true)) return nullptr;
    const int n = Value(args[0]);
    if (name == "alarm") {
      if (n >= 0) return &f.alarms[n];
    } else if (n >= 0 && n < KissSetCount) {
      return name == "set" ? &f.sets[n] : &f.cols[n];
    }
    Note(r, command, FKISS_NOTE_ARGUMENTS, true);
    return nullptr;
  }
  if (name == "in" || name == "out" || name == "stillin" || name == "stillout") {
    FkissAction one{FKISS_NOP, r->line}, two{FKISS_NOP, r->line};
    if (!Takes(r, command, args, "##", true) || !Resolve(r, command, args[0], &one, true) ||
        !Resolve(r, command, args[1], &two, true))
      return nullptr;
    const auto key = std::make_pair(one.object, two.object);
    auto found = r->impactOf.find(key);
    if (found == r->impactOf.end()) {
      found = r->impactOf.emplace(key, static_cast<int>(f.impacts.size())).first;
      f.impacts.push_back({one.object, two.object, {}, {}, {}, {}});
      f.checks[one.object].impacts.push_back(found->second);
      f.checks[two.object].impacts.push_back(found->second);
    }
    FkissImpact& impact = f.impacts[found->second];
    if (name == "in") return &impact.in;
    if (name == "out") return &impact.out;
    return name == "stillin" ? &impact.stillin : &impact.stillout;
  }
  if (name == "collide" || name == "apart") {
    FkissAction one{FKISS_NOP, r->line}, two{FKISS_NOP, r->line};
    if (!Takes(r, command, args, "CC", true) || !Resolve(r, command, args[0], &one, true) ||
        !Resolve(r, command, args[1], &two, true))
      return nullptr;
    std::string a = Folded(args[0].text), b = Folded(args[1].text);
    const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    auto found = r->collisionOf.find(key);
    if (found == r->collisionOf.end()) {
      const std::vector<int>& ones = r->lines[a];
      const std::vector<int>& twos = r->lines[b];
      if (ones.size() * twos.size() > FkissMostPairs - r->pairs) {
        Note(r, command, FKISS_NOTE_TOO_MANY_PAIRS, true);
        return nullptr;
      }
      r->pairs += ones.size() * twos.size();
      found = r->collisionOf.emplace(key, static_cast<int>(f.collisions.size())).first;
      f.collisions.emplace_back();
      FkissCollision& made = f.collisions.back();
      // gnomekiss pairs the lines from the last listed to the first.
      for (auto second = twos.rbegin(); second != twos.rend(); ++second) {
        for (auto first = ones.rbegin(); first != ones.rend(); ++first) {
          const int pair = static_cast<int>(made.pairs.size());
          made.pairs.push_back({*first, *second});
          f.checks[r->configuration.cels[*first].object].pairs.push_back({found->second, pair});
          f.checks[r->configuration.cels[*second].object].pairs.push_back({found->second, pair});
        }
      }
    }
    FkissCollision& collision = f.collisions[found->second];
    return name == "collide" ? &collision.collide : &collision.apart;
  }
  return nullptr;
}

bool IsEvent(const std::string& name) {
  static const char* const events[] = {
      "press",      "release", "catch", "drop",    "fixcatch", "fixdrop", "unfix",
      "initialize", "begin",   "end",   "never",   "version",  "set",     "col",
      "alarm",      "in",      "out",   "stillin", "stillout", "collide", "apart"};
  return Listed(events, std::size(events), name);
}

// One action into the current chain.
void Action(Reading* r, const std::string& name, const std::string& command,
            const std::vector<Argument>& args) {
  FkissAction a{FKISS_NOP, r->line};
  static const struct {
    const char* name;
    FkissVerb verb;
    const char* shape;
  } actions[] = {
      {"map", FKISS_MAP, "c"},
      {"unmap", FKISS_UNMAP, "c"},
      {"altmap", FKISS_ALTMAP, "c"},
      {"transparent", FKISS_TRANSPARENT, "c?"},
      {"move", FKISS_MOVE, "#??"},
      {"movebyx", FKISS_MOVEBYX, "##?"},
      {"movebyy", FKISS_MOVEBYY, "##?"},
      {"moveto", FKISS_MOVETO, "#??"},
      {"moverandx", FKISS_MOVERANDX, "#??"},
      {"moverandy", FKISS_MOVERANDY, "#??"},
      {"movetorand", FKISS_MOVETORAND, "#"},
      {"changeset", FKISS_CHANGESET, "?"},
      {"changecol", FKISS_CHANGECOL, "?"},
      {"timer", FKISS_TIMER, "??"},
      {"randomtimer", FKISS_RANDOMTIMER, "???"},
      {"iffixed", FKISS_IFFIXED, "#??"},
      {"ifnotfixed", FKISS_IFNOTFIXED, "#??"},
      {"ifmapped", FKISS_IFMAPPED, "C??"},
      {"ifnotmapped", FKISS_IFNOTMAPPED, "C??"},
      {"ifmoved", FKISS_IFMOVED, "#??"},
      {"ifnotmoved", FKISS_IFNOTMOVED, "#??"},
      {"setfix", FKISS_SETFIX, "#?"},
      {"sound", FKISS_SOUND, "\""},
      {"notify", FKISS_NOTIFY, "\""},
      {"debug", FKISS_DEBUG, "\""},
      {"nop", FKISS_NOP, ""},
  };
  const auto* entry = std::find_if(std::begin(actions), std::end(actions),
                                   [&](const auto& each) { return name == each.name; });
  if (entry == std::end(actions)) {
    Note(r, command,
         name == "shell"                                         ? FKISS_NOTE_SHELL
         : Listed(ActionsNotRun, std::size(ActionsNotRun), name) ? FKISS_NOTE_NOT_RUN
                                                                 : FKISS_NOTE_UNKNOWN);
    return;
  }
  if (r->dropping) return;  // named with its event
  if (r->target == nullptr) {
    Note(r, command, FKISS_NOTE_OUTSIDE_EVENT);
    return;
  }
  if (!Takes(r, command, args, entry->shape, false)) return;
  a.verb = entry->verb;
  const std::string shape = entry->shape;
  size_t first = 0;
  if (!shape.empty() && (shape[0] == 'c' || shape[0] == 'C' || shape[0] == '#')) {
    if (!Resolve(r, command, args[0], &a, false)) return;
    first = 1;
  }
  if (shape.size() > 1 && shape[1] == '#') {
    FkissAction other{FKISS_NOP, r->line};
    if (!Resolve(r, command, args[1], &other, false)) return;
    a.other = other.object;
    first = 2;
  }
  for (size_t i = first, v = 0; i < args.size() && v < 3; ++i)
    if (args[i].kind == '?') a.values[v++] = Value(args[i]);
  switch (a.verb) {
    case FKISS_SOUND:
      if (!args[0].text.empty()) {
        const auto [at, made] =
            r->soundOf.emplace(Folded(args[0].text), static_cast<int>(r->fkiss->sounds.size()));
        if (made) r->fkiss->sounds.push_back(args[0].text);
        a.sound = at->second;
      }
      break;
    case FKISS_NOTIFY:
    case FKISS_DEBUG:
      a.text = args[0].text;
      break;
    case FKISS_TIMER:
    case FKISS_RANDOMTIMER:
    case FKISS_IFFIXED:
    case FKISS_IFNOTFIXED:
    case FKISS_IFMAPPED:
    case FKISS_IFNOTMAPPED:
    case FKISS_IFMOVED:
    case FKISS_IFNOTMOVED:
      if (a.values[1] != 0 && a.values[1] < FkissShortestTimer)
        Note(r, command, FKISS_NOTE_TIMER_RAISED);
      break;
    default:
      break;
  }
  const bool setsAlarm = a.verb == FKISS_TIMER || a.verb == FKISS_RANDOMTIMER ||
                         (a.verb >= FKISS_IFFIXED && a.verb <= FKISS_IFNOTMOVED);
  if (setsAlarm) r->alarmUses.push_back({a.values[0], r->line, command});
  r->target->push_back(a);
}

// The commands of one line after ";@".
void ReadLine(Reading* r, const std::string& text) {
  size_t at = 0;
  while (true) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size() || text[at] == ';') return;
    const size_t start = at;
    while (at < text.size() && IsLetter(text[at])) ++at;
    if (at == start) {
      const size_t end = text.find(';', at);
      Note(r, Trimmed(text.substr(start, end == std::string::npos ? end : end - start)),
           FKISS_NOTE_SYNTAX);
      return;
    }
    const std::string name = text.substr(start, at - start);
    size_t look = at;
    while (look < text.size() && IsBlank(text[look])) ++look;
    std::string inside;
    if (look < text.size() && text[look] == '(') {
      // Up to the closing parenthesis outside quotes, or the line's end.
      bool quoted = false;
      size_t close = look + 1;
      for (; close < text.size() && (quoted || text[close] != ')'); ++close)
        if (text[close] == '"') quoted = !quoted;
      inside = text.substr(look + 1, close - look - 1);
      at = std::min(close + 1, text.size());
    }
    const std::string command = Trimmed(text.substr(start, at - start));
    const std::vector<Argument> args = Arguments(inside);
    const std::string folded = [&] {
      std::string lower = name;
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return lower;
    }();
    if (IsEvent(name)) {
      FkissChain* chain = EventChain(r, name, command, args);
      r->target = chain;
      r->dropping = chain == nullptr;
    } else if (Listed(EventsNotRun, std::size(EventsNotRun), name) ||
               (folded != name &&
                (IsEvent(folded) || Listed(EventsNotRun, std::size(EventsNotRun), folded)))) {
      // An event the page does not run, or one written in capitals, which
      // gnomekiss does not take: what follows it is not run either.
      Note(r, command, folded == name ? FKISS_NOTE_EVENT_NOT_RUN : FKISS_NOTE_UNKNOWN, true);
      r->target = nullptr;
      r->dropping = true;
    } else {
      Action(r, name, command, args);
    }
  }
}

}  // namespace

int FkissCelLine(const KissConfiguration& configuration, const std::string& name) {
  for (size_t i = 0; i < configuration.cels.size(); ++i)
    if (EqualIgnoringAsciiCase(configuration.cels[i].file, name)) return static_cast<int>(i);
  return -1;
}

void ReadFkiss(const KissConfiguration& configuration, Fkiss* fkiss) {
  *fkiss = Fkiss();
  Reading r{configuration, fkiss};
  for (size_t i = 0; i < configuration.cels.size(); ++i) {
    r.lines[Folded(configuration.cels[i].file)].push_back(static_cast<int>(i));
    r.objects.insert(configuration.cels[i].object);
  }
  for (const KissScriptLine& line : configuration.scripts) {
    r.line = line.line;
    if (line.text.find("EventHandler") != std::string::npos) {
      fkiss->handler = true;
      continue;
    }
    if (!fkiss->handler) {
      const std::string text = Trimmed(line.text.substr(0, line.text.find(';')));
      if (!text.empty()) Note(&r, text, FKISS_NOTE_BEFORE_HANDLER);
      continue;
    }
    ReadLine(&r, line.text);
  }
  // A timer for an alarm that no alarm() event has sets nothing.
  for (const Reading::AlarmUse& use : r.alarmUses)
    if (fkiss->alarms.count(use.alarm) == 0)
      fkiss->notes.push_back({use.line, use.command, FKISS_NOTE_NO_ALARM, false});
  // Each object tests the pair made last first, as gnomekiss lists them.
  for (auto& [object, checks] : fkiss->checks) {
    std::reverse(checks.pairs.begin(), checks.pairs.end());
    std::reverse(checks.impacts.begin(), checks.impacts.end());
  }
  std::stable_sort(fkiss->notes.begin(), fkiss->notes.end(),
                   [](const FkissNote& a, const FkissNote& b) { return a.line < b.line; });
}
