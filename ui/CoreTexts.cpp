/*
 * Turns texts the core produces or marks into what the user sees, translating them in the contexts
 * the core names. Time lengths are rebuilt from translated pieces with numbers filled into their
 * placeholders in order; texts with names or dates from records pass through unchanged.
 */
#include "ui/CoreTexts.h"

#include <QCoreApplication>

#include "stores/ProjectOutline.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoAlarmMgr.h"
#include "ui/Ansi.h"

namespace core_texts {

namespace {

QString reminder_text(const char* text) {
  return QCoreApplication::translate(kReminderTextContext, text);
}

// The translated pieces filled as the core fills its own; with `number`, every number is shown
// as that text instead (a sample of the widest digits).
QString due_in_of(const DueIn& due, const QString& number) {
  // The length text is translated first and then each placeholder filled in turn: with count 2 and
  // numbers 1 and 12, "%1 days %2 hours" becomes "1 days 12 hours".
  QString length = reminder_text(due.length);
  for (int i = 0; i < due.count; ++i)
    length = length.arg(number.isEmpty() ? QString::number(due.numbers[static_cast<std::size_t>(i)])
                                         : number);
  // An overdue length is wrapped in the translated overdue text.
  return due.overdue ? reminder_text(kOverdueText).arg(length) : length;
}

}  // namespace

QString status(int32_t status) {
  return QCoreApplication::translate(kStatusTextContext, status_text(status));
}

QString step_status(int32_t status) {
  return QCoreApplication::translate(kStatusTextContext, step_status_text(status));
}

QString step_priority(int32_t priority_flags) {
  return QCoreApplication::translate(kStepPriorityContext, step_priority_text(priority_flags));
}

QString reminder_type(const char* type) {
  return type ? reminder_text(type) : QString();
}

QString due_in(double days) {
  const DueIn due = ::due_in(days);
  // A moment counted as now gets the "due now" text instead of a length.
  return due.now ? reminder_text(kDueNowText) : due_in_of(due, {});
}

QString widest_due_in() {
  // Any length in days, overdue; its numbers shown as the widest two digits.
  return due_in_of(::due_in(-1.5), QStringLiteral("00"));
}

// Only the no-start-time text is translated; any other text is a time and is shown as the core
// wrote it.
QString start_time(double started) {
  const std::string text = start_time_text(started);
  return text == kNoStartTimeText ? reminder_text(kNoStartTimeText) : QString::fromStdString(text);
}

QString linked_description(const ProcessingStores& stores, const InboxItem& item, Outcome outcome) {
  // The linked record's name when there is one, otherwise the translated text for a record that
  // was not made.
  if (const auto name = linked_name(stores, item, outcome)) return from_ansi(*name);
  return QCoreApplication::translate(kProcessingTextContext, unmade_record_text(outcome));
}

const ReportTranslate& report_translate() {
  // Built once and kept for the program's life, so the returned reference always stays valid.
  static const ReportTranslate translate = [](const char* text) {
    return QCoreApplication::translate(kReportTextContext, text).toStdString();
  };
  return translate;
}

QString import_summary(const ImportOutcome& outcome) {
  // The "there already" part is added only when some records were found already present.
  const QString added = QString::number(outcome.added_total());
  if (outcome.already_there == 0)
    return QCoreApplication::translate("Exchange", "Records added: %1.").arg(added);
  return QCoreApplication::translate("Exchange", "Records added: %1; there already: %2.")
      .arg(added, QString::number(outcome.already_there));
}

// The message's text is translated in the context "Exchange", and so is each argument marked as a
// phrase; other arguments go in as they are.
QString exchange(const ExchangeMessage& message) {
  const auto translated = [](const char* text) {
    return QCoreApplication::translate("Exchange", text).toStdString();
  };
  return QString::fromStdString(
      message.filled(translated(message.text), [&translated](const ExchangeMessage::Arg& a) {
        return a.phrase ? translated(a.text.c_str()) : a.text;
      }));
}

}  // namespace core_texts
