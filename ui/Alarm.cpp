/*
 * Lists the reminders the scheduler holds as rows that follow the scheduler's store, with a filter
 * field, the chosen reminder's details and buttons to open, dismiss, dismiss all or snooze. The
 * constructor builds the rows from the entries whose details have a type, lays out the page and
 * wires the signals. Filling with sync(false) rebuilds the rows, resets the snooze choice and
 * selects the first row shown. Each selection change, and each ticks_changed from the rows, runs
 * show_selection, which sets the buttons and the two labels. Dismissing and snoozing go through
 * the work session; dismissing all then returns to the page the alarm page returns to.
 */
#include "ui/Alarm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "ui/CoreTexts.h"
#include "ui/ListCells.h"
#include "ui/ListPage.h"
#include "ui/PageIds.h"
#include "ui/Pictures.h"
#include "ui/RecordListView.h"
#include "ui/Widgets.h"

namespace {

// The texts are only marked for translation in the context "TfmAlarm" and are translated when
// added to cbSnooze; the minutes ride along as each item's data.
const struct {
  const char* text;
  int minutes;
} kSnoozeChoices[] = {
    {QT_TRANSLATE_NOOP("TfmAlarm", "5 minutes"), 5},
    {QT_TRANSLATE_NOOP("TfmAlarm", "10 minutes"), 10},
    {QT_TRANSLATE_NOOP("TfmAlarm", "15 minutes"), 15},
    {QT_TRANSLATE_NOOP("TfmAlarm", "30 minutes"), 30},
    {QT_TRANSLATE_NOOP("TfmAlarm", "1 hour"), 60},
    {QT_TRANSLATE_NOOP("TfmAlarm", "2 hours"), 120},
    {QT_TRANSLATE_NOOP("TfmAlarm", "4 hours"), 240},
    {QT_TRANSLATE_NOOP("TfmAlarm", "8 hours"), 480},
    {QT_TRANSLATE_NOOP("TfmAlarm", "1 day"), 1440},
};
// The minutes used when the current snooze item's data does not convert to an int.
constexpr int kDefaultSnooze = 5;

}  // namespace

