/*
 * Builds the three-tab editor of one action and moves values between an Action record and its
 * controls. fill, take_input and enable_own_controls override the record editor's hooks: fill
 * loads every control, take_input writes them back, and enable_own_controls turns the page on or
 * off for a present or absent record. After any of them, the three apply_*_rule methods enable
 * only what the chosen type, the due switch and the stored status allow. Start/Pause changes the
 * stored action through the session at once, and each counted second refreshes the spent time and
 * the button while the page is visible.
 */
#include "ui/Oneaction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <array>

#include "common/misc/CxDateTime.h"
#include "stores/ActionRules.h"
#include "ui/Ansi.h"
#include "ui/ContextList.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/ReminderControls.h"
#include "ui/Stretches.h"
#include "ui/TimeStamps.h"
#include "ui/Widgets.h"

namespace {

// The final true is an EditorInfo setting that the other editors leave out; the strings are the
// title, the name label and the empty-name message.
const EditorInfo kInfo{"TfmOneAction", QT_TRANSLATE_NOOP("TfmOneAction", "Edit Next Action Item:"),
                       QT_TRANSLATE_NOOP("TfmOneAction", "Desc:"),
                       QT_TRANSLATE_NOOP("TfmOneAction", "The description field can not be empty."),
                       true};

// The entries of the status and priority lists, in list order.
constexpr std::array<int32_t, 6> kStatuses{kStatusNotStarted, kStatusRunning,  kStatusPaused,
                                           kStatusStopped,    kStatusDisabled, kStatusCompleted};
// Both arrays follow the order of their list's entries, so a list index maps straight to a code:
// cbStatus index 3 is kStatusStopped, cbPriority index 0 is kPriorityHigh.
constexpr std::array<int32_t, 3> kPriorities{kPriorityHigh, kPriorityNormal, kPriorityLow};

// Linear search for the position of a code, or `otherwise` when it is absent: kPriorityLow in
// kPriorities gives 2, and an unknown status passed with 0 selects Not Started.
template <std::size_t N>
int index_of(const std::array<int32_t, N>& codes, int32_t code, int otherwise) {
  for (std::size_t i = 0; i < N; ++i)
    if (codes[i] == code) return static_cast<int>(i);
  return otherwise;
}

// A spin box that accepts 0 to `most`; QSpinBox clamps any value set outside that range.
QSpinBox* number_field(const char* name, int most, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(name);
  field->setRange(0, most);
  return field;
}

QComboBox* choice_list(const char* name, const QStringList& entries, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(entries);
  return list;
}

// The grid becomes the tab's layout, so every tab shares the same margins and spacing.
QGridLayout* tab_grid(QWidget* tab) {
  auto* grid = new QGridLayout(tab);
  grid->setContentsMargins(12, 10, 12, 8);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(7);
  return grid;
}

// Widgets in a row pushed to the left by a trailing stretch; the grid that adds the row takes
// ownership of it.
QHBoxLayout* line_of(std::initializer_list<QWidget*> widgets) {
  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  for (QWidget* w : widgets) line->addWidget(w);
  line->addStretch();
  return line;
}

}  // namespace

// The pickers and the reminder controls are built in the initializer list because general_tab and
// time_tab place them in their grids.
TfmOneAction::TfmOneAction(Navigator& nav, WorkSession& session)
    : TfmRecordEditor(nav, session, kInfo, session.actions()),
      m_schedule("pkScheduleDate", "pkScheduleTime", this),
      m_due("pkDueDate", "pkDueTime", this),
      m_reminder(new ReminderControls("Label4", tr("before the due time."), this)) {
  // The tab functions create the widgets that the connections below use, so they must run first.
  pMain = new QTabWidget(this);
  pMain->setObjectName("pMain");
  pMain->addTab(general_tab(), tr("General"));
  pMain->addTab(time_tab(), tr("Time && Status"));
  pMain->addTab(notes_tab(), tr("Notes"));
  add_wide(pMain);

  for (QWidget* field : std::initializer_list<QWidget*>{
           edtDelegate, m_schedule.date, m_schedule.time, m_due.date, m_due.time,
           m_reminder->edtAlarmInterval, edtHour, edtMin, edtPercent})
    save_on_enter(field);

  // Radio buttons and check boxes run their handling on every change of their state, also
  // while a record loads.
  connect(m_types, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // Only the newly checked button runs the rule; the toggle of the one being unchecked is
    // ignored, so the rule runs once per change.
    if (checked) apply_type_rule();
  });
  connect(cbDue, &QCheckBox::toggled, this, &TfmOneAction::apply_due_rule);
  connect(btnStart, &QPushButton::clicked, this, &TfmOneAction::toggle_running);
  // The action is committed first; an empty description keeps the user here.
  connect(btnEditContext, &QPushButton::clicked, this,
          [this] { m_nav.show_page(kPageContexts, true); });
  // The same for its stretches of work; coming back, the editor shows its spent time afresh.
  connect(btnStretches, &QPushButton::clicked, this, [this] {
    // Without a loaded record the button does nothing.
    if (const Action* action = record()) TfmStretches::open(m_nav, *action, kPageOneAction);
  });

  // show_second runs on every counted second and decides for itself whether to update.
  connect(&m_session, &WorkSession::second_counted, this, &TfmOneAction::show_second);
}

