#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

// What a command of the program printed and ended with.
struct Ran {
  int exit_code = -1;  // -1: it crashed, or did not end within 20 seconds
  QString out;
  QString err;
  QByteArray out_bytes;  // standard output as it came
};

// Runs the program on the command line, a child process, over the data folder below
// `data_home`, with no display; this process's event loop goes on meanwhile, so that a program
// running in the test answers it.
Ran run_command(const QStringList& arguments, const std::string& data_home);
