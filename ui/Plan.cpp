/*
 * Processes inbox items one at a time. The list on the left shows the unprocessed items, and
 * selecting one loads its state into the radio buttons, the linked descriptions and the processed
 * box. Each radio button that turns on, and each change of the box, is reported to the work
 * session for the shown item at once. The whole decision is handed to decide when another item is
 * selected or the page is left. The edit buttons open the editor for the shown item or for a
 * record the session links to it, with this page to return to. A removal of the shown item from
 * the inbox store makes the page forget it.
 */
#include "ui/Plan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/WorkSession.h"
#include "ui/Ansi.h"
#include "ui/CoreTexts.h"
#include "ui/LinkLabel.h"
#include "ui/ListCells.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/RecordListView.h"
#include "ui/RecordRows.h"
#include "ui/Widgets.h"

namespace {

// Creates a radio button under `parent` and gives it `name` as its objectName.
QRadioButton* radio(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QRadioButton(caption, parent);
  b->setObjectName(name);
  return b;
}

// The text of the record an item became: shown only.
QLineEdit* shown_text(const char* name, QWidget* parent) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  t->setReadOnly(true);
  // Disabled as well as read-only, so the field takes no focus and is skipped by Tab.
  t->setEnabled(false);
  return t;
}

QPushButton* edit_button(const char* name, QWidget* parent) {
  // A free function has no tr(), so the caption is translated in the "TfmPlan" context, the same
  // as the page's own strings.
  auto* b = new QPushButton(QCoreApplication::translate("TfmPlan", "Edit"), parent);
  b->setObjectName(name);
  b->setMinimumWidth(64);
  return b;
}

// The rows of the options on a tab, below one another.
QGridLayout* option_grid(QWidget* tab) {
  auto* grid = new QGridLayout(tab);
  grid->setContentsMargins(12, 14, 12, 10);
  grid->setVerticalSpacing(12);
  // Column 1 holds the text fields and takes the spare width. The empty row 3 takes the spare
  // height, which keeps the option rows at the top of the tab.
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(3, 1);
  return grid;
}

// One thing an item can become: its option, the description of the record it became, and the
// button that opens that record.
struct OptionNames {
  QString caption;
  const char* radio;
  const char* text;
  const char* edit;
};

void add_option(QGridLayout* grid, int row, const OptionNames& names, QRadioButton*& option,
                QLineEdit*& text, QPushButton*& edit) {
  // option_grid created the grid on the tab, so its parent widget is the tab, and the three
  // widgets become the tab's children.
  QWidget* tab = grid->parentWidget();
  option = radio(names.caption, names.radio, tab);
  text = shown_text(names.text, tab);
  edit = edit_button(names.edit, tab);
  grid->addWidget(option, row, 0);
  grid->addWidget(text, row, 1);
  grid->addWidget(edit, row, 2);
}

QButtonGroup* group_of(std::initializer_list<QRadioButton*> buttons, QObject* parent) {
  auto* g = new QButtonGroup(parent);
  // Inside a group, the group rather than the shared parent decides which buttons exclude one
  // another.
  for (QRadioButton* b : buttons) g->addButton(b);
  return g;
}

}  // namespace

TfmPlan::TfmPlan(Navigator& nav, WorkSession& session) : TfmPage(nav, session, "TfmPlan") {
  // The handlers are connected before reset, so reset's select_and_run sets the tab and the edit
  // buttons. With no item shown yet, nothing is reported to the session.
  build();
  connect_handlers();
  reset();
  // The subscription is kept in m_changes. Forgetting the item when the store removes it keeps
  // m_item from pointing at a record that is gone.
  m_changes = session.inbox().listen([this](const ZorvoInboxItemMgr::Notice& change) {
    if (m_item && change.removes(m_item)) forget_item();
  });
}