// The group's ids are the type codes, so button(id) and checkedId convert directly between a radio
// button and action_type.
QWidget* TfmOneAction::general_tab() {
  auto* tab = new QWidget;
  tab->setObjectName("tGeneral");
  cbContext = new QComboBox(tab);
  cbContext->setObjectName("cbContext");
  cbContext->setMinimumWidth(220);
  btnEditContext = new QPushButton(tr("..."), tab);
  btnEditContext->setObjectName("btnEditContext");
  btnEditContext->setFixedWidth(32);
  m_types = new QButtonGroup(tab);
  rbtnASAP = new QRadioButton(tr("Do it ASAP"), tab);
  rbtnASAP->setObjectName("rbtnASAP");
  rbtnDelegate = new QRadioButton(tr("Delegate:"), tab);
  rbtnDelegate->setObjectName("rbtnDelegate");
  rbtnSchedule = new QRadioButton(tr("Schedule:"), tab);
  rbtnSchedule->setObjectName("rbtnSchedule");
  m_types->addButton(rbtnASAP, kTypeAsap);
  m_types->addButton(rbtnDelegate, kTypeDelegated);
  m_types->addButton(rbtnSchedule, kTypeScheduled);
  // ASAP starts checked so the exclusive group already has a choice before any record loads.
  rbtnASAP->setChecked(true);
  edtDelegate = make_line_field("edtDelegate", 255, tab);
  edtDelegate->setMinimumWidth(260);
  cbPriority = choice_list("cbPriority", {tr("High"), tr("Normal"), tr("Low")}, tab);

  // Column 0 holds the labels and column 1 the fields; the stretching empty row 5 keeps the rows
  // at the top.
  QGridLayout* grid = tab_grid(tab);
  grid->setColumnMinimumWidth(0, 80);
  grid->addWidget(named_label(tr("Context:"), "Label2", tab), 0, 0);
  grid->addLayout(line_of({cbContext, btnEditContext}), 0, 1);
  grid->addWidget(named_label(tr("Type:"), "Label16", tab), 1, 0);
  grid->addWidget(rbtnASAP, 1, 1);
  grid->addLayout(line_of({rbtnDelegate, edtDelegate}), 2, 1);
  grid->addLayout(line_of({rbtnSchedule, m_schedule.date, m_schedule.time}), 3, 1);
  grid->addWidget(named_label(tr("Priority:"), "Label9", tab), 4, 0);
  grid->addLayout(line_of({cbPriority}), 4, 1);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(1, 1);
  return tab;
}

