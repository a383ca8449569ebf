/*
 * Adds to the someday editor a date-and-time row and a reminder row, and moves the item's date and
 * reminder between the record and those controls.
 */
#include "ui/Onesomeday.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <cmath>

#include "common/misc/CxDateTime.h"
#include "stores/ZorvoAlarmMgr.h"
#include "ui/ReminderControls.h"
#include "ui/Widgets.h"

namespace {

const EditorInfo kInfo{
    "TfmOneSomeday", QT_TRANSLATE_NOOP("TfmOneSomeday", "Edit Someday/Maybe Item"),
    QT_TRANSLATE_NOOP("TfmOneSomeday", "Desc:"),
    QT_TRANSLATE_NOOP("TfmOneSomeday", "The description field can not be empty.")};

}  // namespace

TfmOneSomeday::TfmOneSomeday(Navigator& nav, WorkSession& session)
    : TfmRecordEditor(nav, session, kInfo, session.someday()),
      m_when("pkDate", "pkTime", this),
      m_reminder(new ReminderControls("Label9", tr("before it happens."), this)) {
  auto* when = new QHBoxLayout;
  when->setSpacing(8);
  when->addWidget(m_when.date);
  when->addSpacing(16);
  when->addWidget(named_label(tr("Time:"), "Label6", this));
  when->addWidget(m_when.time);
  when->addStretch();
  add_row(Place::AboveNotes, "Label5", tr("Date:"), when);

  // A row with no label of its own.
  add_row(Place::AboveNotes, nullptr, {}, m_reminder->row());
  add_time_stamps(nullptr);
}

void TfmOneSomeday::fill(const SomedayItem& item) {
  // A new item comes up today at midnight unless the user says otherwise.
  m_when.show_value(item.when != 0 ? item.when : std::floor(now()));
  // Unlike in the action editor, the reminder here does not depend on a due switch.
  m_reminder->show_reminder(item.remind, item.remind_lead, item.remind_unit);
}

// The spare fields are reset to 0 and an empty text on every save.
void TfmOneSomeday::take_input(SomedayItem& item) {
  item.when = m_when.value();
  item.remind = m_reminder->ticked() ? 1 : 0;
  item.remind_lead = m_reminder->lead();
  item.remind_unit = m_reminder->unit();
  item.spare_a = 0;
  item.spare_b = "";
}

// Disabling clears the reminder but leaves the pickers showing their last values.
void TfmOneSomeday::enable_own_controls(bool enabled) {
  m_when.set_enabled(enabled);
  m_reminder->set_enabled(enabled);
  if (!enabled) m_reminder->clear();
}
