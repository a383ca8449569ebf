/*
 * Shows the actions as a list page with seven filter radio buttons, a project and a context choice
 * list, a quick-add line and Start/Complete buttons. The chosen filter is not held here but in the
 * session's settings: filter() reads it back, and every change goes through choose(), which hands
 * the new filter to the session and refills the list. sync(false) refills the two choice lists and
 * reapplies the stored mode, so the list agrees with them. Each row's text, sort key and colour
 * come from cell, sort_key and color for one action and one column.
 */
#include "ui/Action.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/misc/CxDateTime.h"
#include "ui/Ansi.h"
#include "ui/ContextList.h"
#include "ui/CoreTexts.h"
#include "ui/ListCells.h"
#include "ui/PageIds.h"
#include "ui/QuickAddLine.h"
#include "ui/Widgets.h"

namespace {

// Column indexes in the same order as the columns of kInfo; cell and sort_key treat any column
// past kDueTime as kNote.
enum Column { kDescription, kPriority, kRanTime, kStatus, kDueTime, kNote };

const ListPageInfo kInfo{
    "TfmAction",
    QT_TRANSLATE_NOOP("TfmAction", "My Next Actions:"),
    "lvAction",
    {{QT_TRANSLATE_NOOP("TfmAction", "Description"), 220},
     {QT_TRANSLATE_NOOP("TfmAction", "Priority"), 60},
     {QT_TRANSLATE_NOOP("TfmAction", "Ran Time"), 100},
     {QT_TRANSLATE_NOOP("TfmAction", "Status"), 90},
     {QT_TRANSLATE_NOOP("TfmAction", "Due Time"), 120},
     {QT_TRANSLATE_NOOP("TfmAction", "Note"), 150}},
    QT_TRANSLATE_NOOP("TfmAction", "Details"),
    QT_TRANSLATE_NOOP("TfmAction", "Add Action"),
    QT_TRANSLATE_NOOP("TfmAction", "Action Properties"),
    QT_TRANSLATE_NOOP("TfmAction", "Delete Action"),
    QT_TRANSLATE_NOOP("TfmAction", "Are you sure to delete the %1 selected Action %2?"),
    QT_TRANSLATE_NOOP("TfmAction", "record"),
    QT_TRANSLATE_NOOP("TfmAction", "records"),
    kDueTime,
};

// Each mode is also its radio button's id in m_filters, so m_filters->button(mode) finds the
// button for a stored mode.
const struct {
  ActionFilterMode mode;
  const char* name;
  const char* caption;
} kFilters[] = {
    {kShowAllActive, "rbtnAll", QT_TRANSLATE_NOOP("TfmAction", "All (Active)")},
    {kShowAsap, "rbtnNow", QT_TRANSLATE_NOOP("TfmAction", "Do ASAP")},
    {kShowDelegated, "rbtnDelegated", QT_TRANSLATE_NOOP("TfmAction", "Delegated")},
    {kShowScheduled, "rbtnScheduled", QT_TRANSLATE_NOOP("TfmAction", "Scheduled")},
    {kShowCompleted, "rbtnCompleted", QT_TRANSLATE_NOOP("TfmAction", "Completed")},
    {kShowByProject, "rbtnByProject", QT_TRANSLATE_NOOP("TfmAction", "By Project:")},
    {kShowByContext, "rbtnByContext", QT_TRANSLATE_NOOP("TfmAction", "By Context")},
};

// Shared setup for cbProject and cbContext; the object name lets the page's controls be found by
// name.
QComboBox* choice_list(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setMinimumWidth(200);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return list;
}

// Any priority other than High or Low shows as Normal.
QString priority_text(int32_t priority_flags) {
  switch (priority_of(priority_flags)) {
    case kPriorityHigh:
      return QCoreApplication::translate("TfmAction", "High");
    case kPriorityLow:
      return QCoreApplication::translate("TfmAction", "Low");
    default:
      return QCoreApplication::translate("TfmAction", "Normal");
  }
}

}  // namespace

