#pragma once

#include <QString>
#include <functional>

// The system's key ring, where the sync password is kept between runs (QtKeychain: the Secret
// Service or KWallet on Linux, the credential store on Windows). Never the settings file.
class KeyRing {
 public:
  enum class Outcome { Done, NotFound, Unavailable, Failed };
  using ReadDone = std::function<void(Outcome outcome, const QString& password)>;
  using WriteDone = std::function<void(Outcome outcome)>;

  virtual ~KeyRing() = default;
  // `done` is called once, later, on this thread.
  virtual void read(const QString& key, ReadDone done) = 0;
  virtual void write(const QString& key, const QString& password, WriteDone done) = 0;
};

// The key ring in force: the system's, or a test's.
KeyRing& key_ring();
void set_key_ring(KeyRing* ring);
// The key the password of `user` at `url` is kept under.
QString key_ring_key(const QString& url, const QString& user);
