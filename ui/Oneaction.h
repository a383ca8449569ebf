#pragma once

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoAlarmMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "ui/DateTimePickers.h"
#include "ui/RecordEditor.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class ReminderControls;

// The editor of one next action. "General": its context, its type (as soon as possible,
// delegated, scheduled) and its priority; "Time && Status": its status with a Start/Pause
// button that acts at once, its due time and reminder, the estimate, the time spent (counting
// live while it runs, with its stretches of work a button away) and the finished percentage;
// "Notes": its notes.
class TfmOneAction : public TfmRecordEditor<ZorvoActionMgr> {
  Q_OBJECT

 public:
  TfmOneAction(Navigator& nav, WorkSession& session);

 protected:
  void fill(const Action& action) override;
  void take_input(Action& action) override;
  void enable_own_controls(bool enabled) override;

 private:
  QWidget* general_tab();
  QWidget* time_tab();
  QWidget* notes_tab();
  // The rules that follow the type, the due switch and the action's status.
  void apply_type_rule();
  void apply_due_rule();
  void apply_status_rule();
  // Start or Pause: at once, and Cancel does not undo it.
  void toggle_running();
  int32_t chosen_status() const;
  void show_spent_time();
  // A second was counted: while the editor is in sight its clock and its button follow.
  void show_second();

  QTabWidget* pMain;
  QComboBox* cbContext;
  QPushButton* btnEditContext;
  QButtonGroup* m_types;
  QRadioButton* rbtnASAP;
  QRadioButton* rbtnDelegate;
  QRadioButton* rbtnSchedule;
  QLineEdit* edtDelegate;
  DateTimePickers m_schedule;
  QComboBox* cbPriority;
  QComboBox* cbStatus;
  QPushButton* btnStart;
  QCheckBox* cbDue;
  DateTimePickers m_due;
  ReminderControls* m_reminder;
  QSpinBox* edtHour;
  QSpinBox* edtMin;
  QLabel* lblActualTime;
  QPushButton* btnStretches;
  QSpinBox* edtPercent;
};
