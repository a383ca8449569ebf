/*
 * Shows the outline of all projects and actions as a tree, with a tab widget beside it. Selecting
 * a node runs apply_selection_rule: a group shows its list tab, while a project or action shows
 * its read-only details tab and becomes the chosen record, kept as m_chosen and m_chosen_record.
 * Edits open the navigator's editor pages, and deletes go through the session. Store notices
 * arrive in follow(). Removals are forgotten at once, so a removed record is never left chosen.
 * Other notices queue one rebuild_tree while the page is visible. m_ready stops selection changes
 * made by the code itself from running the selection rule.
 */
#include "ui/Review.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/misc/CxDateTime.h"
#include "ui/Ansi.h"
#include "ui/CutTextTips.h"
#include "ui/DateTimePickers.h"
#include "ui/ListCells.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/Prompts.h"
#include "ui/RecordListView.h"
#include "ui/TextFields.h"
#include "ui/Widgets.h"

#include <QCoreApplication>
#include <functional>

namespace {

using Kind = ReviewTreeModel::Kind;

// Every button on the page gets the same minimum width.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setMinimumWidth(110);
  return b;
}

// A list of projects or actions by their descriptions, which follows their store.
template <class Store>
std::unique_ptr<RecordRows<typename Store::Record>> names_of(
    const Store& store, const char* title,
    std::function<bool(const typename Store::Record&)> listed,
    std::function<std::vector<const typename Store::Record*>()> all) {
  using R = typename Store::Record;
  // Rows are shown and sorted by the record's name on a single line; the column title is
  // translated in the TfmReview context.
  RowLook<R> look;
  look.text = [](const R& r, int) { return cells::one_line(r.name.view()); };
  look.key = [](const R& r, int) -> SortKey { return r.name.view(); };
  auto rows =
      std::make_unique<RecordRows<R>>(QStringList{QCoreApplication::translate("TfmReview", title)},
                                      false, std::move(look), nullptr);
  // The rows list the records that pass listed, in the form all gives them, and keep up with the
  // store's changes from then on.
  rows->follow(store, std::move(listed), std::move(all));
  return rows;
}

template <class R>
std::vector<const R*> all_of(const ZorvoStore<R>& store) {
  // Pointers to every record, in the order the store gives them.
  std::vector<const R*> all;
  all.reserve(store.count());
  for (const R* r : store.records()) all.push_back(r);
  return all;
}

QLineEdit* shown_line(const char* name, QWidget* parent) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  // Disabled: the details only show values.
  t->setEnabled(false);
  return t;
}

NotesField* shown_notes(const char* name, QWidget* parent) {
  auto* m = new NotesField(name, 2047, parent);
  // Disabled, and capped at 56 pixels high so the list below keeps the room.
  m->setEnabled(false);
  m->setMaximumHeight(56);
  return m;
}

// The type of an action, shown only.
QRadioButton* shown_type(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QRadioButton(caption, parent);
  b->setObjectName(name);
  b->setEnabled(false);
  return b;
}

QHBoxLayout* button_row(const std::vector<QPushButton*>& buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  for (QPushButton* b : buttons) row->addWidget(b);
  // The closing stretch keeps the buttons on the left.
  row->addStretch();
  return row;
}

}  // namespace

TfmReview::TfmReview(Navigator& nav, WorkSession& session) : TfmPage(nav, session, "TfmReview") {
  const ZorvoProjectMgr& projects = session.projects();
  const ZorvoActionMgr& actions = session.actions();
  // The two list tabs take every record.
  auto any = [](const auto&) { return true; };
  m_all_projects = names_of(projects, QT_TRANSLATE_NOOP("TfmReview", "Project Description"), any,
                            [&projects] { return all_of(projects); });
  m_all_actions = names_of(actions, QT_TRANSLATE_NOOP("TfmReview", "Action Description"), any,
                           [&actions] { return all_of(actions); });
  // Read at each call, so the step list follows whichever project is chosen at the moment. With no
  // project chosen the id is 0, and the predicate then lists no action at all.
  auto chosen_id = [this] {
    const Project* p = chosen_project();
    return p ? p->id : 0;
  };
  m_steps = names_of(
      actions, QT_TRANSLATE_NOOP("TfmReview", "Action Descriptions"),
      [chosen_id](const Action& a) { return chosen_id() != 0 && a.project_id == chosen_id(); },
      [this, chosen_id] { return steps_of(m_session.actions(), chosen_id()); });
  // build() creates the buttons that connect_buttons() wires, so it must run first.
  build();
  connect_buttons();
  // Projects and actions both report to follow(), tagged with the kind of choice they could
  // affect.
  m_project_changes = projects.listen(
      [this](const ZorvoProjectMgr::Notice& change) { follow(change, Chosen::Project); });
  m_action_changes = actions.listen(
      [this](const ZorvoActionMgr::Notice& change) { follow(change, Chosen::Action); });
}

