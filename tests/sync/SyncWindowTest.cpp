// The sync as the user meets it in the program's window: the password asked at start where
// there is no key ring, the Home page's line, and the Sync page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "TestServer.h"
#include "app/KeyRing.h"
#include "app/SyncSession.h"
#include "app/WorkSession.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

// A key ring that answers as told, later, as the system's does.
class FakeKeyRing : public KeyRing {
 public:
  explicit FakeKeyRing(Outcome reading) : m_reading(reading) { set_key_ring(this); }
  ~FakeKeyRing() override { set_key_ring(nullptr); }
  void read(const QString&, ReadDone done) override {
    QTimer::singleShot(0, [this, done] { done(m_reading, m_stored); });
  }
  void write(const QString&, const QString& password, WriteDone done) override {
    m_stored = password;
    ++m_writes;
    QTimer::singleShot(0, [done] { done(Outcome::Done); });
  }
  int writes() const { return m_writes; }

 private:
  Outcome m_reading;
  QString m_stored;
  int m_writes = 0;
};

class SyncWindowTest : public ExitingProgramFixture {
 protected:
  // The program's settings file, set up to sync with a fresh list of the test server.
  void set_up_sync(const char* list) {
    const QString path = QUrl(test_server().make_task_list(list)).path();
    write_file(data_file("morvane.ini"),
               "[Zorvo-Wizard]\nSyncUrl=" + test_server().url().toStdString() + "\nSyncUser=" +
                   RadicaleServer::kUser + "\nSyncList=" + path.toStdString() + "\nSyncAtExit=0\n");
  }
  // Waits for the sync under way (or about to start) to end.
  void wait_for_sync(double after) {
    const QDeadlineTimer deadline(30000);
    while ((session().sync().busy() || session().sync().last().when <= after) &&
           !deadline.hasExpired())
      QTest::qWait(10);
  }
  QString label(int32_t page_id, const char* name) {
    return control<QLabel>(page(page_id), name)->text();
  }
};

TEST_F(SyncWindowTest, WithoutAKeyRingThePasswordIsAskedAtStartAndKeptForTheRunOnly) {
  set_up_sync("askedatstart");
  FakeKeyRing ring(KeyRing::Outcome::Unavailable);
  prompts.answer_password(QString(RadicaleServer::kPassword));
  start();
  wait_for_sync(0);
  EXPECT_EQ(prompts.passwords_asked(), 1);
  EXPECT_TRUE(session().sync().last().ok) << session().sync().last().message;
  EXPECT_EQ(ring.writes(), 0);
  main().show_page(kPageHome, false);
  EXPECT_TRUE(label(kPageHome, "lblLastSync").endsWith("Up to date."))
      << label(kPageHome, "lblLastSync").toStdString();
  exit_program();
  EXPECT_EQ(read_file(data_file("morvane.ini")).find(RadicaleServer::kPassword), std::string::npos);
}

// On the Sync page: the lists found on the server offered, and Sync Now sending what is new.
TEST_F(SyncWindowTest, TheSyncPageFindsTheListsAndSyncsNow) {
  set_up_sync("syncpage");
  FakeKeyRing ring(KeyRing::Outcome::Done);
  start();
  QTest::qWait(20);
  main().show_page(kPageSync, false);
  TfmPage* p = page(kPageSync);
  type(kPageSync, "edtPassword", RadicaleServer::kPassword);
  click(kPageSync, "btnFindLists");
  auto* lists = control<QComboBox>(p, "cbList");
  const QDeadlineTimer deadline(30000);
  while (lists->findText("syncpage") < 0 && !deadline.hasExpired()) QTest::qWait(10);
  ASSERT_GE(lists->findText("syncpage"), 0) << label(kPageSync, "lblSyncState").toStdString();
  lists->setCurrentIndex(lists->findText("syncpage"));
  EXPECT_EQ(ring.writes(), 1);  // the password typed goes into the key ring

  std::unique_ptr<Action> a = g().actions.create();
  a->name = "Call the plumber";
  g().actions.add_copy(a.get());
  const double before = session().sync().last().when;
  click(kPageSync, "btnSyncNow");
  wait_for_sync(before - 1);
  EXPECT_EQ(label(kPageSync, "lblSyncState").toStdString().find("1 sent to the server") !=
                std::string::npos,
            true)
      << label(kPageSync, "lblSyncState").toStdString();
}

}  // namespace
