#pragma once

#include <QJsonObject>
#include <QStringList>

class Verb;

// What the program's command line asks for: to start the program (no command), to run one
// command, or nothing more (--help, --version, or a command line that is wrong, which was said
// on standard error).
struct Invocation {
  enum class Kind { StartProgram, RunVerb, Done };
  Kind kind = Kind::StartProgram;
  const Verb* verb = nullptr;
  QJsonObject request;
  int exit_code = 0;
};

// Reads the command line. It runs before any application object exists, since what it asks
// decides which one is made (a command needs no display, unless it shows a window).
Invocation read_command_line(const QStringList& arguments);

// Runs a command where the data is: through the running copy of the program when there is one,
// else on its own on the data folder, under its lock. Prints what the command printed and says
// what went wrong on standard error; the exit code.
int run_verb(const Verb& verb, const QJsonObject& request);
