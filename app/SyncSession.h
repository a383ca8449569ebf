#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/KeyRing.h"
#include "app/Settings.h"
#include "sync/SyncRun.h"
#include "sync/SyncState.h"
#include "sync/SyncWorker.h"

class WorkSession;

// An account to sync with for once (the command line's), instead of the saved settings.
struct SyncAccount {
  QString url;
  QString user;
  QString password;
  QString list;
};

// The work session's sync with a task server: what the program knows of the server (its state
// file), the password in memory, the sync run on its worker thread, and its outcome put into
// the stores on the window's thread, through the session, so that every page shows it at once
// through the same change notices as an edit. It syncs at start, every few minutes (a
// single-shot timer, armed again after each sync) and, for a few seconds at most, at the exit.
class SyncSession : public QObject {
  Q_OBJECT

 public:
  // `codec` lives as long as the session.
  SyncSession(WorkSession& session, const TaskCodec& codec);
  ~SyncSession() override;

  // Start-up, after the stores: reads the state file and, when a server is set up, the
  // password from the key ring (where there is none, the user is asked, and the password is
  // kept for this run only); then syncs when the settings ask for it, and counts the period.
  void start_up(QWidget* window);

  // Reads the state file of the data folder (once the stores are loaded).
  void load();
  bool loaded() const { return m_loaded; }
  const SyncState& state() const { return m_state; }
  const Settings& settings() const;
  const SyncReport& last() const { return m_state.last; }
  bool busy() const { return m_worker.busy(); }

  // The password of the saved account, for this run only (the key ring keeps it across runs).
  void set_password(const QString& password) { m_password = password; }
  bool has_password() const { return !m_password.isEmpty(); }

  // Starts a sync with the saved settings, or with `account` for once. False, with the reason
  // in words, when it cannot start (one is under way, nothing is set up, no password).
  bool start(const std::optional<SyncAccount>& account = {}, QString* why_not = nullptr);
  // Finds the task lists of an account (without a password: with the session's), off the
  // window's thread (lists_found follows); false when that cannot start.
  bool find_lists(const SyncAccount& account);
  // The exit's sync: one when the settings ask for it (or the one under way), waited for at
  // most `ms`; then whatever is not done is left for the next sync.
  void sync_at_exit(int ms);
  // Waits at most `ms` for the sync under way; whether it ended (its outcome applied).
  bool wait(int ms);
  // The settings changed: the period is counted afresh.
  void schedule();
  // How long a request may go without an answer (tests make it short).
  void set_timeout_ms(int ms) { m_timeout_ms = ms; }
  // The requests the last sync sent.
  int last_requests() const { return m_last_requests; }

 signals:
  void started();
  // A sync ended and what it brought is in the stores; last() says how it went.
  void finished();
  void lists_found(const std::vector<TaskList>& lists, const QString& problem);

 private:
  // The key ring's answer at start-up: the password, or the user is asked for it.
  void take_password(QWidget* window, const QString& url, const QString& user,
                     KeyRing::Outcome outcome, const QString& password);
  void apply(const SyncOutcome& outcome);
  std::vector<LocalAction> local_actions() const;
  void note(bool ok, const QString& message);

  WorkSession& m_session;
  SyncWorker m_worker;
  SyncStateFile m_file;
  SyncState m_state;
  QString m_password;
  QTimer m_period;
  int m_timeout_ms = 30000;
  int m_last_requests = 0;
  bool m_loaded = false;
};
