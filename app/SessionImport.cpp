// The work session's export and import: the stores as an export reads them, and the records
// of a file taken in.

#include "app/WorkSession.h"
#include "exchange/ImportMerge.h"

#include <utility>

ExportSource WorkSession::export_source() const {
  return ExportSource::of_all(std::as_const(m_g));
}

ImportOutcome WorkSession::import_records(ImportBatch batch) {
  ImportOutcome outcome = import_batch(ImportTarget::of_all(m_g), std::move(batch));
  if (outcome.added_total() == 0) return outcome;
  // An imported action's time becomes its stretches' (a whole export's ledger), or a stretch of
  // time from before the ledger (records joining others), as at a start.
  m_g.ledger.reconcile(m_g.actions);
  m_g.alarms.collect_action_reminders();
  m_g.alarms.collect_someday_reminders();
  queue_reminder_check();
  return outcome;
}
