#pragma once

#include <QGroupBox>
#include <optional>

#include "common/misc/CxDateTime.h"
#include "ui/DateTimePickers.h"

class QLabel;
class QPushButton;

// The times the stretches page asks for, below its list: a start and an end (to change a
// stretch, or to add one the clock did not count) or one moment (to split a stretch), each a
// date and a time on the local clock; OK and Cancel, Enter in a field is OK (the page gives
// Escape to Cancel). The page does what was asked and closes the panel, or keeps it open with
// the field at fault.
//
// A time typed in stands for the moment at which the local clock shows it, with the offset
// from UTC of that day; but a time shown from a stretch recorded under another offset than the
// local clock's for that day (on a journey, before the time zone was changed) is read back in
// that offset, as it was shown.
class StretchTimes : public QGroupBox {
  Q_OBJECT

 public:
  enum class Task { Change, Add, Split };

  explicit StretchTimes(QWidget* parent);

  // Opens the panel for `task` showing these times (a split shows only `start`, the moment to
  // split at), its first field ready to type in.
  void open(Task task, CxZonedTime start, CxZonedTime end);
  Task task() const { return m_task; }
  // The times as typed in.
  CxZonedTime start() const;
  CxZonedTime end() const;

  QWidget* start_field() const;
  QWidget* end_field() const;

 signals:
  void accepted();
  void cancelled();

 private:
  void take_enter(QWidget* field);

  Task m_task = Task::Change;
  DateTimePickers m_start;
  DateTimePickers m_end;
  QLabel* lblStart;
  QLabel* lblEnd;
  QPushButton* btnOk;
  QPushButton* btnCancel;
  // The moments shown in the fields, when they came from a stretch.
  std::optional<CxZonedTime> m_shown_start;
  std::optional<CxZonedTime> m_shown_end;
};
