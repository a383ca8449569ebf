/*
 * Drives the page that lists one action's stretches of counted time and lets the user add, change,
 * split and delete them. The rows come from StretchRows over the session's ledger; the chosen
 * stretch is looked up by identifier, and the action is named by m_action_id rather than by a
 * pointer. Add, Edit and Split open the StretchTimes panel, which disables the list and buttons
 * until apply_times hands the times to the session or close_times drops them; a refusal goes
 * through refuse, which returns focus to the field at fault or closes the panel. A once-a-second
 * tick and the action store's notices keep the running time and the action's name and presence
 * current.
 */
#include "ui/Stretches.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "ui/Ansi.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/Prompts.h"
#include "ui/RecordListView.h"
#include "ui/StretchRows.h"
#include "ui/StretchTimes.h"
#include "ui/Widgets.h"

namespace {

// The order has to match StretchRows' columns: start, end, time counted, note.
const std::vector<RecordListView::Column> kColumns = {
    {QT_TRANSLATE_NOOP("TfmStretches", "Start"), 190},
    {QT_TRANSLATE_NOOP("TfmStretches", "End"), 190},
    {QT_TRANSLATE_NOOP("TfmStretches", "Time Counted"), 110},
    {QT_TRANSLATE_NOOP("TfmStretches", "Note"), 120},
};

// A stretch added is offered as the last half hour, to the whole minute.
constexpr int64_t kOfferedSeconds = int64_t{30} * 60;

// A time typed in for a new stretch starts on a whole minute.
CxZonedTime whole_minute(CxZonedTime t) {
  // The seconds are taken on the local clock, kept within 0 to 59 even for a negative value, and
  // taken off UTC: a local 10:07:45 becomes 10:07:00 with the same offset.
  const int64_t second = ((t.local() % 60) + 60) % 60;
  return {t.utc - second, t.offset};
}

using Problem = ZorvoLedgerMgr::Problem;

}  // namespace

TfmStretches::TfmStretches(Navigator& nav, WorkSession& session)
    : TfmPage(nav, session, "TfmStretches"),
      m_rows(new StretchRows(session.ledger(), RecordListView::titles("TfmStretches", kColumns),
                             this)) {
  QLabel* lblTitle = page_heading(tr("Stretches of Work"), "lblTitle", this);
  lblAction = named_label({}, "lblAction", this);
  lblAction->setTextFormat(Qt::PlainText);
  QFont bold = lblAction->font();
  bold.setBold(true);
  lblAction->setFont(bold);
  lblSpentTime = named_label({}, "lblSpentTime", this);

  lvStretches = new RecordListView("lvStretches", kColumns, m_rows, this);
  for (int column : {StretchRows::kStart, StretchRows::kEnd})
    lvStretches->fit_column(column, QStringLiteral("00/00/0000 00:00:00 (UTC+00:00)"));
  m_first_field = lvStretches;

  btnAdd = list_button(tr("&Add"), "btnAdd", this);
  btnEdit = list_button(tr("&Edit"), "btnEdit", this);
  btnSplit = list_button(tr("&Split"), "btnSplit", this);
  btnDelete = list_button(tr("&Delete"), "btnDelete", this);
  btnReturn = list_button(tr("&Return"), "btnReturn", this);
  m_times = new StretchTimes(this);

  auto* about = new QHBoxLayout;
  about->addWidget(lblAction, 1);
  about->addWidget(lblSpentTime);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  for (QPushButton* b : {btnAdd, btnEdit, btnSplit, btnDelete}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(btnReturn);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 14);
  page->setSpacing(10);
  page->addWidget(lblTitle);
  page->addLayout(about);
  page->addWidget(lvStretches, 1);
  page->addLayout(buttons);
  page->addWidget(m_times);

  connect(btnAdd, &QPushButton::clicked, this, &TfmStretches::add);
  connect(btnEdit, &QPushButton::clicked, this, &TfmStretches::edit);
  connect(btnSplit, &QPushButton::clicked, this, &TfmStretches::split);
  connect(btnDelete, &QPushButton::clicked, this, &TfmStretches::remove);
  connect(btnReturn, &QPushButton::clicked, this, &TfmStretches::back);
  // Double-clicking a row edits it, as the Edit button does.
  connect(lvStretches, &QAbstractItemView::doubleClicked, this, &TfmStretches::edit);
  connect(lvStretches, &RecordListView::selection_changed, this, &TfmStretches::update_buttons);
  connect(m_times, &StretchTimes::accepted, this, &TfmStretches::apply_times);
  connect(m_times, &StretchTimes::cancelled, this, &TfmStretches::close_times);

  // The keyboard: Enter edits the chosen stretch and Delete deletes it; Insert adds one;
  // Escape closes the times being typed in, else goes back.
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Enter and Delete act only while the list has focus, so Enter in a time field stays with the
    // panel.
    auto* enter =
        new QShortcut(QKeySequence(key), lvStretches, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, &TfmStretches::edit);
  }
  auto* del =
      new QShortcut(QKeySequence::Delete, lvStretches, nullptr, nullptr, Qt::WidgetShortcut);
  connect(del, &QShortcut::activated, this, &TfmStretches::remove);
  // Insert and Escape work anywhere on the page; Insert does nothing while times are being typed.
  auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), this, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
  connect(insert, &QShortcut::activated, this, [this] {
    if (m_times->isHidden()) add();
  });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (!m_times->isHidden())
      close_times();
    else
      back();
  });

  // The running stretch and the spent time grow every second; the ledger tells of a stretch
  // only when it opens, every minute and when it closes.
  connect(&m_session, &WorkSession::second_counted, this, [this] {
    // A hidden page skips the per-second work.
    if (!isVisible()) return;
    m_rows->refresh_open();
    show_spent_time();
  });
  m_action_changes = session.actions().listen([this](const ZorvoActionMgr::Notice& change) {
    // With no action shown, action notices have nothing to update.
    if (m_action_id == 0) return;
    using Kind = ZorvoActionMgr::Notice::Kind;
    // A notice names the shown action when it covers all records or lists one with its identifier.
    const bool named =
        change.all || std::any_of(change.records.begin(), change.records.end(),
                                  [this](const Action* a) { return a->id == m_action_id; });
    // A replaced store is always looked at, as the action may be gone or renamed; other notices
    // that do not name it are ignored.
    if (change.kind != Kind::Replaced && !named) return;
    if (change.kind == Kind::Removed) {
      // By its identifier: a new action's editor frees its own copy once the store has one.
      const Action* stored = action();
      // The shown action stays when the store still holds one of that identifier and the notice
      // does not name that very object.
      if (stored && !change.names(stored)) return;
      // Its stretches stay in the ledger, but there is no action to put them right for.
      m_action_id = 0;
      // The open panel is closed and the rows emptied before the label says the action is gone.
      close_times();
      m_rows->show_action(0);
    }
    // In every other case that reaches here the label is shown afresh from the store.
    show_action();
    update_buttons();
  });
}

