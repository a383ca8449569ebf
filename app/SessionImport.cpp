// The work session's export and import: the stores as an export reads them, and the records
// of a file taken in.

#include "app/WorkSession.h"
#include "exchange/ImportMerge.h"

ExportSource WorkSession::export_source() const {
  return {m_g.inbox, m_g.contexts, m_g.projects, m_g.actions, m_g.someday, m_g.refs, &m_g.ledger};
}

ImportOutcome WorkSession::import_records(ImportBatch batch) {
  const ImportTarget target{m_g.inbox,   m_g.contexts, m_g.projects, m_g.actions,
                            m_g.someday, m_g.refs,     &m_g.ledger};
  ImportOutcome outcome = import_batch(target, std::move(batch));
  if (outcome.added_total() == 0) return outcome;
  // An imported action's time becomes its stretches' (a whole export's ledger), or a stretch of
  // time from before the ledger (records joining others), as at a start.
  m_g.ledger.reconcile(m_g.actions);
  m_g.alarms.collect_action_reminders();
  m_g.alarms.collect_someday_reminders();
  queue_reminder_check();
  return outcome;
}
