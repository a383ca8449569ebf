/*
 * Runs one sync of a task list against a CalDAV server, one step after another through the
 * blocking DavClient. Sync::run finds the collection and asks what changed there, either through a
 * sync-collection REPORT or, on a server without tokens, by comparing every member's tag. It reads
 * the changed tasks whole in batches, plans with plan_sync, sends the plan's server writes several
 * at a time, and then settles the token and the user's message. A failure before any write returns
 * the job's state untouched; a failed write leaves its step undone so that the next sync does it
 * again.
 */
#include "sync/SyncRun.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "sync/DavXml.h"

namespace {

struct SyncTexts {
  // Gives tr() the SyncRun context for every text in this file.
  Q_DECLARE_TR_FUNCTIONS(SyncRun)
};

// Tasks read whole in one request, and writes under way at once: enough to keep the line
// busy, few enough for any server.
constexpr int kTasksPerRead = 100;
constexpr int kWritesAtOnce = 8;
const QByteArray kXml = "application/xml; charset=utf-8";
const QByteArray kCalendar = "text/calendar; charset=utf-8";

// A resource's address as the state keeps it: its path, as the server encodes it.
QString path_of(DavClient& client, const QString& href) {
  // Only the path is kept, so a whole address and a bare path become keys of the same form.
  return client.resolve(href).path(QUrl::FullyEncoded);
}

DavAnswer propfind(DavClient& client, const QUrl& url, int depth, const QByteArray& body) {
  // Fields in order: method, address, body, content type, depth, no If-Match, no If-None-Match.
  return client.send({"PROPFIND", url, body, kXml, depth, {}, false});
}

bool holds_tasks(const dav::Resource& r) {
  // A calendar that names no components counts as one that holds tasks.
  return r.is_calendar && (r.components.isEmpty() || r.components.contains("VTODO"));
}

TaskList list_of(DavClient& client, const dav::Resource& r) {
  const QUrl url = client.resolve(r.href);
  // A list without a display name is shown by its path.
  return {url.toString(), r.display_name.isEmpty() ? url.path() : r.display_name};
}

// The answer as a multi-status document; false (with `problem`) for anything else.
bool multistatus_of(const DavAnswer& a, dav::Multistatus& ms, QString& problem) {
  // A 207 whose body cannot be read gets its own message; every other status goes to
  // describe_failure.
  if (a.status == 207 && dav::read_multistatus(a.body, ms)) return true;
  problem = a.status == 207
                ? SyncTexts::tr("The server's answer was cut short or could not be read.")
                : describe_failure(a);
  return false;
}

class Sync {
 public:
  Sync(DavClient& client, const TaskCodec& codec, SyncJob& job)
      : m_client(client), m_codec(codec), m_job(job) {}

  SyncOutcome run() {
    // m_out gets a copy, so m_job.state stays the state from before the sync, for failed() to
    // return.
    m_out.state = m_job.state;
    m_out.state.ensure_origin();
    // The order matters: read_changes relies on the m_known that find_collection fills, and
    // read_tasks reads the m_to_read that read_changes fills.
    if (!find_collection() || !read_changes() || !read_tasks()) return failed();
    m_out.plan = plan_sync(m_out.state, m_job.actions, m_changes,
                           m_collection.path(QUrl::FullyEncoded).toStdString(), m_job.now);
    write();
    return finish();
  }

 private:
  SyncOutcome failed() {
    m_out.result = SyncOutcome::Result::Failed;
    m_out.message = m_problem;
    m_out.state = m_job.state;  // nothing was written: nothing to note
    m_out.plan = {};
    m_out.requests = m_client.requests_sent();
    return std::move(m_out);
  }

