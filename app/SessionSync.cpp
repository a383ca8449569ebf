// The work session's intents for the sync with a task server: what a sync brings reaches the
// actions here, by the same rules as an edit, and every page hears of it through the stores'
// change notices.
#include "app/SyncSession.h"
#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "stores/ActionRules.h"
#include "sync/IcalTaskCodec.h"
#include "sync/SyncedFields.h"

SyncSession& WorkSession::sync() {
  static const IcalTaskCodec codec;  // the program's one iCalendar mapping
  if (!m_sync) m_sync = std::make_unique<SyncSession>(*this, codec);
  return *m_sync;
}

SyncedFields WorkSession::synced_fields(const Action& action, std::string_view project_uid) const {
  const Context* context = m_g.contexts.find(action.context_id);
  return fields_of_action(action, context ? context->name.view() : std::string_view(), project_uid);
}

int32_t WorkSession::context_named(const std::string& name) {
  if (name.empty()) return 0;
  for (const Context* c : std::as_const(m_g.contexts).records())
    if (c->name == name) return c->id;
  // A context the server names that this computer lacks is made, as Quick Add makes one.
  std::unique_ptr<Context> made = m_g.contexts.create();
  if (!made) return 0;
  made->name = name;
  const Context* stored = m_g.contexts.add_copy(made.get());
  return stored ? stored->id : 0;
}

void WorkSession::put_synced(Action& action, const SyncedFields& fields) {
  const ReminderInput reminder_before = reminder_input(action);
  put_plain_fields(fields, action);
  action.context_id = context_named(fields.context);
  if (progress_of_status(action.status) != fields.progress) {
    if (fields.progress == SyncedFields::Progress::Completed)
      complete_action(m_g.actions, m_g.alarms, action,
                      fields.completed != 0 ? fields.completed : now());
    else
      save_status(m_g.actions, action, status_of_progress(fields.progress));
  }
  if (fields.progress == SyncedFields::Progress::Completed && fields.completed != 0)
    action.completed = fields.completed;
  m_g.actions.touch(&action);
  reschedule_if_changed(m_g.alarms, action, reminder_before);
}

const Action* WorkSession::add_synced_action(const SyncedFields& fields) {
  std::unique_ptr<Action> made = m_g.actions.create();
  if (!made) return nullptr;
  put_plain_fields(fields, *made);
  made->context_id = context_named(fields.context);
  made->status = status_of_progress(fields.progress);
  made->completed = fields.progress == SyncedFields::Progress::Completed ? fields.completed : 0;
  return m_g.actions.add_copy(made.get());
}

void WorkSession::change_synced_action(const Action& action, const SyncedFields& fields,
                                       const SyncedFields& before) {
  const SyncedFields here = synced_fields(action, before.project_uid);
  SyncedFields wanted = fields;
  for (SyncedField f : kSyncedFields)
    if (!same_field(f, here, before)) copy_field(f, here, wanted);
  put_synced(*writable(&action), wanted);
}

bool WorkSession::remove_synced_action(const Action& action, const SyncedFields& before) {
  if (!same_fields(synced_fields(action, before.project_uid), before)) return false;
  remove(&action);
  return true;
}
