#include "app/SyncSession.h"

#include <QCoreApplication>
#include <QPointer>
#include <unordered_map>

#include "app/KeyRing.h"
#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "ui/Prompts.h"

namespace {

struct SyncSessionTexts {
  Q_DECLARE_TR_FUNCTIONS(SyncSession)
};

}  // namespace

SyncSession::SyncSession(WorkSession& session, const TaskCodec& codec)
    : m_session(session), m_worker(codec) {
  m_period.setSingleShot(true);
  m_period.setObjectName("tmSync");
  connect(&m_period, &QTimer::timeout, this, [this] {
    if (!start()) schedule();
  });
  connect(&m_worker, &SyncWorker::finished, this, &SyncSession::apply);
  connect(&m_worker, &SyncWorker::lists_found, this, &SyncSession::lists_found);
}

SyncSession::~SyncSession() {
  // A sync that has not ended by now brings nothing more: what it did not note, the next
  // sync finds again.
  m_worker.disconnect(this);
  m_worker.cancel();
  m_worker.wait(-1);
}

void SyncSession::start_up(QWidget* window) {
  load();
  const Settings& s = m_session.settings();
  if (!sync_set_up(s)) return;
  const QString url = QString::fromStdString(s.SyncUrl);
  const QString user = QString::fromStdString(s.SyncUser);
  // The key ring answers later; a session gone by then is not asked anything.
  QPointer<SyncSession> self(this);
  key_ring().read(key_ring_key(url, user),
                  [self, window, url, user](KeyRing::Outcome outcome, const QString& password) {
                    if (self) self->take_password(window, url, user, outcome, password);
                  });
}

void SyncSession::take_password(QWidget* window, const QString& url, const QString& user,
                                KeyRing::Outcome outcome, const QString& password) {
  if (outcome == KeyRing::Outcome::Done) {
    m_password = password;
  } else {
    // No key ring (or nothing in it): asked once, kept in memory for this run.
    const std::optional<QString> typed = prompts().ask_password(
        window, SyncSessionTexts::tr("Sync"),
        SyncSessionTexts::tr("The password of %1 at %2, for this run:").arg(user, url));
    if (!typed || typed->isEmpty()) {
      note(false, SyncSessionTexts::tr("No password for the sync server: not synced."));
      emit finished();
      return;
    }
    m_password = *typed;
    if (outcome == KeyRing::Outcome::NotFound)
      key_ring().write(key_ring_key(url, user), m_password, [](KeyRing::Outcome) {});
  }
  if (m_session.settings().SyncAtStart && start()) return;
  schedule();
}

void SyncSession::load() {
  m_file.set_folder(m_session.folder());
  m_file.load(m_state);
  m_loaded = true;
}

const Settings& SyncSession::settings() const {
  return m_session.settings();
}

void SyncSession::schedule() {
  const int32_t minutes = m_session.settings().SyncEveryMinutes;
  if (minutes > 0 && sync_set_up(m_session.settings()))
    m_period.start(minutes * 60 * 1000);
  else
    m_period.stop();
}

std::vector<LocalAction> SyncSession::local_actions() const {
  // The project goes by its task's identifier, which only the state knows: until projects
  // travel themselves, an action keeps the one it had on the server.
  std::unordered_map<int32_t, const std::string*> project_of;
  for (const SyncEntry& e : m_state.entries) project_of.emplace(e.action_id, &e.base.project_uid);
  std::vector<LocalAction> actions;
  actions.reserve(m_session.actions().count());
  for (const Action* a : m_session.actions().records()) {
    auto project = project_of.find(a->id);
    actions.push_back({a->id,
                       m_session.synced_fields(
                           *a, project == project_of.end() ? std::string_view() : *project->second),
                       a->modified});
  }
  return actions;
}