TfmAlarm::TfmAlarm(Navigator& nav, WorkSession& session) : TfmPage(nav, session, "TfmAlarm") {
  QLabel* lblTitle = page_heading(tr("Vantrel Wizard Reminders"), "lblTitle", this);
  auto* imgAlarm = named_label({}, "imgAlarm", this);
  imgAlarm->setPixmap(pictures::alarm(40));
  imgAlarm->setFixedSize(40, 40);
  lblDescription = named_label(tr("Description of the Event"), "lblDescription", this);
  QFont bold = lblDescription->font();
  bold.setBold(true);
  lblDescription->setFont(bold);
  lblStartTime = named_label(core_texts::start_time(0), "lblStartTime", this);

  // Title and width of each column; the titles are translated in the context "TfmAlarm" through
  // RecordListView::titles.
  const std::vector<RecordListView::Column> columns{{QT_TR_NOOP("Event Description"), 400},
                                                    {QT_TR_NOOP("Due in"), 120},
                                                    {QT_TR_NOOP("Type"), 160}};
  // How a row is drawn, sorted and searched: the static cell and sort_key give texts and keys, and
  // `searched` gives the name and notes the filter field matches against. An entry with neither an
  // action nor a someday item gives two empty views.
  RowLook<ReminderEntry> look;
  look.text = &TfmAlarm::cell;
  look.key = &TfmAlarm::sort_key;
  look.searched = [](const ReminderEntry& e) -> std::pair<std::string_view, std::string_view> {
    if (const Action* a = e.action()) return {a->name.view(), a->notes.view()};
    if (const SomedayItem* s = e.someday()) return {s->name.view(), s->notes.view()};
    return {};
  };
  m_rows = std::make_unique<RecordRows<ReminderEntry>>(RecordListView::titles("TfmAlarm", columns),
                                                       false, look, nullptr);
  const ZorvoAlarmMgr& alarms = session.alarms();
  // The predicate decides whether an entry the store reports gets a row, and the second lambda
  // gives the full list; both keep out entries whose details have no type. The lambda reads
  // `alarms` by reference, so it returns the scheduler's entries as they are when it is called.
  m_rows->follow(
      alarms, [](const ReminderEntry& e) { return details_of(e).type != nullptr; },
      [&alarms] {
        std::vector<const ReminderEntry*> entries;
        for (const ReminderEntry* e : alarms.entries())
          if (details_of(*e).type) entries.push_back(e);  // an entry of an unknown kind gets no row
        return entries;
      });
  lvEvent = new RecordListView("lvEvent", columns, m_rows.get(), this);
  edtFilter = make_filter_field(lvEvent, this);
  // Column 1 is made wide enough for the widest "Due in" text, so a long countdown is not cut.
  lvEvent->fit_column(1, core_texts::widest_due_in());
  m_first_field = lvEvent;

  btnOpen = list_button(tr("Open Item"), "btnOpen", this);
  btnDismiss = list_button(tr("Dismiss Item"), "btnDismiss", this);
  btnDismissAll = list_button(tr("Dismiss All"), "btnDismissAll", this);
  cbSnooze = new QComboBox(this);
  cbSnooze->setObjectName("cbSnooze");
  for (const auto& c : kSnoozeChoices) cbSnooze->addItem(tr(c.text), c.minutes);
  btnSnooze = list_button(tr("Snooze"), "btnSnooze", this);

  auto* heading = new QHBoxLayout;
  heading->addWidget(lblTitle);
  heading->addStretch();
  heading->addWidget(edtFilter);
  heading->addWidget(imgAlarm);
  auto* start_time = new QHBoxLayout;
  start_time->addWidget(named_label(tr("Start Time:"), "Label1", this));
  start_time->addWidget(lblStartTime, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  for (QPushButton* b : {btnOpen, btnDismiss, btnDismissAll}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(named_label(tr("Click \"Snooze\" to be reminded again in:"), "Label2", this));
  buttons->addWidget(cbSnooze);
  buttons->addWidget(btnSnooze);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 10, 18, 14);
  page->setSpacing(8);
  page->addLayout(heading);
  page->addWidget(lblDescription);
  page->addLayout(start_time);
  page->addWidget(lvEvent, 1);
  page->addLayout(buttons);

  // Besides selection changes, ticks_changed from the rows reruns show_selection, so the labels
  // and buttons are set afresh then as well.
  connect(lvEvent, &RecordListView::selection_changed, this, &TfmAlarm::show_selection);
  connect(m_rows.get(), &RecordListModel::ticks_changed, this, &TfmAlarm::show_selection);
  connect(lvEvent, &QAbstractItemView::doubleClicked, this, &TfmAlarm::open);
  connect(btnOpen, &QPushButton::clicked, this, &TfmAlarm::open);
  connect(btnDismiss, &QPushButton::clicked, this, &TfmAlarm::dismiss);
  connect(btnDismissAll, &QPushButton::clicked, this, &TfmAlarm::dismiss_all);
  connect(btnSnooze, &QPushButton::clicked, this, &TfmAlarm::snooze);
  // Nothing is selected yet, so the buttons start disabled and the labels show empty details.
  show_selection();
}

bool TfmAlarm::sync(bool commit) {
  // Leaving needs no saving here, so nothing is touched and the page never refuses.
  if (commit) return true;
  // Index 0 is the first choice, 5 minutes.
  cbSnooze->setCurrentIndex(0);
  m_rows->refill();
  // Selects the first row in sorted and filtered order so its details are shown at once.
  lvEvent->select_row(lvEvent->first_shown_row());
  show_selection();
  return true;
}

// Column 0 is the name on one line, column 1 the time left, any other column the translated
// reminder type.
QString TfmAlarm::cell(const ReminderEntry& entry, int column) {
  const ReminderDetails d = details_of(entry);
  switch (column) {
    case 0:
      return cells::one_line(d.name);
    case 1:
      // Counted to the moment itself, not to the reminder, afresh whenever it is shown.
      return core_texts::due_in(d.due - now());
    default:
      return core_texts::reminder_type(d.type);
  }
}

// Column 1 sorts by the moment itself rather than by the "Due in" text, so "2 hours" sorts before
// "1 day".
SortKey TfmAlarm::sort_key(const ReminderEntry& entry, int column) {
  const ReminderDetails d = details_of(entry);
  switch (column) {
    case 0:
      return d.name;
    case 1:
      return d.due;
    default:
      return {};  // by the text shown: the type as translated, not the core's text
  }
}

// The entry behind the selected row, or null when no row is selected.
const ReminderEntry* TfmAlarm::selected() const {
  return m_rows->record(lvEvent->selected_row());
}

void TfmAlarm::show_selection() {
  const ReminderEntry* e = selected();
  // Open, Dismiss and Snooze need a selected entry; Dismiss All needs at least one row that passes
  // the filter, since it counts the rows of the sorted and filtered order.
  for (QPushButton* b : {btnOpen, btnDismiss, btnSnooze}) b->setEnabled(e != nullptr);
  btnDismissAll->setEnabled(lvEvent->order().rowCount() > 0);
  // With no selection a default ReminderDetails fills the labels.
  const ReminderDetails d = e ? details_of(*e) : ReminderDetails{};
  lblDescription->setText(cells::one_line(d.name));
  lblStartTime->setText(core_texts::start_time(d.started));
}

// Opens the editor for the action or someday item behind the selection, passing kPageAlarm along;
// an entry with neither opens nothing.
void TfmAlarm::open() {
  const ReminderEntry* e = selected();
  if (!e) return;
  if (const Action* a = e->action())
    m_nav.open_editor(kPageOneAction, a, kPageAlarm);
  else if (const SomedayItem* s = e->someday())
    m_nav.open_editor(kPageOneSomeday, s, kPageAlarm);
}

void TfmAlarm::dismiss() {
  // The scheduler lets the entry go, and its row goes with it.
  if (const ReminderEntry* e = selected()) m_session.dismiss(e);
}

void TfmAlarm::dismiss_all() {
  // What the user sees and whose time has come: a reminder listed for a later time stays
  // scheduled, and so does one the filter hides. Their rows go in one walk.
  std::vector<const ReminderEntry*> shown;
  const QSortFilterProxyModel& order = lvEvent->order();
  shown.reserve(static_cast<std::size_t>(order.rowCount()));
  // Each row of the sorted and filtered order is mapped back to its source row to get its entry.
  for (int r = 0; r < order.rowCount(); ++r)
    shown.push_back(m_rows->record(order.mapToSource(order.index(r, 0)).row()));
  m_session.dismiss_due(shown);
  // Once the shown reminders are gone, the page gives way to the page it returns to.
  m_nav.show_page(return_page(), true);
}

void TfmAlarm::snooze() {
  const ReminderEntry* e = selected();
  if (!e) return;
  bool chosen = false;
  // `chosen` is false when the current data does not convert to an int, and then the default
  // snooze is used.
  int minutes = cbSnooze->currentData().toInt(&chosen);
  m_session.snooze(e, chosen ? minutes : kDefaultSnooze);
  // The entry stays with the scheduler; its row comes back the next time the page is shown.
  m_rows->remove(e);
}