TfmAction::TfmAction(Navigator& nav, WorkSession& session)
    : TfmRecordList(nav, session, kInfo, session.actions(), kPageActions, kPageOneAction),
      m_filters(new QButtonGroup(this)),
      cbProject(choice_list("cbProject", this)),
      cbContext(choice_list("cbContext", this)) {
  auto* first_row = new QHBoxLayout;
  auto* second_row = new QHBoxLayout;
  for (QHBoxLayout* row : {first_row, second_row}) row->setSpacing(14);
  for (const auto& f : kFilters) {
    auto* radio = new QRadioButton(tr(f.caption), this);
    radio->setObjectName(f.name);
    m_filters->addButton(radio, f.mode);
    // Modes ordered below kShowByProject go in the first row; By Project and By Context go in the
    // second, each followed by its own choice list.
    if (f.mode < kShowByProject) {
      first_row->addWidget(radio);
      continue;
    }
    second_row->addWidget(radio);
    // By Project is paired with cbProject and By Context with cbContext; no other mode reaches
    // this line.
    second_row->addWidget(f.mode == kShowByProject ? cbProject : cbContext);
    second_row->addSpacing(16);
  }
  first_row->addStretch();
  second_row->addStretch();
  auto* filters = new QVBoxLayout;
  filters->setSpacing(6);
  filters->addLayout(first_row);
  filters->addLayout(second_row);
  add_above_list(filters);
  // Under the filters, right above the list that shows what it makes.
  m_quick_add = new QuickAddLine(
      session, [this](const Action& a) { return listed(a); }, this);
  auto* quick_add = new QVBoxLayout;
  quick_add->addWidget(m_quick_add);
  add_above_list(quick_add);
  // After a quick add, the new action's row is selected so the user sees where it landed.
  connect(m_quick_add, &QuickAddLine::added, this,
          [this](const Action* added) { m_list->select_row(typed_rows().row_of(added)); });

  btnStart = add_extra_button("btnStart", tr("Start"), "pmiStart", tr("Start Action"));
  btnComplete =
      add_extra_button("btnComplete", tr("Complete"), "pmiComplete", tr("Complete Action"), false);
  // The menu entries are found by the object names passed to add_extra_button, so the buttons and
  // menu can be enabled and relabelled together.
  pmiStart = pmAction->findChild<QAction*>("pmiStart");
  pmiComplete = pmAction->findChild<QAction*>("pmiComplete");
  connect(btnStart, &QPushButton::clicked, this,
          [this] { act_on_selected([this](const Action& a) { m_session.start_or_pause(a); }); });
  connect(btnComplete, &QPushButton::clicked, this,
          [this] { act_on_selected([this](const Action& a) { m_session.complete(a); }); });

  // A radio button's handling runs whenever it becomes the chosen one.
  connect(m_filters, &QButtonGroup::idToggled, this, [this](int mode, bool checked) {
    // In an exclusive group idToggled fires for the button losing the check too; only the newly
    // chosen one is handled, so the filter is applied once.
    if (checked) choose_filter(mode);
  });
  // The project is stored even when the mode is not By Project, so it is already chosen when the
  // user switches to that mode.
  connect(cbProject, &QComboBox::currentIndexChanged, this, [this] {
    ActionFilter f = filter();
    f.project_id = chosen_project();
    choose(f);
  });
  connect(cbContext, &QComboBox::currentIndexChanged, this, [this] {
    ActionFilter f = filter();
    f.context_id = chosen_context(cbContext);
    choose(f);
  });
  connect(&m_session, &WorkSession::second_counted, this, &TfmAction::show_second);
}

bool TfmAction::sync(bool commit) {
  if (commit) {
    m_counting = false;
    return true;
  }
  m_counting = true;
  fill_filter_lists();
  int mode = filter().mode;
  // A stored mode with no matching button (for example an out-of-range settings value) falls back
  // to All (Active).
  if (!m_filters->button(mode)) mode = kShowAllActive;
  {
    // Showing runs the chosen filter's handling once, whether or not its button was the one
    // chosen before, so that the list always agrees with the two choice lists as filled now.
    QSignalBlocker quiet(m_filters);
    m_filters->button(mode)->setChecked(true);
  }
  choose_filter(mode);
  return true;
}

void TfmAction::fill_filter_lists() {
  // Without these blockers, clear() would set the index to -1 and fire currentIndexChanged,
  // storing project -1 over the user's chosen project before the list is rebuilt.
  QSignalBlocker quiet_projects(cbProject);
  QSignalBlocker quiet_contexts(cbContext);
  cbProject->clear();
  int project_index = -1;
  const ActionFilter chosen = filter();
  for (const Project* p : m_session.projects().records()) {
    // Closed projects are left out; if the stored project is one of them, project_index stays -1,
    // nothing is shown, and chosen_project() returns -1.
    if (!is_open_status(p->status)) continue;
    if (p->id == chosen.project_id) project_index = cbProject->count();
    cbProject->addItem(from_ansi(p->name.view()), p->id);
  }
  cbProject->setCurrentIndex(project_index);

  fill_context_list(cbContext, m_session.contexts(), chosen.context_id);
}