// Two label-and-field column pairs: status, due time and reminder in columns 0 and 1; estimate,
// spent time and percentage in columns 3 and 4, with column 2 a 16-pixel gap.
QWidget* TfmOneAction::time_tab() {
  auto* tab = new QWidget;
  tab->setObjectName("tTime");
  cbStatus = choice_list("cbStatus",
                         {tr("Not Started"), tr("Running"), tr("Paused"), tr("Stopped"),
                          tr("Disabled"), tr("Completed")},
                         tab);
  btnStart = new QPushButton(tr("Start"), tab);
  btnStart->setObjectName("btnStart");
  btnStart->setMinimumWidth(80);
  cbDue = new QCheckBox(tr("Due"), tab);
  cbDue->setObjectName("cbDue");
  // The estimate is edited as hours and minutes; the minute field also accepts 60.
  edtHour = number_field("edtHour", 1000, tab);
  edtMin = number_field("edtMin", 60, tab);
  edtPercent = number_field("edtPercent", 100, tab);
  lblActualTime = named_label("", "lblActualTime", tab);
  btnStretches = new QPushButton(tr("St&retches…"), tab);
  btnStretches->setObjectName("btnStretches");
  TimeStamps* pTime = make_time_stamps();

  QGridLayout* grid = tab_grid(tab);
  grid->addWidget(named_label(tr("Action Status:"), "Label5", tab), 0, 0);
  grid->addLayout(line_of({cbStatus, btnStart}), 0, 1);
  grid->addWidget(cbDue, 1, 0);
  grid->addLayout(line_of({m_due.date, m_due.time}), 1, 1);
  grid->addLayout(m_reminder->row(), 2, 0, 1, 2);
  grid->setColumnMinimumWidth(2, 16);
  grid->addWidget(named_label(tr("Estimated Time:"), "Label10", tab), 0, 3);
  grid->addLayout(line_of({edtHour, named_label(tr("hours"), "Label13", tab), edtMin,
                           named_label(tr("minutes"), "Label14", tab)}),
                  0, 4);
  grid->addWidget(named_label(tr("Actually Spent Time:"), "Label11", tab), 1, 3);
  grid->addLayout(line_of({lblActualTime, btnStretches}), 1, 4);
  grid->addWidget(named_label(tr("Finished Percentage:"), "Label12", tab), 2, 3);
  grid->addLayout(line_of({edtPercent, named_label(tr("%"), "Label15", tab)}), 2, 4);
  grid->addWidget(named_label(tr("Updated Time:"), "Label6", tab), 3, 0);
  grid->addWidget(pTime, 3, 1, 1, 4);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(4, 1);
  return tab;
}

// memNotes comes from the record editor; adding it to this layout moves it into the tab.
QWidget* TfmOneAction::notes_tab() {
  auto* tab = new QWidget;
  tab->setObjectName("tNote");
  memNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(memNotes);
  return tab;
}

// One moment is read up front so an unset schedule and an unset due time both show the same
// current time.
void TfmOneAction::fill(const Action& action) {
  const double moment = now();
  // button returns null for a type code the group lacks, and ASAP is checked instead.
  QAbstractButton* type = m_types->button(action.action_type);
  (type ? type : rbtnASAP)->setChecked(true);
  // setChecked on an already checked button emits no toggle, so the rule is run explicitly.
  apply_type_rule();
  edtDelegate->setText(from_ansi(action.delegate.view()));
  // A stored zero means no schedule; the pickers then start from the current moment.
  m_schedule.show_value(action.scheduled != 0 ? action.scheduled : moment);
  cbStatus->setCurrentIndex(index_of(kStatuses, action.status, 0));
  cbPriority->setCurrentIndex(index_of(kPriorities, priority_of(action.priority_flags), 1));
  // The same holds for toggled when the box already has this state, hence the explicit
  // apply_due_rule below.
  cbDue->setChecked(action.due != 0);
  m_due.show_value(action.due != 0 ? action.due : moment);
  apply_due_rule();
  // An estimate of 135 minutes shows as 2 hours and 15 minutes.
  edtHour->setValue(action.estimate_minutes / 60);
  edtMin->setValue(action.estimate_minutes % 60);
  show_spent_time();

  fill_context_list(cbContext, m_session.contexts(), action.context_id);

  // The reminder's enabled state still follows the due switch set above.
  m_reminder->show_reminder(action.remind, action.remind_lead, action.remind_unit);
  edtPercent->setValue(action.percent_done);
  // Runs last so the button reflects both the loaded record and the list's enabled state.
  apply_status_rule();
}

