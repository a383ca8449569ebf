#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <atomic>
#include <vector>

// Where the sync server is and who the user is there.
struct DavAccount {
  QUrl url;
  QString user;
  QString password;
};

// One HTTP request of the sync, with the preconditions that keep a write from overwriting what
// someone else changed meanwhile.
struct DavRequest {
  QByteArray method;
  QUrl url;
  QByteArray body;
  QByteArray content_type;
  int depth = -1;              // -1: no Depth header
  QByteArray if_match;         // the version the resource must still be
  bool if_none_match = false;  // the resource must not be there yet
};

// What came back. `status` 0: no answer at all (`error` says why).
struct DavAnswer {
  int status = 0;
  QByteArray body;
  QByteArray etag;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QString error_text;
  bool ok() const { return status / 100 == 2; }
};

// Speaks HTTP with the sync server, off the window's thread: each call waits for its answers
// in an event loop of its own, so the sync reads as the steps it takes. It sends the user's
// name and password with every request (no extra round trip to be asked for them), follows
// redirects itself with the same method (PROPFIND and REPORT included), gives up on a server
// that sends nothing for `timeout_ms`, and stops at once when cancelled. It counts the
// requests it sent.
class DavClient : public QObject {
  Q_OBJECT

 public:
  DavClient(DavAccount account, int timeout_ms, QObject* parent = nullptr);

  DavAnswer send(const DavRequest& request);
  // Sends all of them, at most `at_once` at a time; the answers in the same order.
  std::vector<DavAnswer> send_all(const std::vector<DavRequest>& requests, int at_once);

  int requests_sent() const { return m_sent; }
  bool cancelled() const { return m_cancelled.load(); }
  const DavAccount& account() const { return m_account; }
  // A request's address from an href of the server's answers (a path, or a whole address).
  QUrl resolve(const QString& href) const;

 public slots:
  // Aborts what is under way and refuses what comes; called on the client's thread (queued
  // from another one).
  void cancel();

 private:
  QNetworkReply* start(const DavRequest& request, const QUrl& url);

  DavAccount m_account;
  int m_timeout_ms;
  QNetworkAccessManager m_network;
  std::atomic<bool> m_cancelled{false};
  int m_sent = 0;
};