bool SyncSession::start(const std::optional<SyncAccount>& account, QString* why_not) {
  auto refuse = [why_not](const QString& why) {
    if (why_not) *why_not = why;
    return false;
  };
  if (m_worker.busy()) return refuse(SyncSessionTexts::tr("A sync is under way."));
  if (!m_loaded) load();  // a command of the command line, in a session of its own
  const Settings& s = m_session.settings();
  SyncAccount use = account.value_or(SyncAccount{QString::fromStdString(s.SyncUrl),
                                                 QString::fromStdString(s.SyncUser), m_password,
                                                 QString::fromStdString(s.SyncList)});
  if (use.url.isEmpty() || use.user.isEmpty())
    return refuse(SyncSessionTexts::tr("No sync server is set up (Tools, Sync)."));
  if (use.password.isEmpty())
    return refuse(SyncSessionTexts::tr("The password for the sync server is not known."));
  // The folder's origin names every task it makes: kept before the first one is sent, so that
  // one sent by a sync that never finished is known again as this folder's. The settings keep
  // it too: a folder whose sync file was lost finds its tasks on the server again as its own
  // instead of sending every action a second time.
  if (m_state.origin.empty()) {
    m_state.origin = s.SyncOrigin;
    m_state.ensure_origin();
    if (!m_file.save(m_state))
      return refuse(SyncSessionTexts::tr("The sync's file %1 cannot be saved: %2")
                        .arg(QString::fromStdString(m_file.default_path()),
                             QString::fromStdString(m_file.save_failure())));
  }
  if (s.SyncOrigin != m_state.origin) {
    Settings kept = s;
    kept.SyncOrigin = m_state.origin;
    m_session.change_settings(kept);
  }
  m_period.stop();
  SyncJob job{use.list, m_state, local_actions(), now()};
  m_worker.start({QUrl::fromUserInput(use.url), use.user, use.password}, std::move(job),
                 m_timeout_ms);
  emit started();
  return true;
}

bool SyncSession::find_lists(const SyncAccount& account) {
  const QString& password = account.password.isEmpty() ? m_password : account.password;
  return m_worker.find_lists({QUrl::fromUserInput(account.url), account.user, password},
                             m_timeout_ms);
}

bool SyncSession::wait(int ms) {
  return m_worker.wait(ms);
}

void SyncSession::sync_at_exit(int ms) {
  m_period.stop();
  if (!busy() && m_session.settings().SyncAtExit) start();
  if (wait(ms)) return;
  // Out of time: what was not done is done by the next sync, which finds it as it was left.
  m_worker.cancel();
  wait(ms / 4);
}

void SyncSession::note(bool ok, const QString& message) {
  m_state.last = {now(), ok, message.toStdString()};
}

void SyncSession::apply(const SyncOutcome& outcome) {
  m_last_requests = outcome.requests;
  if (outcome.result == SyncOutcome::Result::Failed) {
    note(false, outcome.message);
    m_file.save(m_state);  // only the report changed: the entries stand as they were
    schedule();
    emit finished();
    return;
  }
  SyncPlan plan = outcome.plan;
  for (SyncStep& step : plan.steps) {
    if (!step.done) continue;
    const Action* action = m_session.actions().find(step.action_id);
    switch (step.local) {
      case SyncStep::Local::Add:
        if (const Action* added = m_session.add_synced_action(step.fields))
          step.entry.action_id = added->id;
        break;
      case SyncStep::Local::Change:
        if (action) m_session.change_synced_action(*action, step.fields, step.local_before);
        break;
      case SyncStep::Local::Remove:
        // One the user changed while the sync ran stays, and goes back to the server next time.
        if (action && !m_session.remove_synced_action(*action, step.local_before))
          step.keeps_entry = false;
        break;
      case SyncStep::Local::None:
        break;
    }
  }
  SyncState next = outcome.state;
  next.entries = entries_after(std::move(plan));
  // The stores first: a state file ahead of the actions would take their old values for
  // changes made here and send them back.
  const std::vector<SaveFailure> failed = m_session.save_stores();
  m_state = std::move(next);
  const bool ok = outcome.result == SyncOutcome::Result::Done && failed.empty();
  note(ok, failed.empty() ? outcome.message
                          : SyncSessionTexts::tr("What the sync brought could not be saved: %1")
                                .arg(QString::fromStdString(describe(failed.front()))));
  if (failed.empty()) m_file.save(m_state);
  schedule();
  emit finished();
}