  bool find_collection() {
    const QString& list = m_job.list;
    // An address or path is used without discovery. A name, or no list with no collection yet in
    // the state, goes through discovery. No list with a known collection reuses that collection.
    if (list.startsWith("http:") || list.startsWith("https:") || list.startsWith('/')) {
      m_collection = m_client.resolve(list);
    } else if (!list.isEmpty() || m_out.state.collection.empty()) {
      const std::vector<TaskList> lists = find_task_lists(m_client, m_problem);
      if (lists.empty()) return false;
      auto chosen = std::find_if(lists.begin(), lists.end(), [&](const TaskList& l) {
        return list.isEmpty() || l.name.compare(list, Qt::CaseInsensitive) == 0;
      });
      // Without a name, discovery must find exactly one list; with lists named Home and Work it
      // fails with "several task lists (Home, Work)".
      if (chosen == lists.end() || (list.isEmpty() && lists.size() > 1)) {
        QStringList names;
        for (const TaskList& l : lists) names << l.name;
        m_problem = list.isEmpty()
                        ? SyncTexts::tr("The account has several task lists (%1): choose one.")
                              .arg(names.join(", "))
                        : SyncTexts::tr("The account has no task list named %1; it has: %2.")
                              .arg(list, names.join(", "));
        return false;
      }
      m_collection = QUrl(chosen->url);
    } else {
      m_collection = QUrl(QString::fromStdString(m_out.state.collection));
    }
    // The trailing slash keeps the address in one form, so the same list compares equal to the
    // state's collection.
    if (!m_collection.path().endsWith('/')) m_collection.setPath(m_collection.path() + '/');
    const std::string url = m_collection.toString().toStdString();
    // A collection other than the state's calls start_over before the entries are read into
    // m_known.
    if (url != m_out.state.collection) m_out.state.start_over(url);
    for (const SyncEntry& e : m_out.state.entries)
      m_known.insert(QString::fromStdString(e.href), QString::fromStdString(e.etag));
    return true;
  }

  DavAnswer report_changes(const QString& token) {
    return m_client.send({"REPORT", m_collection, dav::sync_collection(token), kXml, 1, {}, false});
  }

  // The tasks that changed since the state's token; every task, and which known ones are gone,
  // when there is none or the server no longer knows it.
  bool read_changes() {
    const QString token = QString::fromStdString(m_out.state.sync_token);
    DavAnswer a = report_changes(token);
    bool full = token.isEmpty();
    // With a token, a 400, 403 or 409 is taken as the token being refused: the report is sent once
    // more without one, and that answer is handled below.
    if (!token.isEmpty() && (a.status == 403 || a.status == 409 || a.status == 400)) {
      a = report_changes({});  // the token ran out: read the list whole
      full = true;
    }
    dav::Multistatus ms;
    if (a.status == 207) {
      if (!multistatus_of(a, ms, m_problem)) return false;
      // The new token waits in m_token; finish decides whether the state takes it.
      m_token = ms.sync_token;
    } else if (a.status == 501 || a.status == 405 || a.status == 403 || a.status == 400) {
      // A server without sync tokens: every task's tag, compared with the known ones.
      if (!multistatus_of(propfind(m_client, m_collection, 1, dav::propfind_etags()), ms,
                          m_problem))
        return false;
      full = true;
    } else {
      m_problem = describe_failure(a);
      return false;
    }
    const QString self = m_collection.path(QUrl::FullyEncoded);
    QSet<QString> listed;
    for (const dav::Resource& r : ms.resources) {
      const QString href = path_of(m_client, r.href);
      // The collection itself and any sub-collections are left out.
      if (href == self || href.endsWith('/')) continue;
      // Only hrefs the state knows count as removed, so a task created and deleted between two
      // syncs is ignored.
      if (r.status == 404) {
        if (m_known.contains(href)) m_changes.removed.push_back(href.toStdString());
        continue;
      }
      listed.insert(href);
      // A known href is read again only when its tag changed; an href the state does not know
      // compares a default value with the tag instead.
      if (m_known.value(href, QStringLiteral("\x01")) != r.etag) m_to_read << href;
    }
    // A full listing names every member, so a known href missing from it was deleted; a
    // token-based answer names only changes, so this step is skipped there.
    if (full)
      for (auto k = m_known.cbegin(); k != m_known.cend(); ++k)
        if (!listed.contains(k.key())) m_changes.removed.push_back(k.key().toStdString());
    return true;
  }

  bool read_tasks() {
    // 250 hrefs go out in three requests of 100, 100 and 50; any batch that fails fails the whole
    // sync.
    for (qsizetype at = 0; at < m_to_read.size(); at += kTasksPerRead) {
      const QStringList batch = m_to_read.mid(at, kTasksPerRead);
      dav::Multistatus ms;
      if (!multistatus_of(
              m_client.send(
                  {"REPORT", m_collection, dav::calendar_multiget(batch), kXml, 1, {}, false}),
              ms, m_problem))
        return false;
      for (const dav::Resource& r : ms.resources) {
        const QString href = path_of(m_client, r.href);
        // A task gone between the listing and the read counts as removed if the state knows it; an
        // unknown one fails the 2xx test below and is dropped.
        if (r.status == 404 && m_known.contains(href)) {
          m_changes.removed.push_back(href.toStdString());
          continue;
        }
        RemoteTask task;
        task.href = href.toStdString();
        task.etag = r.etag.toStdString();
        task.text = r.calendar_data.toStdString();
        // Texts the codec rejects are left out, so the plan sees no change for them.
        if (r.status / 100 == 2 && m_codec.read(task.text, task))
          m_changes.changed.push_back(std::move(task));
      }
    }
    return true;
  }

