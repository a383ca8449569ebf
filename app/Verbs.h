#pragma once

#include <QString>
#include <vector>

class Verb;

// Every command of the command line, in the order --help lists them. A command is plugged in
// here, and only here.
const std::vector<const Verb*>& all_verbs();
// The command of that name; none when there is none.
const Verb* verb_named(const QString& name);