void TfmOneAction::take_input(Action& action) {
  // checkedId is -1 when no button is checked, and the type then becomes ASAP.
  action.action_type = m_types->checkedId() < 0 ? kTypeAsap : m_types->checkedId();
  // For any other type the stored delegate text stays as it was.
  if (action.action_type == kTypeDelegated) action.delegate = to_ansi(edtDelegate->text());
  action.percent_done = edtPercent->value();
  action.scheduled = action.action_type == kTypeScheduled ? m_schedule.value() : 0;
  // The store's rule for a changed status follows when the session stores the action.
  if (cbStatus->currentIndex() >= 0) action.status = chosen_status();
  // A list blanked to -1 by enable_own_controls leaves the stored priority untouched, as the
  // status check above does.
  if (cbPriority->currentIndex() >= 0)
    action.priority_flags = with_priority(
        action.priority_flags, kPriorities[static_cast<std::size_t>(cbPriority->currentIndex())]);
  action.due = cbDue->isChecked() ? m_due.value() : 0;
  // 2 hours and 15 minutes become 135; a minute field of 60 adds a full hour.
  action.estimate_minutes = edtHour->value() * 60 + edtMin->value();
  action.context_id = chosen_context(cbContext);
  // The reminder counts as on only when the due switch is also checked; lead and unit are stored
  // either way.
  action.remind = cbDue->isChecked() && m_reminder->ticked() ? 1 : 0;
  action.remind_lead = m_reminder->lead();
  action.remind_unit = m_reminder->unit();
}

// On enabling, the dependent fields are left to the rules; on disabling, every value is cleared
// and the fields the loop does not reach are switched off too.
void TfmOneAction::enable_own_controls(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           cbContext, btnEditContext, rbtnASAP, rbtnDelegate, rbtnSchedule, cbPriority, cbStatus,
           cbDue, edtHour, edtMin, edtPercent, btnStretches})
    w->setEnabled(enabled);
  // The rules read isEnabled of the radio buttons, cbDue and cbStatus, so they must follow the
  // loop.
  if (enabled) {
    // What the type, the due switch and the status allow.
    apply_type_rule();
    apply_due_rule();
    apply_status_rule();
    return;
  }
  // Index -1 blanks the lists, and take_input then skips status and priority.
  for (QComboBox* list : {cbContext, cbPriority, cbStatus}) list->setCurrentIndex(-1);
  cbDue->setChecked(false);
  edtDelegate->clear();
  m_reminder->clear();
  for (QSpinBox* field : {edtHour, edtMin, edtPercent}) field->setValue(0);
  lblActualTime->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{edtDelegate, btnStart}) w->setEnabled(false);
  m_schedule.set_enabled(false);
  m_due.set_enabled(false);
  m_reminder->set_enabled(false);
}

// A field is usable only while its button is both checked and enabled, so a disabled page keeps it
// off even when its type is chosen.
void TfmOneAction::apply_type_rule() {
  edtDelegate->setEnabled(rbtnDelegate->isChecked() && rbtnDelegate->isEnabled());
  m_schedule.set_enabled(rbtnSchedule->isChecked() && rbtnSchedule->isEnabled());
}

// The due pickers and the reminder follow the switch together, under the same checked-and-enabled
// rule.
void TfmOneAction::apply_due_rule() {
  const bool due = cbDue->isChecked() && cbDue->isEnabled();
  m_due.set_enabled(due);
  m_reminder->set_enabled(due);
}

void TfmOneAction::apply_status_rule() {
  // The button acts on the action as it is, not on the status chosen for the next save, so it
  // says what it will do to the action as it is.
  const Action* action = record();
  if (!action) return;
  // A running action shows Pause; every other status shows Start.
  btnStart->setText(action->status == kStatusRunning ? tr("Pause") : tr("Start"));
  btnStart->setEnabled(is_open_status(action->status) && cbStatus->isEnabled());
}

// Maps the list index through kStatuses, e.g. index 1 gives kStatusRunning; callers must ensure an
// index of 0 or more.
int32_t TfmOneAction::chosen_status() const {
  return kStatuses[static_cast<std::size_t>(cbStatus->currentIndex())];
}

void TfmOneAction::toggle_running() {
  const Action* action = record();
  if (!action) return;
  // At once, and Cancel does not undo it.
  m_session.switch_running(m_record);
  // The list is reset to the status the switch just stored, so a later save does not write the old
  // one back.
  cbStatus->setCurrentIndex(index_of(kStatuses, action->status, 0));
  apply_status_rule();
}

// Without a record the label keeps its text.
void TfmOneAction::show_spent_time() {
  if (const Action* action = record())
    lblActualTime->setText(QString::fromStdString(format_elapsed(action->spent_seconds)));
}

void TfmOneAction::show_second() {
  if (!isVisible() || !record()) return;
  show_spent_time();
  apply_status_rule();  // the action may have been started or paused elsewhere meanwhile
}