  void write() {
    std::vector<DavRequest> requests;
    std::vector<SyncStep*> writing;
    for (SyncStep& s : m_out.plan.steps) {
      if (s.server == SyncStep::Server::None) {
        // A step with nothing for the server is done at once; its local part needs no request.
        s.done = true;
        continue;
      }
      DavRequest r{{},   m_client.resolve(QString::fromStdString(s.entry.href)), {}, {}, -1, {},
                   false};
      if (s.server == SyncStep::Server::Delete) {
        r.method = "DELETE";
      } else {
        r.method = "PUT";
        // The text is rebuilt from the server's previous text, and the entry keeps exactly what
        // the server receives.
        s.entry.server_text = m_codec.write(s.fields, s.entry.uid, s.modified, s.entry.server_text);
        r.body = QByteArray::fromStdString(s.entry.server_text);
        r.content_type = kCalendar;
      }
      // Create sends If-None-Match, so an existing task is not overwritten; Update and Delete send
      // the tag the plan expects.
      r.if_none_match = s.server == SyncStep::Server::Create;
      if (!r.if_none_match) r.if_match = QByteArray::fromStdString(s.if_match);
      requests.push_back(std::move(r));
      writing.push_back(&s);
    }
    // The answers match the requests index for index, so answers[i] belongs to the step at
    // writing[i]; the pointers stay valid because steps is not resized in this function.
    const std::vector<DavAnswer> answers = m_client.send_all(requests, kWritesAtOnce);
    for (std::size_t i = 0; i < answers.size(); ++i) {
      SyncStep& s = *writing[i];
      const DavAnswer& a = answers[i];
      // A 404 on DELETE means the task is gone already, which is what the step was for.
      s.done = a.ok() || (s.server == SyncStep::Server::Delete && a.status == 404);
      if (s.done) {
        // The tag comes from the write's answer; an answer without one leaves the tag empty.
        s.entry.etag = a.etag.toStdString();
        continue;
      }
      ++m_not_written;
      // A 412 on Create means some task is already at that address; clearing the token makes the
      // next sync read the list whole, where plan_sync matches that task to the action by UID.
      if (a.status == 412 && s.server == SyncStep::Server::Create) {
        // There already: sent by a sync cut short (or sent again by the network after an
        // answer was lost). Reading the list whole finds it as this action's.
        ++m_there_already;
        m_read_whole_next = true;
      } else if (a.status == 412) {
        ++m_changed_meanwhile;
      } else if (m_problem.isEmpty()) {
        m_problem = describe_failure(a);
      }
    }
  }

  SyncOutcome finish() {
    m_out.requests = m_client.requests_sent();
    // Changes read but not carried out (a write was refused) must be read again: the token
    // moves on only when every step was done.
    if (m_read_whole_next)
      m_out.state.sync_token.clear();
    else if (m_not_written == 0)
      m_out.state.sync_token = m_token.toStdString();
    // With 10 server steps and 2 refused, 8 count as sent.
    const int sent = m_out.plan.to_server() - m_not_written;
    const int here = m_out.plan.to_here();
    if (m_not_written == 0) {
      m_out.result = SyncOutcome::Result::Done;
      m_out.message =
          sent == 0 && here == 0
              ? SyncTexts::tr("Up to date.")
              : SyncTexts::tr("%1 sent to the server, %2 changed here.").arg(sent).arg(here);
    } else {
      m_out.result = SyncOutcome::Result::Partly;
      // The message goes by priority: a described failure first, then tasks changed meanwhile,
      // then tasks that were there already.
      if (!m_problem.isEmpty())
        m_out.message = SyncTexts::tr(
                            "%1 of %2 changes could not be sent: %3 The next sync "
                            "tries again.")
                            .arg(m_not_written)
                            .arg(m_out.plan.to_server())
                            .arg(m_problem);
      else if (m_changed_meanwhile > 0)
        m_out.message = SyncTexts::tr(
                            "%1 tasks changed on the server meanwhile; the next sync "
                            "takes them in.")
                            .arg(m_changed_meanwhile);
      else
        m_out.message = SyncTexts::tr(
                            "%1 tasks were on the server already; the next sync "
                            "matches them with their actions.")
                            .arg(m_there_already);
    }
    return std::move(m_out);
  }