void TfmPlan::build() {
  QLabel* Label1 = page_heading(tr("Process Inbox Stuff Here:"), "Label1", this);
  auto* lblInbox = new LinkLabel(tr("( Go To Inbox )"), "lblInbox", this);
  QFont bold = lblInbox->font();
  bold.setBold(true);
  lblInbox->setFont(bold);
  connect(lblInbox, &LinkLabel::clicked, this, [this] { m_nav.show_page(kPageInbox, true); });

  const std::vector<RecordListView::Column> columns{{QT_TR_NOOP("Description"), 200}};
  RowLook<InboxItem> look;
  // Only the name is shown, cut to one line. The same name serves as the sort key.
  look.text = [](const InboxItem& item, int) { return cells::one_line(item.name.view()); };
  look.key = [](const InboxItem& item, int) -> SortKey { return item.name.view(); };
  m_rows = std::make_unique<RecordRows<InboxItem>>(RecordListView::titles("TfmPlan", columns),
                                                   false, look, nullptr);
  // The shown item keeps its row until the page is shown again, also once it is processed.
  m_rows->follow(
      m_session.inbox(),
      [this](const InboxItem& item) {
        // The shown item is matched by address, so m_item must point to the record held by the
        // store.
        return item.process_status != kProcessed || &item == m_item;
      },
      [this] {
        // The refill puts in unprocessed items only, so a shown item processed meanwhile drops out
        // when the page is next filled.
        std::vector<const InboxItem*> unprocessed;
        for (const InboxItem* i : m_session.inbox().records())
          if (i->process_status != kProcessed) unprocessed.push_back(i);
        return unprocessed;
      });
  lvItem = new RecordListView("lvItem", columns, m_rows.get(), this);
  lvItem->setMinimumWidth(230);
  lvItem->setMaximumWidth(260);
  // The list takes the keyboard focus when the page is shown.
  m_first_field = lvItem;

  edtDesc = shown_text("edtDesc", this);
  btnItemEdit = edit_button("btnItemEdit", this);
  rbtnActionable = radio(tr("Yes"), "rbtnActionable", this);
  rbtnNotActionable = radio(tr("No"), "rbtnNotActionable", this);
  group_of({rbtnActionable, rbtnNotActionable}, this);

  pDetail = new QTabWidget(this);
  pDetail->setObjectName("pDetail");
  // The tabs are created without a parent; addTab gives them one.
  tActionable = new QWidget;
  tActionable->setObjectName("tActionable");
  tNotActionable = new QWidget;
  tNotActionable->setObjectName("tNotActionable");
  pDetail->addTab(tActionable, tr("Process Actionable Stuff"));
  pDetail->addTab(tNotActionable, tr("Process Non-Actionable Stuff"));

  QGridLayout* actionable = option_grid(tActionable);
  add_option(actionable, 0,
             {tr("One Step Next Action"), "rbtnAction", "edtAction", "btnActionEdit"}, rbtnAction,
             edtAction, btnActionEdit);
  add_option(actionable, 1,
             {tr("Project (Multi-Steps)"), "rbtnProject", "edtProject", "btnProjectEdit"},
             rbtnProject, edtProject, btnProjectEdit);
  group_of({rbtnAction, rbtnProject}, this);

  QGridLayout* not_actionable = option_grid(tNotActionable);
  rbtnTrash = radio(tr("Move to Trash and Ignore it"), "rbtnTrash", tNotActionable);
  // Trash has no linked record, so its button spans all three columns.
  not_actionable->addWidget(rbtnTrash, 0, 0, 1, 3);
  add_option(not_actionable, 1,
             {tr("Add to Someday/Maybe List:"), "rbtnSomeday", "edtSomeday", "btnSomedayEdit"},
             rbtnSomeday, edtSomeday, btnSomedayEdit);
  add_option(not_actionable, 2, {tr("Add to Reference:"), "rbtnRef", "edtRef", "btnRefEdit"},
             rbtnRef, edtRef, btnRefEdit);
  // This group is kept so that show_not_actionable can clear its choice.
  m_not_actionable = group_of({rbtnTrash, rbtnSomeday, rbtnRef}, this);

  cbProcess = new QCheckBox(
      tr("This stuff is processed completely and shall be removed from inbox."), this);
  cbProcess->setObjectName("cbProcess");

  auto* heading = new QHBoxLayout;
  heading->addWidget(Label1);
  heading->addSpacing(12);
  heading->addWidget(lblInbox);
  heading->addStretch();

  auto* decision = new QGridLayout;
  decision->setHorizontalSpacing(10);
  decision->setVerticalSpacing(10);
  decision->addWidget(named_label(tr("Description:"), "Label2", this), 0, 0);
  decision->addWidget(edtDesc, 0, 1);
  decision->addWidget(btnItemEdit, 0, 2);
  auto* yes_no = new QHBoxLayout;
  yes_no->setSpacing(24);
  yes_no->addWidget(rbtnActionable);
  yes_no->addWidget(rbtnNotActionable);
  yes_no->addStretch();
  decision->addWidget(named_label(tr("Actionable:"), "Label3", this), 1, 0);
  decision->addLayout(yes_no, 1, 1, 1, 2);
  decision->addWidget(pDetail, 2, 0, 1, 3);
  decision->addWidget(cbProcess, 3, 0, 1, 3);
  decision->setColumnStretch(1, 1);
  decision->setRowStretch(2, 1);

  auto* body = new QHBoxLayout;
  body->setSpacing(14);
  body->addWidget(lvItem);
  // The list keeps between 230 and 260 pixels, and the decision side takes the rest of the width.
  body->addLayout(decision, 1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 12);
  page->setSpacing(10);
  page->addLayout(heading);
  page->addLayout(body, 1);
}

