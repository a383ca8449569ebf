/*
 * Sends WebDAV-style requests to the account's server and waits for the answers by running a local
 * event loop, so each call blocks while Qt's network stack works. Every request carries Basic
 * credentials from the account, plus optional Depth, If-Match and If-None-Match headers. send_all
 * keeps up to at_once requests in flight and starts the next as each one finishes. It follows
 * redirects itself, up to a limit, and returns the answers in the order of the requests. cancel
 * aborts what runs and stops new launches.
 */
#include "sync/DavClient.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkRequest>
#include <utility>

namespace {

// Redirects followed for one request before it counts as failed.
constexpr int kMostRedirects = 5;

bool is_redirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

DavClient::DavClient(DavAccount account, int timeout_ms, QObject* parent)
    : QObject(parent), m_account(std::move(account)), m_timeout_ms(timeout_ms) {
  // Qt does not follow redirects here; send_all follows them itself through start, so each hop
  // gets the same headers and the number of hops can be capped.
  m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  // The password goes with every request; a 401 is an answer, not a question to the user.
  connect(&m_network, &QNetworkAccessManager::authenticationRequired, this,
          [](QNetworkReply*, QAuthenticator*) {});
}

QUrl DavClient::resolve(const QString& href) const {
  return m_account.url.resolved(QUrl(href));
}

void DavClient::cancel() {
  m_cancelled = true;
  // start makes every reply a child of this client, so this reaches each one in flight. An aborted
  // reply still finishes, which lets the wait in send_all end.
  for (QNetworkReply* r : findChildren<QNetworkReply*>()) r->abort();
}

QNetworkReply* DavClient::start(const DavRequest& request, const QUrl& url) {
  QNetworkRequest r(url);
  r.setTransferTimeout(m_timeout_ms);
  const QByteArray credentials = (m_account.user + ':' + m_account.password).toUtf8();
  r.setRawHeader("Authorization", "Basic " + credentials.toBase64());
  if (!request.content_type.isEmpty())
    r.setHeader(QNetworkRequest::ContentTypeHeader, request.content_type);
  // A negative depth leaves the header out; 0 is still sent as "Depth: 0".
  if (request.depth >= 0) r.setRawHeader("Depth", QByteArray::number(request.depth));
  if (!request.if_match.isEmpty()) r.setRawHeader("If-Match", request.if_match);
  if (request.if_none_match) r.setRawHeader("If-None-Match", "*");
  ++m_sent;
  QNetworkReply* reply = m_network.sendCustomRequest(r, request.method, request.body);
  reply->setParent(this);
  return reply;
}

DavAnswer DavClient::send(const DavRequest& request) {
  // send_all sizes its result to the requests, so front() always has the one answer.
  return send_all({request}, 1).front();
}

std::vector<DavAnswer> DavClient::send_all(const std::vector<DavRequest>& requests, int at_once) {
  std::vector<DavAnswer> answers(requests.size());
  std::vector<int> redirects(requests.size(), 0);
  std::size_t next = 0;
  int running = 0;
  QEventLoop wait;
  // launch is a std::function so that the finished handler can call it again, for a redirect or
  // for the next request. The locals it captures by reference stay alive because wait.exec blocks
  // until running is 0.
  std::function<void(std::size_t, const QUrl&)> launch = [&](std::size_t i, const QUrl& url) {
    QNetworkReply* reply = start(requests[i], url);
    ++running;
    connect(reply, &QNetworkReply::finished, &wait, [&, i, reply] {
      --running;
      reply->deleteLater();
      DavAnswer& a = answers[i];
      a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      const QUrl target = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
      // The counter rises only when both the status and the Location header qualify. Redirects one
      // to five are followed on the same slot i; a sixth ends the request with the 3xx status as
      // its answer.
      if (is_redirect(a.status) && reply->hasRawHeader("Location") &&
          ++redirects[i] <= kMostRedirects && !m_cancelled) {
        launch(i, target);
        return;
      }
      if (reply->isOpen()) a.body = reply->readAll();
      a.etag = reply->rawHeader("ETag");
      a.error = reply->error();
      a.error_text = reply->errorString();
      // An answer cut short or stopped is no answer, whatever its status line said; so is a body
      // shorter than its headers said (a server that closed the connection part-way).
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      // Example: a Content-Length of 1000 with only 600 bytes read and no error becomes
      // RemoteHostClosedError.
      if (a.error == QNetworkReply::NoError && length.isValid() &&
          a.body.size() < length.toLongLong()) {
        a.error = QNetworkReply::RemoteHostClosedError;
        a.error_text = tr("the answer was cut short");
      }
      // Error codes below ContentAccessDenied are connection and proxy failures, so no HTTP status
      // really arrived; HTTP-level errors keep theirs.
      if (a.error != QNetworkReply::NoError && a.error < QNetworkReply::ContentAccessDenied)
        a.status = 0;
      // Refilling from inside the handler keeps at most at_once in flight. A followed redirect has
      // already returned above, because its slot stays taken.
      while (running < at_once && next < requests.size() && !m_cancelled) {
        launch(next, requests[next].url);
        ++next;
      }
      // running reaches 0 only when nothing is in flight and nothing more will launch.
      if (running == 0) wait.quit();
    });
  };
  while (running < at_once && next < requests.size() && !m_cancelled) {
    launch(next, requests[next].url);
    ++next;
  }
  if (running > 0) wait.exec();
  // Requests from next onward were never started because a cancel stopped the launches; they come
  // back marked cancelled.
  for (std::size_t i = next; i < requests.size(); ++i) {
    answers[i].error = QNetworkReply::OperationCanceledError;
    answers[i].error_text = tr("Cancelled");
  }
  return answers;
}