  DavClient& m_client;
  const TaskCodec& m_codec;
  SyncJob& m_job;
  SyncOutcome m_out;
  QString m_problem;
  QUrl m_collection;
  QHash<QString, QString> m_known;  // href -> the tag the state knows
  QString m_token;
  QStringList m_to_read;
  RemoteChanges m_changes;
  int m_not_written = 0;
  int m_changed_meanwhile = 0;
  int m_there_already = 0;
  bool m_read_whole_next = false;
};

}  // namespace

QString describe_failure(const DavAnswer& a) {
  if (a.status == 0) {
    // Status 0 means there was no HTTP answer; an aborted reply and a timeout get the same text.
    switch (a.error) {
      case QNetworkReply::OperationCanceledError:
      case QNetworkReply::TimeoutError:
        return SyncTexts::tr("The server did not answer in time.");
      case QNetworkReply::ConnectionRefusedError:
      case QNetworkReply::HostNotFoundError:
        return SyncTexts::tr("The server cannot be reached (%1).").arg(a.error_text);
      case QNetworkReply::RemoteHostClosedError:
        return SyncTexts::tr("The server's answer was cut short or could not be read.");
      default:
        return SyncTexts::tr("The server cannot be reached (%1).").arg(a.error_text);
    }
  }
  if (a.status == 401) return SyncTexts::tr("The server did not accept the user name or password.");
  if (a.status == 403)
    return SyncTexts::tr("The server does not allow this user to use the task list.");
  if (a.status == 404) return SyncTexts::tr("The task list is not on the server (any more).");
  if (a.status / 100 == 5)
    return SyncTexts::tr("The server has a problem of its own (%1); try again later.")
        .arg(a.status);
  return SyncTexts::tr("The server answered with an unexpected status (%1).").arg(a.status);
}

std::vector<TaskList> find_task_lists(DavClient& client, QString& problem) {
  std::vector<TaskList> lists;
  dav::Multistatus ms;
  const QUrl base = client.account().url;
  // Depth 0 asks about the account's address alone.
  DavAnswer a = propfind(client, base, 0, dav::propfind_principal());
  // The address counts as usable when it names a principal or is itself a task list; otherwise the
  // well-known path is tried, resolved against the base so that its scheme and host stay.
  if (a.status != 207 || !dav::read_multistatus(a.body, ms) || ms.resources.empty() ||
      (ms.resources[0].principal.isEmpty() && !holds_tasks(ms.resources[0]))) {
    // Not a DAV address of the account itself: the server's well-known one leads to it.
    ms = {};
    a = propfind(client, base.resolved(QUrl("/.well-known/caldav")), 0, dav::propfind_principal());
    if (!multistatus_of(a, ms, problem) || ms.resources.empty()) return lists;
  }
  const dav::Resource& first = ms.resources[0];
  if (holds_tasks(first)) {  // the address of a task list itself
    lists.push_back(list_of(client, first));
    return lists;
  }
  if (first.principal.isEmpty()) {
    problem = SyncTexts::tr("The server does not say which calendars are this user's.");
    return lists;
  }
  dav::Multistatus home;
  // Only the first principal href and, below, the first home href are followed.
  if (!multistatus_of(propfind(client, client.resolve(first.principal[0]), 0, dav::propfind_home()),
                      home, problem))
    return lists;
  if (home.resources.empty() || home.resources[0].calendar_home.isEmpty()) {
    problem = SyncTexts::tr("The server does not say where this user's calendars are.");
    return lists;
  }
  dav::Multistatus calendars;
  // Depth 1 answers for the home and its members; every one that holds tasks is kept.
  if (!multistatus_of(propfind(client, client.resolve(home.resources[0].calendar_home[0]), 1,
                               dav::propfind_collections()),
                      calendars, problem))
    return lists;
  for (const dav::Resource& r : calendars.resources)
    if (holds_tasks(r)) lists.push_back(list_of(client, r));
  if (lists.empty()) problem = SyncTexts::tr("The account has no calendar that holds tasks.");
  return lists;
}

SyncOutcome run_sync(DavClient& client, const TaskCodec& codec, SyncJob job) {
  // job is a parameter that lives for the whole call, so the reference Sync keeps to it stays
  // valid throughout run.
  return Sync(client, codec, job).run();
}