void TfmReview::build() {
  QLabel* lblTitle = page_heading(tr("Review All Projects and Actions"), "lblTitle", this);

  m_tree = new ReviewTreeModel(this);
  tvData = new QTreeView(this);
  tvData->setObjectName("tvData");
  tvData->setModel(m_tree);
  tvData->setHeaderHidden(true);
  tvData->setUniformRowHeights(true);
  tvData->setIconSize(QSize(24, 24));
  tvData->setSelectionMode(QAbstractItemView::SingleSelection);
  tvData->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvData->setFixedWidth(270);
  tvData->setItemDelegate(new CutTextTips(tvData));  // a name cut by the narrow tree can be read
  keep_selection_visible(tvData);
  m_first_field = tvData;
  // Every selection change comes through node_selected, which ignores it while m_ready is false.
  connect(tvData->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TfmReview::node_selected);

  pMain = new QTabWidget(this);
  pMain->setObjectName("pMain");
  build_project_tab();
  build_action_tab();
  // Each entry's third member receives its button, so btnAddProject and the rest exist before
  // connect_buttons() runs.
  lvAllProjects =
      add_list_tab(tAllProjects, {"tAllProjects",
                                  tr("All Projects"),
                                  "lvAllProjects",
                                  {QT_TR_NOOP("Project Description"), 400},
                                  m_all_projects.get(),
                                  {{tr("Add New Project"), "btnAddProject", &btnAddProject},
                                   {tr("Delete Project"), "btnDelProject", &btnDelProject},
                                   {tr("Edit Project"), "btnEditProject", &btnEditProject}}});
  lvAllActions =
      add_list_tab(tAllActions, {"tAllActions",
                                 tr("All Actions"),
                                 "lvAllActions",
                                 {QT_TR_NOOP("Action Description"), 400},
                                 m_all_actions.get(),
                                 {{tr("Add New Action"), "btnAddAction", &btnAddAction},
                                  {tr("Edit Action"), "btnEditAction", &btnEditAction},
                                  {tr("Delete Action"), "btnDelAction", &btnDelAction}}});

  auto* body = new QHBoxLayout;
  body->setSpacing(12);
  body->addWidget(tvData);
  body->addWidget(pMain, 1);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 12);
  page->setSpacing(10);
  page->addWidget(lblTitle);
  page->addLayout(body, 1);
}

QWidget* TfmReview::add_tab(const char* name, const QString& title) {
  // Created without a parent; addTab makes the tab widget its owner.
  auto* tab = new QWidget;
  tab->setObjectName(name);
  pMain->addTab(tab, title);
  return tab;
}

RecordListView* TfmReview::add_list_tab(QWidget*& tab, const ListTab& info) {
  // The tab is written back through the reference, so tAllProjects and tAllActions are set by this
  // call.
  tab = add_tab(info.tab_name, info.title);
  auto* list = new RecordListView(info.list_name, {info.column}, info.rows, tab);
  std::vector<QPushButton*> buttons;
  for (const TabButton& b : info.buttons)
    buttons.push_back(*b.made = button(b.caption, b.name, tab));
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(list, 1);
  layout->addLayout(button_row(buttons));
  return list;
}

