/*
 * Runs the program binary as a child process for command-line tests and gathers what it printed
 * and how it ended. launch_command builds the environment, drops capabilities in the child, writes
 * the input and closes standard input; finish_command waits for the end, reads both outputs and
 * deletes the process, so the caller owns the QProcess only between the two calls.
 */
#include "support/CommandRun.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTest>

QProcess* launch_command(const std::string& data_home, const QStringList& arguments,
                         const QByteArray& input) {
  auto* p = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", QString::fromStdString(data_home));
  // Runs in the child after fork and before exec; dropping from the bounding set removes these
  // capabilities for good.
  p->setChildProcessModifier([] {
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
  });
  env.insert("ZORVO_LOCK_WAIT_MS", "1500");
  env.remove("QT_QPA_PLATFORM");  // a command needs no display
  env.remove("DISPLAY");
  p->setProcessEnvironment(env);
  p->start(ZORVO_PROGRAM_PATH, arguments);
  EXPECT_TRUE(p->waitForStarted(10000));
  if (!input.isEmpty()) p->write(input);
  // Closing the write channel gives the program end of input even when none was written.
  p->closeWriteChannel();
  return p;
}

Ran finish_command(QProcess* process) {
  QElapsedTimer t;
  t.start();
  while (process->state() != QProcess::NotRunning && t.elapsed() < 20000) QTest::qWait(5);
  const QByteArray out = process->readAllStandardOutput();
  Ran ran{process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
          QString::fromLocal8Bit(out), QString::fromLocal8Bit(process->readAllStandardError()),
          out};
  delete process;
  return ran;
}

Ran run_command(const std::string& data_home, const QStringList& arguments,
                const QByteArray& input) {
  return finish_command(launch_command(data_home, arguments, input));
}
