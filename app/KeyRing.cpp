/*
 * Backs the KeyRing interface with QtKeychain jobs under one service name, and keeps a replaceable
 * pointer to the key ring in force, which starts as the system one.
 */
#include "app/KeyRing.h"

#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Vantrel Wizard sync");

// Folds QtKeychain's errors into four outcomes: a missing backend or an unimplemented operation
// counts as Unavailable, and any other error as Failed.
KeyRing::Outcome outcome_of(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError:
      return KeyRing::Outcome::Done;
    case QKeychain::EntryNotFound:
      return KeyRing::Outcome::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
      return KeyRing::Outcome::Unavailable;
    default:
      return KeyRing::Outcome::Failed;
  }
}

class SystemKeyRing : public KeyRing {
 public:
  void read(const QString& key, ReadDone done) override {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    // With auto-delete the job frees itself after it emits finished, so nothing here keeps the
    // pointer.
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
      done(outcome_of(j->error()), static_cast<QKeychain::ReadPasswordJob*>(j)->textData());
    });
    job->start();
  }
  void write(const QString& key, const QString& password, WriteDone done) override {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished,
                     [done = std::move(done)](QKeychain::Job* j) { done(outcome_of(j->error())); });
    job->start();
  }
};

SystemKeyRing g_system;
KeyRing* g_ring = &g_system;

}  // namespace

KeyRing& key_ring() {
  return *g_ring;
}

void set_key_ring(KeyRing* ring) {
  // Passing null puts the system key ring back in force.
  g_ring = ring ? ring : &g_system;
}

QString key_ring_key(const QString& url, const QString& user) {
  // The user name comes first, joined to the URL by '@'.
  return user + '@' + url;
}
