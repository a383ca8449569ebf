#pragma once

#include <QByteArray>
#include <QTcpServer>

// Stands between the sync and the server, on 127.0.0.1, to make the server fail as real ones
// do: every request is passed on whole, and its answer passed back, cut short, replaced by an
// error, or held back for ever. Each connection carries one request.
class FailingProxy : public QTcpServer {
 public:
  enum class Mode { Forward, ServerError, CutShort, Silent };

  explicit FailingProxy(int upstream_port);
  // From the `after`-th request on (counted from now), answers as `mode`; before it, forwards.
  void fail(Mode mode, int after = 0) {
    m_mode = mode;
    m_after = after;
    m_seen = 0;
  }
  QString url() const;
  int requests() const { return m_total; }

 private:
  void serve();

  int m_upstream;
  Mode m_mode = Mode::Forward;
  int m_after = 0;
  int m_seen = 0;
  int m_total = 0;
};
