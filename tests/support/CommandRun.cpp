#include "support/CommandRun.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

Ran run_command(const QStringList& arguments, const std::string& data_home) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", QString::fromStdString(data_home));
  env.insert("ZORVO_LOCK_WAIT_MS", "1500");
  env.remove("QT_QPA_PLATFORM");  // a command needs no display
  env.remove("DISPLAY");
  p.setProcessEnvironment(env);
  p.start(ZORVO_PROGRAM_PATH, arguments);
  EXPECT_TRUE(p.waitForStarted(10000));
  p.closeWriteChannel();
  QElapsedTimer t;
  t.start();
  QByteArray out;
  // Read as it comes: a large export fills the pipe long before the program ends.
  while (p.state() != QProcess::NotRunning && t.elapsed() < 20000) {
    QTest::qWait(2);
    out += p.readAllStandardOutput();
  }
  out += p.readAllStandardOutput();
  return {p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit ? p.exitCode()
                                                                                      : -1,
          QString::fromLocal8Bit(out), QString::fromLocal8Bit(p.readAllStandardError()), out};
}