void TfmPlan::connect_handlers() {
  connect(lvItem, &RecordListView::selection_changed, this, &TfmPlan::selection_changed);
  // A radio button's handling runs whenever it becomes selected, by the user or by the page;
  // the box's whenever it changes, except while an item loads.
  for (QRadioButton* b : {rbtnActionable, rbtnNotActionable, rbtnAction, rbtnProject, rbtnTrash,
                          rbtnSomeday, rbtnRef})
    connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
      // Only the button that turns on runs its handling; the one that turns off is ignored, so
      // each change runs the handling once.
      if (on) run_handling(b);
    });
  connect(cbProcess, &QCheckBox::toggled, this, &TfmPlan::box_handling);

  // The handoff is copied into each connection. With no item shown, a click does nothing.
  auto when_item = [this](QPushButton* b, auto handoff) {
    connect(b, &QPushButton::clicked, this, [this, handoff] {
      if (m_item) handoff(*m_item);
    });
  };
  when_item(btnItemEdit, [this](const InboxItem& item) {
    m_nav.open_editor(kPageOneItem, &item, kPageProcess);
  });
  when_item(btnActionEdit, [this](const InboxItem& item) {
    // The editor is given whatever record the session links to the item as its next action, and
    // returns to this page.
    m_nav.open_editor(kPageOneAction, m_session.next_action_for(item), kPageProcess);
  });
  when_item(btnProjectEdit, [this](const InboxItem& item) {
    m_nav.open_editor(kPageOneProject, m_session.project_for(item), kPageProcess);
  });
  when_item(btnSomedayEdit, [this](const InboxItem& item) {
    m_nav.open_editor(kPageOneSomeday, m_session.someday_for(item), kPageProcess);
  });
  when_item(btnRefEdit, [this](const InboxItem& item) {
    m_nav.open_editor(kPageOneRef, m_session.reference_for(item), kPageProcess);
  });
}

bool TfmPlan::sync(bool commit) {
  if (commit) {
    // What the user decided on the shown item is complete the moment the page is left: the
    // item that is left is marked changed, so the next save, or the exit's, keeps it.
    if (m_item) this->commit();
    return true;
  }
  // When the shown item is still listed, its row is selected again; otherwise the first shown row
  // is.
  m_rows->refill();
  const int row = m_rows->row_of(m_item);
  // Selecting a row loads its item; an item no longer listed is committed and left.
  lvItem->select_row(row >= 0 ? row : lvItem->first_shown_row());
  return true;
}

void TfmPlan::selection_changed() {
  const InboxItem* selected = m_rows->record(lvItem->selected_row());
  // With no row selected, the shown item and its widgets stay as they are.
  if (!selected) return;
  if (selected != m_item) {
    // The old item is committed before m_item moves on, because commit reads the widgets, which
    // still show the old item. Selecting the same item again only reloads it.
    if (m_item) commit();
    m_item = selected;
  }
  load();
}

void TfmPlan::load() {
  // Runs only after m_item is set, so the dereference is valid.
  const InboxItem& item = *m_item;
  edtDesc->setText(from_ansi(item.name.view()));
  {
    const QSignalBlocker quiet(cbProcess);  // loading does not run the box's handling
    cbProcess->setChecked(item.process_status == kProcessed);
  }
  const Outcome outcome = recorded_outcome(item);
  // Any nonzero value counts as actionable. select_and_run also runs the handling when "Yes" was
  // already checked, which reports the item's answer to the session again and sets the tabs.
  if (item.actionable != 0) {
    select_and_run(rbtnActionable);
    (outcome == Outcome::Project ? rbtnProject : rbtnAction)->setChecked(true);
  } else {
    select_and_run(rbtnNotActionable);
  }
  // Also for an actionable item: should the user answer "No", the options show the item's own
  // links, never a choice left over from another item.
  const Outcome not_actionable = not_actionable_outcome(item);
  // An Undecided outcome clears the not-actionable choice and disables both of its edit buttons.
  show_not_actionable(not_actionable);
  const struct {
    QLineEdit* text;
    Outcome shows;
  } texts[] = {{edtAction, Outcome::NextAction},
               {edtProject, Outcome::Project},
               {edtSomeday, Outcome::Someday},
               {edtRef, Outcome::Reference}};
  for (const auto& t : texts) {
    // A field gets text only for the recorded outcome or the not-actionable one, and the others
    // are cleared. For an item with the Project outcome and an Undecided not-actionable outcome,
    // only edtProject is filled.
    const bool shown = t.shows == outcome || t.shows == not_actionable;
    t.text->setText(
        shown ? core_texts::linked_description(m_session.processing_stores(), item, t.shows)
              : QString());
  }
}