void TfmStretches::open(Navigator& nav, const Action& action, int32_t return_page) {
  auto* page = dynamic_cast<TfmStretches*>(nav.page_by_id(kPageStretches));
  // Nothing happens when the navigator has no stretches page.
  if (!page) return;
  // What it showed stays when the current page does not let the user go.
  const int32_t came_from = page->return_page();
  const int32_t showed = page->m_action_id;
  page->set_return_page(return_page);
  nav.show_with(kPageStretches, &action, true);
  // Still hidden means the page was not shown: the return page and action it had are put back.
  if (!page->isHidden()) return;
  page->set_return_page(came_from);
  page->m_action_id = showed;
}

void TfmStretches::take_record(const Action* action) {
  // No action leaves the page with none.
  m_action_id = action ? action->id : 0;
}

bool TfmStretches::sync(bool commit) {
  // Each change goes to the session when it is applied, so a commit has nothing left to do.
  if (commit) return true;
  close_times();
  // An action no longer in the store lists no stretches.
  m_rows->show_action(action() ? m_action_id : 0);
  show_action();
  lvStretches->select_row(m_rows->count() - 1);  // the latest stretch
  update_buttons();
  return true;
}

const Action* TfmStretches::action() const {
  return m_action_id != 0 ? m_session.actions().find(m_action_id) : nullptr;
}

const Stretch* TfmStretches::chosen() const {
  // The selected stretch is read through its identifier on each call, as the ledger moves its
  // stretches as it grows.
  const int32_t id = m_rows->id_at(lvStretches->selected_row());
  return id != 0 ? m_session.ledger().find(id) : nullptr;
}

void TfmStretches::show_action() {
  const Action* a = action();
  lblAction->setText(a ? tr("Action: %1").arg(from_ansi(a->name.view()))
                       : tr("The action is no longer there."));
  show_spent_time();
}

void TfmStretches::show_spent_time() {
  const Action* a = action();
  lblSpentTime->setText(a ? tr("Actually Spent Time: %1")
                                .arg(QString::fromStdString(format_elapsed(a->spent_seconds)))
                          : QString());
}

void TfmStretches::update_buttons() {
  const bool typing = !m_times->isHidden();
  // While the panel is open every button and the list are disabled; Edit, Split and Delete also
  // need a chosen row.
  const bool any = action() != nullptr && !typing;
  const bool chosen_one = any && lvStretches->selected_row() >= 0;
  btnAdd->setEnabled(any);
  for (QPushButton* b : {btnEdit, btnSplit, btnDelete}) b->setEnabled(chosen_one);
  lvStretches->setEnabled(!typing);
}

void TfmStretches::select_stretch(int32_t id) {
  lvStretches->select_row(m_rows->row_of(id));
  // The selected row is scrolled into view.
  lvStretches->scrollTo(lvStretches->currentIndex());
}

void TfmStretches::add() {
  if (!action()) return;
  // The offered stretch ends at the current whole minute and starts half an hour before, in the
  // same offset: at 14:37:20 it runs from 14:07 to 14:37.
  const CxZonedTime end = whole_minute(now_zoned());
  // 0 marks that no stored stretch is being changed.
  m_editing = 0;
  m_times->open(StretchTimes::Task::Add, {end.utc - kOfferedSeconds, end.offset}, end);
  update_buttons();
}