ActionFilter TfmAction::filter() const {
  const Settings& s = m_session.settings();
  return {s.ShowActionMode, s.ShowActionProjectID, s.ShowActionContextID};
}

void TfmAction::choose(const ActionFilter& f) {
  m_session.choose_action_filter(f);
  refill();
}

void TfmAction::choose_filter(int mode) {
  ActionFilter f = filter();
  f.mode = mode;
  if (mode == kShowByProject) f.project_id = chosen_project();
  if (mode == kShowByContext) f.context_id = chosen_context(cbContext);
  choose(f);
  cbProject->setEnabled(mode == kShowByProject);
  cbContext->setEnabled(mode == kShowByContext);
}

int32_t TfmAction::chosen_project() const {
  // An empty choice gives -1 rather than the data of a missing item.
  return cbProject->currentIndex() < 0 ? -1 : cbProject->currentData().toInt();
}

// Given to the quick-add line so it can tell whether a new action passes the current filter.
bool TfmAction::listed(const Action& action) const {
  return is_listed(action, filter());
}

QString TfmAction::cell(const Action& action, int column) const {
  switch (column) {
    case kDescription:
      return cells::one_line(action.name.view());
    case kPriority:
      return priority_text(action.priority_flags);
    case kRanTime:
      return QString::fromStdString(format_elapsed(action.spent_seconds));
    case kStatus:
      return core_texts::status(action.status);
    case kDueTime:
      // A due value of 0 means no due time and shows as N/A rather than a date.
      return action.due == 0 ? tr("N/A") : cells::date_time(action.due);
    default:
      return cells::one_line(action.notes.view());
  }
}

SortKey TfmAction::sort_key(const Action& action, int column) const {
  switch (column) {
    case kDescription:
      return action.name.view();
    case kPriority:
      // High before Normal before Low.
      switch (priority_of(action.priority_flags)) {
        case kPriorityHigh:
          return 0.0;
        case kPriorityLow:
          return 2.0;
        default:
          return 1.0;
      }
    case kRanTime:
      // Seconds become a double so they sort as numbers, like the priority keys.
      return static_cast<double>(action.spent_seconds);
    case kStatus:
      return {};  // by the text shown
    case kDueTime:
      return action.due;
    default:
      return action.notes.view();
  }
}

QColor TfmAction::color(const Action& action) const {
  const Settings& s = m_session.settings();
  // Settings colours are chosen by the shade row_shade computes from the ShowColor setting and the
  // current time; ListText returns an invalid QColor.
  switch (row_shade(action, s.ShowColor, now())) {
    case RowShade::Black:
      return QColor(0, 0, 0);
    case RowShade::High:
      return color_from_setting(s.HighColor);
    case RowShade::Normal:
      return color_from_setting(s.NormalColor);
    case RowShade::Low:
      return color_from_setting(s.LowColor);
    case RowShade::Completed:
      return color_from_setting(s.CompletedColor);
    case RowShade::Running:
      return color_from_setting(s.ActiveColor);
    case RowShade::Overdue:
      return color_from_setting(s.OverDueColor);
    case RowShade::ListText:
      break;
  }
  return {};
}

void TfmAction::update_buttons() {
  TfmRecordList::update_buttons();
  const Action* action = selected();
  // Start and Complete are enabled only for a selected action whose status is open, e.g. not for a
  // completed one.
  const bool open = action && is_open_status(action->status);
  for (QPushButton* b : {btnStart, btnComplete}) b->setEnabled(open);
  pmiStart->setEnabled(open);
  pmiComplete->setEnabled(open);
  if (!action) return;  // without a selection the captions stay as they were
  // A running action's Start button and menu entry read Pause, since start_or_pause toggles it.
  const bool running = action->status == kStatusRunning;
  btnStart->setText(running ? tr("Pause") : tr("Start"));
  pmiStart->setText(running ? tr("Pause Action") : tr("Start Action"));
}

template <class Rule>
void TfmAction::act_on_selected(Rule rule) {
  const Action* action = selected();
  if (!action) return;
  rule(*action);
  refill();
}

void TfmAction::show_second(const Action* running) {
  // Nothing to do out of sight, and "Completed" never shows a running row.
  if (!running || !shows_clock() || filter().mode == kShowCompleted) return;
  // Only the Ran Time cell of the running action's row is redrawn each second, not the whole list.
  rows().update_cell(typed_rows().row_of(running), kRanTime);
}