void TfmReview::build_project_tab() {
  tProject = add_tab("tProject", tr("Project Details"));
  edtProjectDesc = shown_line("edtProjectDesc", tProject);
  memProjectNotes = shown_notes("memProjectNotes", tProject);
  lvAction = new RecordListView("lvAction", {{QT_TR_NOOP("Action Descriptions"), 400}},
                                m_steps.get(), tProject);
  btnProjectEdit = button(tr("Edit Project Details"), "btnProjectEdit", tProject);
  btnProjectDel = button(tr("Delete This Project"), "btnProjectDel", tProject);
  auto* tab = new QGridLayout(tProject);
  tab->setVerticalSpacing(6);
  tab->addWidget(named_label(tr("Description:"), "Label1", tProject), 0, 0);
  tab->addWidget(edtProjectDesc, 0, 1);
  tab->addWidget(named_label(tr("Notes:"), "Label2", tProject), 1, 0, Qt::AlignTop);
  tab->addWidget(memProjectNotes, 1, 1);
  tab->addWidget(lvAction, 2, 0, 1, 2);
  tab->addLayout(button_row({btnProjectEdit, btnProjectDel}), 3, 0, 1, 2);
  // The step list takes all spare height and the field column all spare width.
  tab->setRowStretch(2, 1);
  tab->setColumnStretch(1, 1);
}

void TfmReview::build_action_tab() {
  tAction = add_tab("tAction", tr("Action Details"));
  edtActionDesc = shown_line("edtActionDesc", tAction);
  memActionNotes = shown_notes("memActionNotes", tAction);
  // The details show values only: nothing entered there would be stored.
  rbtnASAP = shown_type(tr("Do it ASAP"), "rbtnASAP", tAction);
  rbtnDelegate = shown_type(tr("Delegate:"), "rbtnDelegate", tAction);
  // Read-only rather than disabled, unlike the other details fields.
  edtDelegate = new QLineEdit(tAction);
  edtDelegate->setObjectName("edtDelegate");
  edtDelegate->setReadOnly(true);
  rbtnSchedule = shown_type(tr("Schedule"), "rbtnSchedule", tAction);
  m_schedule = std::make_unique<DateTimePickers>("pkScheduleDate", "pkScheduleTime", tAction);
  pkScheduleDate = m_schedule->date;
  pkScheduleTime = m_schedule->time;
  pkScheduleDate->setReadOnly(true);
  pkScheduleTime->setReadOnly(true);
  btnActionEdit = button(tr("Edit Action Details"), "btnActionEdit", tAction);
  btnActionDel = button(tr("Delete This Action"), "btnActionDel", tAction);

  auto* tab = new QGridLayout(tAction);
  tab->setVerticalSpacing(6);
  tab->addWidget(named_label(tr("Description:"), "Label3", tAction), 0, 0);
  tab->addWidget(edtActionDesc, 0, 1, 1, 3);
  tab->addWidget(named_label(tr("Notes:"), "Label4", tAction), 1, 0, Qt::AlignTop);
  tab->addWidget(memActionNotes, 1, 1, 1, 3);
  tab->addWidget(named_label(tr("Type:"), "Label5", tAction), 2, 0);
  tab->addWidget(rbtnASAP, 2, 1);
  tab->addWidget(rbtnDelegate, 3, 1);
  tab->addWidget(edtDelegate, 3, 2, 1, 2);
  tab->addWidget(rbtnSchedule, 4, 1);
  tab->addWidget(pkScheduleDate, 4, 2);
  tab->addWidget(pkScheduleTime, 4, 3);
  // The buttons sit in row 6, and the empty row 5 takes the spare height, so the fields stay at
  // the top.
  tab->addLayout(button_row({btnActionEdit, btnActionDel}), 6, 0, 1, 4);
  tab->setRowStretch(5, 1);
  tab->setColumnStretch(3, 1);
}