void TfmPlan::commit() {
  // Reads the widgets, so it must run while they still show m_item.
  m_session.decide(*m_item,
                   {rbtnActionable->isChecked(), not_actionable_choice(), cbProcess->isChecked()});
}

void TfmPlan::reset() {
  edtDesc->clear();
  // select_and_run also runs the handling when the button was already checked. With m_item null,
  // nothing here reaches the session; the box's change runs box_handling, which does nothing
  // without an item.
  select_and_run(rbtnActionable);
  cbProcess->setChecked(false);
  select_and_run(rbtnAction);
  edtAction->clear();
  edtProject->clear();
  show_not_actionable(Outcome::Undecided);
  edtSomeday->clear();
  edtRef->clear();
}

void TfmPlan::show_not_actionable(Outcome outcome) {
  // Any other outcome, including Undecided, leaves option null, and the current choice is cleared
  // below.
  QRadioButton* option = outcome == Outcome::Someday     ? rbtnSomeday
                         : outcome == Outcome::Reference ? rbtnRef
                         : outcome == Outcome::Trash     ? rbtnTrash
                                                         : nullptr;
  if (option) {
    // Turning the option on runs its handling through the toggled signal, which sets its edit
    // button.
    option->setChecked(true);
    return;
  }
  if (QAbstractButton* chosen = m_not_actionable->checkedButton()) {
    // An exclusive group never lets its last choice go by itself.
    m_not_actionable->setExclusive(false);
    chosen->setChecked(false);
    m_not_actionable->setExclusive(true);
  }
  // With no option chosen, neither linked record can be opened.
  btnSomedayEdit->setEnabled(false);
  btnRefEdit->setEnabled(false);
}

void TfmPlan::forget_item() {
  // Its row goes (the list lets it go, and leaves no row selected in its place), and nothing of
  // it is committed.
  m_item = nullptr;
  reset();
}

void TfmPlan::select_and_run(QRadioButton* button) {
  // setChecked on a button that is already checked emits no toggled, so the handling is run
  // directly.
  if (button->isChecked())
    run_handling(button);
  else
    button->setChecked(true);  // runs the handling
}

void TfmPlan::run_handling(QRadioButton* button) {
  // Dispatches on which button turned on. The Yes and No buttons set the tabs; the others enable
  // the edit button that matches their option.
  if (button == rbtnActionable) return set_actionable(true);
  if (button == rbtnNotActionable) return set_actionable(false);
  const bool action = button == rbtnAction, project = button == rbtnProject;
  if (action || project) {
    btnActionEdit->setEnabled(action);
    btnProjectEdit->setEnabled(project);
    return;
  }
  btnSomedayEdit->setEnabled(button == rbtnSomeday);
  btnRefEdit->setEnabled(button == rbtnRef);
  // Choosing trash reports the box's current state for the item again.
  if (button == rbtnTrash) box_handling();
}

void TfmPlan::set_actionable(bool actionable) {
  // Only reported when an item is shown; the tab rule is applied either way.
  if (m_item) m_session.answer_actionable(*m_item, actionable);
  apply_tab_rule();
}

void TfmPlan::apply_tab_rule() {
  const bool actionable = rbtnActionable->isChecked();
  QWidget* shown = actionable ? tActionable : tNotActionable;
  QWidget* hidden = actionable ? tNotActionable : tActionable;
  // The other tab is hidden only after this one is visible and current, so the hidden tab is never
  // the current one.
  pDetail->setTabVisible(pDetail->indexOf(shown), true);
  shown->setEnabled(true);
  pDetail->setCurrentWidget(shown);
  pDetail->setTabVisible(pDetail->indexOf(hidden), false);
  // Nothing on the hidden tab can be used, not even by a way around its tab.
  hidden->setEnabled(false);
}

void TfmPlan::box_handling() {
  // Passes the box's current state, so calling it again repeats the same answer.
  if (m_item) m_session.answer_processed(*m_item, cbProcess->isChecked());
}

Outcome TfmPlan::not_actionable_choice() const {
  // In the exclusive group at most one button is checked. With none checked, as after
  // show_not_actionable(Undecided), the result is Undecided.
  if (rbtnSomeday->isChecked()) return Outcome::Someday;
  if (rbtnRef->isChecked()) return Outcome::Reference;
  if (rbtnTrash->isChecked()) return Outcome::Trash;
  return Outcome::Undecided;
}
