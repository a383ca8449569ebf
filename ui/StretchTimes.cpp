/*
 * Builds the stretches page's time panel: a start and an end date-time picker, OK and Cancel, with
 * Enter in any date or time field acting as OK. open sets the task, the title and labels, which
 * rows show, and the moments the fields came from; start and end then read the fields back through
 * moment_of on each call. The panel stays hidden until open is called.
 */
#include "ui/StretchTimes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "ui/Widgets.h"

namespace {

// A typed time as the moment it stands for (see the class).
CxZonedTime moment_of(double typed, const std::optional<CxZonedTime>& shown) {
  const int64_t local = local_seconds_of_ole(typed);
  // If the shown moment's offset is not the one the local clock gives for that local time, the
  // typed time is read in the shown offset: shown at +01:00 where the clock gives +02:00, a typed
  // 10:00 stands for 09:00 UTC.
  if (shown && zoned_of_local(shown->local()).offset != shown->offset)
    return {local - shown->offset, shown->offset};
  // Otherwise, and for a time not shown from a stretch, the local clock's offset for that time is
  // used.
  return zoned_of_local(local);
}

}  // namespace

StretchTimes::StretchTimes(QWidget* parent)
    : QGroupBox(parent),
      m_start("pkStartDate", "pkStartTime", this),
      m_end("pkEndDate", "pkEndTime", this) {
  setObjectName("pTimes");
  // The start label's text is set by open, as it depends on the task.
  lblStart = named_label({}, "lblStart", this);
  lblEnd = named_label(tr("E&nd:"), "lblEnd", this);
  // The buddies let each label's mnemonic move focus to its date field.
  lblStart->setBuddy(m_start.date);
  lblEnd->setBuddy(m_end.date);
  btnOk = list_button(tr("OK"), "btnOk", this);
  btnCancel = list_button(tr("Cancel"), "btnCancel", this);
  // Neither button becomes a default button; Enter is taken from the fields through take_enter.
  btnOk->setAutoDefault(false);
  btnCancel->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(8);
  grid->addWidget(lblStart, 0, 0);
  grid->addWidget(m_start.date, 0, 1);
  grid->addWidget(m_start.time, 0, 2);
  grid->addWidget(lblEnd, 1, 0);
  grid->addWidget(m_end.date, 1, 1);
  grid->addWidget(m_end.time, 1, 2);
  // The stretching empty column pushes the buttons to the right.
  grid->setColumnStretch(3, 1);
  grid->addWidget(btnOk, 0, 4);
  grid->addWidget(btnCancel, 1, 4);

  for (QWidget* field :
       std::initializer_list<QWidget*>{m_start.date, m_start.time, m_end.date, m_end.time})
    take_enter(field);
  connect(btnOk, &QPushButton::clicked, this, &StretchTimes::accepted);
  connect(btnCancel, &QPushButton::clicked, this, &StretchTimes::cancelled);
  hide();
}

void StretchTimes::take_enter(QWidget* field) {
  // A date or time field reports Enter through the text field inside it, once it has taken
  // what was typed.
  if (auto* text = field->findChild<QLineEdit*>())
    connect(text, &QLineEdit::returnPressed, this, &StretchTimes::accepted);
}

void StretchTimes::open(Task task, CxZonedTime start, CxZonedTime end) {
  m_task = task;
  const bool split = task == Task::Split;
  setTitle(task == Task::Change ? tr("Change the stretch")
           : task == Task::Add  ? tr("Add a stretch the clock did not count")
                                : tr("Split the stretch"));
  lblStart->setText(split ? tr("Split a&t:") : tr("S&tart:"));
  // A split asks for one moment, so the end row is hidden.
  for (QWidget* w : std::initializer_list<QWidget*>{lblEnd, m_end.date, m_end.time})
    w->setVisible(!split);
  // Add keeps no shown moments, so its times are read in the local clock's offset; a split keeps
  // only its start, as its end field is hidden.
  m_shown_start = task == Task::Add ? std::nullopt : std::optional(start);
  m_shown_end = task == Task::Change ? std::optional(end) : std::nullopt;
  m_start.show_value(ole_of_local_seconds(start.local()));
  m_end.show_value(ole_of_local_seconds(end.local()));
  show();
  // Focus goes to the start date so typing can begin at once.
  m_start.date->setFocus();
}

CxZonedTime StretchTimes::start() const {
  return moment_of(m_start.value(), m_shown_start);
}

CxZonedTime StretchTimes::end() const {
  return moment_of(m_end.value(), m_shown_end);
}

QWidget* StretchTimes::start_field() const {
  return m_start.date;
}

QWidget* StretchTimes::end_field() const {
  return m_end.date;
}