void TfmReview::connect_buttons() {
  auto on = [this](QPushButton* b, auto handler) {
    connect(b, &QPushButton::clicked, this, handler);
  };
  on(btnAddProject,
     [this] { m_nav.open_editor(kPageOneProject, m_session.create<Project>(), kPageReview); });
  on(btnEditProject, [this] {
    // Both the list buttons and the details buttons act only when there is a record to act on.
    if (const Project* p = m_all_projects->record(lvAllProjects->selected_row()))
      m_nav.open_editor(kPageOneProject, p, kPageReview);
  });
  on(btnDelProject, [this] { delete_listed_project(); });
  on(btnProjectEdit, [this] {
    if (const Project* p = chosen_project()) m_nav.open_editor(kPageOneProject, p, kPageReview);
  });
  on(btnProjectDel, [this] { delete_chosen(); });
  on(btnAddAction,
     [this] { m_nav.open_editor(kPageOneAction, m_session.create<Action>(), kPageReview); });
  on(btnEditAction, [this] {
    if (const Action* a = m_all_actions->record(lvAllActions->selected_row()))
      m_nav.open_editor(kPageOneAction, a, kPageReview);
  });
  on(btnDelAction, [this] { delete_listed_action(); });
  on(btnActionEdit, [this] {
    if (const Action* a = chosen_action()) m_nav.open_editor(kPageOneAction, a, kPageReview);
  });
  on(btnActionDel, [this] { delete_chosen(); });
  // A change of selection in either list enables or disables its edit and delete buttons.
  for (RecordListView* list : {lvAllProjects, lvAllActions})
    connect(list, &RecordListView::selection_changed, this, &TfmReview::update_list_buttons);
}

bool TfmReview::sync(bool commit) {
  // Filling the page rebuilds the tree; leaving is always allowed.
  if (!commit) rebuild_tree();
  return true;
}

void TfmReview::rebuild_tree() {
  // The rebuild resets the model and selection, so the selection rule is held off until the choice
  // is restored below.
  m_ready = false;
  // The projects the user opened stay open, and the groups as the user left them.
  const bool first = !m_shown;
  // On the first show both groups start open; later they keep the state the user left.
  const bool projects_open = first || tvData->isExpanded(m_tree->all_projects());
  const bool simple_open = first || tvData->isExpanded(m_tree->simple_actions());
  // Open projects are remembered by their record, not by index, because the indexes do not survive
  // the rebuild; any project that still has a node is opened again.
  const std::vector<const void*> open_projects =
      m_tree->projects_where([this](const QModelIndex& i) { return tvData->isExpanded(i); });
  m_outline.rebuild(m_session.projects(), m_session.actions());
  m_tree->rebuild(m_outline);
  tvData->setExpanded(m_tree->all_projects(), projects_open);
  tvData->setExpanded(m_tree->simple_actions(), simple_open);
  for (const void* project : open_projects)
    if (QModelIndex node = m_tree->index_of(Kind::Project, project); node.isValid())
      tvData->expand(node);
  m_shown = true;
  m_ready = true;

  // The choice of the last show again, by record: a tab of a list chooses its group.
  QWidget* tab = pMain->currentWidget();
  // A list tab keeps its group. A chosen project or action is chosen again if its node still
  // exists, and otherwise its group's list is shown. With nothing chosen, the page falls back to
  // all projects.
  if (tab == tAllProjects) return choose_node(m_tree->all_projects());
  if (tab == tAllActions) return choose_node(m_tree->simple_actions());
  if (m_chosen == Chosen::Project) {
    QModelIndex node = m_tree->index_of(Kind::Project, m_chosen_record);
    if (node.isValid()) return choose_node(node, tProject);
    return choose_node(m_tree->all_projects(), tAllProjects);
  }
  if (m_chosen == Chosen::Action) {
    QModelIndex node = m_tree->index_of(Kind::Action, m_chosen_record);
    if (node.isValid()) return choose_node(node, tAction);
    return choose_node(m_tree->simple_actions(), tAllActions);
  }
  choose_node(m_tree->all_projects(), tAllProjects);
}

void TfmReview::choose_node(const QModelIndex& index, QWidget* tab) {
  // With m_ready true this fires selectionChanged, and the rule picks the tab. An explicit tab is
  // then set as well, for the case where the node was already current.
  tvData->setCurrentIndex(index);  // runs the selection rule
  if (tab) pMain->setCurrentWidget(tab);
}