const Stretch* TfmStretches::chosen_to_change() {
  const Stretch* s = chosen();
  if (!s) return nullptr;
  // The ledger is asked first; on a refusal the message is shown and no panel opens.
  if (const Problem p = m_session.ledger().can_change(s->id); p != Problem::None) {
    refuse(p);
    return nullptr;
  }
  // apply_times works on this identifier.
  m_editing = s->id;
  return s;
}

void TfmStretches::edit() {
  const Stretch* s = chosen_to_change();
  if (!s) return;
  m_times->open(StretchTimes::Task::Change, s->start, s->end);
  update_buttons();
}

void TfmStretches::split() {
  const Stretch* s = chosen_to_change();
  if (!s) return;
  // Halfway, on a whole minute when one lies inside the stretch.
  CxZonedTime at{s->start.utc + (s->end.utc - s->start.utc) / 2, s->start.offset};
  // Rounded down to its minute, it is kept only if still after the start: from 10:00:20 to
  // 10:01:10 the midpoint 10:00:45 would round to 10:00:00, before the start, so 10:00:45 stays.
  if (const CxZonedTime minute = whole_minute(at); minute.utc > s->start.utc) at = minute;
  m_times->open(StretchTimes::Task::Split, at, s->end);
  update_buttons();
}

void TfmStretches::remove() {
  const Stretch* s = chosen();
  if (!s) return;
  // A running stretch is refused before any question is asked.
  if (s->open()) return refuse(Problem::Running);
  const int32_t id = s->id;
  // The question is asked only when the AlertDeletion setting is on.
  if (m_session.settings().AlertDeletion &&
      !confirm(this, tr("Are you sure to delete this stretch?")))
    return;
  if (const Problem p = m_session.remove_stretch(id); p != Problem::None) return refuse(p);
  lvStretches->setFocus();
}

void TfmStretches::back() {
  // With no return page set, the actions page is shown.
  m_nav.show_page(return_page() != 0 ? return_page() : kPageActions, true);
}

void TfmStretches::apply_times() {
  const Action* a = action();
  // An action gone meanwhile closes the panel without saving.
  if (!a) return close_times();
  Problem p = Problem::None;
  switch (m_times->task()) {
    case StretchTimes::Task::Add:
      p = m_session.add_stretch(*a, m_times->start(), m_times->end());
      break;
    case StretchTimes::Task::Change:
      // Change and Split act on the stretch chosen when the panel opened, by its identifier.
      p = m_session.change_stretch(m_editing, m_times->start(), m_times->end());
      break;
    case StretchTimes::Task::Split:
      p = m_session.split_stretch(m_editing, m_times->start());
      break;
  }
  // On a refusal the panel stays open with the field at fault, where refuse can point at one.
  if (p != Problem::None) return refuse(p);
  // A stretch added, or the second part of a split, is the ledger's newest.
  const int32_t done = m_times->task() == StretchTimes::Task::Change
                           ? m_editing
                           : m_session.ledger().stretches().back().id;
  close_times();
  // The stretch just saved is selected and scrolled into view.
  select_stretch(done);
}

void TfmStretches::close_times() {
  const bool was_open = !m_times->isHidden();
  m_times->hide();
  m_editing = 0;
  update_buttons();
  // Focus returns to the list only if the panel was open, so closing it when the page is shown
  // leaves focus alone.
  if (was_open) lvStretches->setFocus();
}

void TfmStretches::refuse(Problem problem) {
  const bool typing = !m_times->isHidden();
  // Only while the panel is open can the message point at a field.
  const bool split = typing && m_times->task() == StretchTimes::Task::Split;
  QWidget* field = nullptr;
  QString why;
  switch (problem) {
    case Problem::Overlaps:
      why =
          tr("The stretch would overlap another stretch of this action. Choose a start and an "
             "end outside the others.");
      field = m_times->start_field();
      break;
    case Problem::EndNotAfterStart:
      why = split ? tr("The moment to split at must lie between the start and the end of the "
                       "stretch.")
                  : tr("The end must come after the start.");
      // For a split the one moment is at fault; otherwise the end.
      field = split ? m_times->start_field() : m_times->end_field();
      break;
    case Problem::TooLong:
      why = tr("A stretch cannot last longer than a year.");
      field = m_times->end_field();
      break;
    case Problem::Running:
      why = tr("The stretch is running: pause the action first.");
      // Running and carried time have no field to put right, so the panel closes after the
      // message.
      break;
    case Problem::Carried:
      why =
          tr("This time was counted before stretches were kept: it has no start or end to "
             "change.");
      break;
    case Problem::NoSuchStretch:
    case Problem::None:
      why = tr("The stretch is no longer there.");
      break;
  }
  show_error(this, why);
  // With a field at fault and the panel open, the panel stays for another try.
  if (field && typing) {
    field->setFocus();
    return;
  }
  close_times();
  lvStretches->setFocus();
}
