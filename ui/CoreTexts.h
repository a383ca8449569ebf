#pragma once

#include <QString>
#include <cstdint>

#include "exchange/ExchangeMessage.h"
#include "exchange/ImportBatch.h"
#include "stores/InboxProcessing.h"
#include "stores/ReportTable.h"

// The texts the core gives the pages (it has no Qt, and marks them for translation only), as
// the user sees them: translated in the context the core marks them in. Untranslated, each is
// the core's own text, character for character.
namespace core_texts {

// An action's status, as every view shows it (status_text).
QString status(int32_t status);
// A step in the project editor's list (step_status_text, step_priority_text).
QString step_status(int32_t status);
QString step_priority(int32_t priority_flags);
// A reminder's type ("Action", "Someday").
QString reminder_type(const char* type);
// How long until a moment `days` away, put together from the translated pieces as the core's
// due_in_text puts it together from its own.
QString due_in(double days);
// A text at least as wide as any "Due in" text of fewer than a hundred days, for the width of
// its column: "00 days 00 hours 00 minutes overdue", translated.
QString widest_due_in();
// When a reminded action was started, or "N/A" (start_time_text).
QString start_time(double started);
// The description of what an inbox item became by `outcome` (linked_description).
QString linked_description(const ProcessingStores& stores, const InboxItem& item, Outcome outcome);

// The time report's texts, translated (in kReportTextContext), as UTF-8.
const ReportTranslate& report_translate();
// What an import did: "Records added: 12; there already: 3."
QString import_summary(const ImportOutcome& outcome);
// A message of the export and import code, translated in the context "Exchange" (its phrases
// too) and filled in.
QString exchange(const ExchangeMessage& message);

}  // namespace core_texts