QModelIndex TfmReview::selected_node() const {
  const QModelIndexList selected = tvData->selectionModel()->selectedIndexes();
  // The tree allows single selection only, so the first index is the selected node.
  return selected.isEmpty() ? QModelIndex() : selected.first();
}

void TfmReview::node_selected() {
  if (!m_ready) return;
  const QModelIndex node = selected_node();
  if (node.isValid()) apply_selection_rule(node);
}

void TfmReview::apply_selection_rule(const QModelIndex& node) {
  switch (m_tree->kind(node)) {
    case Kind::Group:
      // A group chooses no record. Any group that is not "all projects" is taken as the simple
      // actions group.
      m_chosen = Chosen::None;
      m_chosen_record = nullptr;
      if (node == m_tree->all_projects()) {
        show_detail_tab(tAllProjects);
        fill_all_projects();
      } else {
        show_detail_tab(tAllActions);
        fill_all_actions();
      }
      break;
    case Kind::Project:
      show_detail_tab(tProject);
      // m_chosen is set before fill_project. That call refills m_steps, whose filter reads
      // chosen_project() through chosen_id.
      m_chosen = Chosen::Project;
      m_chosen_record = m_tree->record(node);
      fill_project(*chosen_project());
      break;
    case Kind::Action:
      show_detail_tab(tAction);
      m_chosen = Chosen::Action;
      m_chosen_record = m_tree->record(node);
      fill_action(*chosen_action());
      break;
  }
}

void TfmReview::show_detail_tab(QWidget* shown) {
  // Only the details tab of the chosen kind is there; the two lists always are.
  pMain->setTabVisible(pMain->indexOf(shown), true);
  pMain->setCurrentWidget(shown);
  for (QWidget* details : {tProject, tAction})
    if (details != shown) pMain->setTabVisible(pMain->indexOf(details), false);
}

void TfmReview::fill_all_projects() {
  m_all_projects->refill();
  // The first shown row is selected after each refill, so the edit and delete buttons have a
  // record whenever the list has one.
  lvAllProjects->select_row(lvAllProjects->first_shown_row());
  update_list_buttons();
}

void TfmReview::fill_all_actions() {
  m_all_actions->refill();
  lvAllActions->select_row(lvAllActions->first_shown_row());
  update_list_buttons();
}

void TfmReview::fill_project(const Project& project) {
  edtProjectDesc->setText(from_ansi(project.name.view()));
  memProjectNotes->set_stored_text(project.notes.view());
  m_steps->refill();
  lvAction->select_row(lvAction->first_shown_row());
}

void TfmReview::fill_action(const Action& action) {
  edtActionDesc->setText(from_ansi(action.name.view()));
  memActionNotes->set_stored_text(action.notes.view());
  (action.action_type == kTypeDelegated   ? rbtnDelegate
   : action.action_type == kTypeScheduled ? rbtnSchedule
                                          : rbtnASAP)
      ->setChecked(true);
  edtDelegate->setText(from_ansi(action.delegate.view()));
  // An action without a schedule (0) shows the present time in the pickers.
  m_schedule->show_value(action.scheduled != 0 ? action.scheduled : now());
}

void TfmReview::update_list_buttons() {
  const bool project = lvAllProjects->selected_row() >= 0;
  btnEditProject->setEnabled(project);
  btnDelProject->setEnabled(project);
  const bool action = lvAllActions->selected_row() >= 0;
  btnEditAction->setEnabled(action);
  btnDelAction->setEnabled(action);
}

const Project* TfmReview::chosen_project() const {
  // Null unless a project is the chosen kind. It can also be null while the kind is still Project,
  // after forget() cleared the record.
  return m_chosen == Chosen::Project ? static_cast<const Project*>(m_chosen_record) : nullptr;
}

const Action* TfmReview::chosen_action() const {
  return m_chosen == Chosen::Action ? static_cast<const Action*>(m_chosen_record) : nullptr;
}

bool TfmReview::asked(const char* question) {
  // With deletion alerts off, nothing is asked and the answer counts as yes.
  return !m_session.settings().AlertDeletion || confirm(this, tr(question));
}

