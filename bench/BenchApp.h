#pragma once

#include <QApplication>

// The application object the widgets of a benchmark need, headless unless a platform is set;
// made once, before any benchmark runs, and kept to the end of the program.
inline void make_bench_app(const char* program_name) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(program_name), nullptr};
  static QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
}
