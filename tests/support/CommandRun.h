#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

// What a command of the command line printed and ended with.
struct Ran {
  int exit_code = -1;
  QString out;
  QString err;
  QByteArray out_bytes;  // standard output as it came (an export, byte for byte)
};

// Starts the program on the command line as a child process, with `data_home` as its
// XDG_DATA_HOME, no display, and `input` on its standard input. Even the superuser meets the
// folders' permissions: what lets it write anywhere goes, for good, before the program starts.
QProcess* launch_command(const std::string& data_home, const QStringList& arguments,
                         const QByteArray& input = {});
// Waits for it to end, while this process's event loop goes on, so that a program running in the
// test answers it; what it printed and its exit code (-1 when it crashed).
Ran finish_command(QProcess* process);
Ran run_command(const std::string& data_home, const QStringList& arguments,
                const QByteArray& input = {});