void TfmReview::delete_listed_project() {
  const Project* p = m_all_projects->record(lvAllProjects->selected_row());
  if (!p || !asked(QT_TR_NOOP("Are you sure to delete this project?"))) return;
  // Dropping the kind makes chosen_project() return null, so the removed record is not shown or
  // acted on again.
  if (p == m_chosen_record) m_chosen = Chosen::None;
  // Clears the selection's bookkeeping before the store's removal notice arrives through follow().
  m_session.remove(p);  // its node goes with it; its actions stay
  fill_all_projects();
}

void TfmReview::delete_listed_action() {
  const Action* a = m_all_actions->record(lvAllActions->selected_row());
  if (!a || !asked(QT_TR_NOOP("Are you sure to delete this action?"))) return;
  if (a == m_chosen_record) m_chosen = Chosen::None;
  m_session.remove(a);
  fill_all_actions();
}

void TfmReview::delete_chosen() {
  const Project* project = chosen_project();
  const Action* action = chosen_action();
  if (!project && !action) return;
  if (!asked(project ? QT_TR_NOOP("Are you sure to delete this project?")
                     : QT_TR_NOOP("Are you sure to delete this action?")))
    return;
  // Kept as a persistent index so it stays valid while the removal changes the model.
  const QPersistentModelIndex above = tvData->currentIndex().parent();
  m_chosen = Chosen::None;
  m_chosen_record = nullptr;
  if (project)
    m_session.remove(project);  // the node goes with everything beneath it
  else
    m_session.remove(action);
  // The tree has moved on, quietly, to a neighbour of the removed node or to the node above
  // it: that node is chosen as if the user had clicked it.
  QModelIndex next = tvData->currentIndex();
  if (!next.isValid()) next = above;
  // The rule is held off for the move and then run once, by hand, for the node that ends up
  // current.
  m_ready = false;
  tvData->setCurrentIndex(next);
  m_ready = true;
  apply_selection_rule(next);
}

void TfmReview::forget(const void* record, Chosen kind) {
  // The previous m_ready is put back afterwards, so a removal during a rebuild still leaves the
  // rule held off.
  const bool was_ready = std::exchange(m_ready, false);
  const QPersistentModelIndex before = selected_node();
  m_tree->forget(record);
  // The tree selects a neighbour of a removed node on its own; nothing was chosen by that, and
  // a click on that node must choose it.
  if (selected_node() != QModelIndex(before)) tvData->clearSelection();
  m_ready = was_ready;
  // A null record stands for every record of that kind; the chosen one is dropped if it is among
  // those removed.
  if (m_chosen == kind && (!record || record == m_chosen_record)) m_chosen_record = nullptr;
  update_list_buttons();
}

template <class R>
void TfmReview::follow(const Change<R>& change, Chosen kind) {
  using ChangeKind = typename Change<R>::Kind;
  // Removals are handled at once and queue no rebuild, so no pointer to a removed record outlives
  // the notice.
  if (change.kind == ChangeKind::Removed) {
    if (change.all) return forget(nullptr, kind);
    for (const R* r : change.records) forget(r, kind);
    return;
  }
  if (change.kind == ChangeKind::Changed) {
    // A new name shows in place; where a record now belongs is the rebuild's.
    for (const R* r : change.records) m_tree->refresh(r);
    // Only a change to the chosen record's name refills its details.
    if (m_chosen == kind && change.names(static_cast<const R*>(m_chosen_record))) {
      if (const Project* p = chosen_project()) fill_project(*p);
      if (const Action* a = chosen_action()) fill_action(*a);
    }
  }
  // Every notice that is not a removal, including additions, leads to one queued rebuild.
  rebuild_soon();
}

void TfmReview::rebuild_soon() {
  // Several notices in a row share one rebuild. A hidden page is skipped, because sync rebuilds
  // the tree when the page is filled.
  if (m_rebuild_queued || !isVisible()) return;
  m_rebuild_queued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_rebuild_queued = false;
        // The page can be hidden by the time the queued call runs, so visibility is checked again.
        if (isVisible()) rebuild_tree();
      },
      Qt::QueuedConnection);
}
