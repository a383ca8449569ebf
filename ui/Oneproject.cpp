/*
 * Adds to the project editor an outcome line and a list of the project's actions with Add, Modify
 * and Delete buttons. The list follows the actions store, keeping actions whose project_id matches
 * the edited project, and fill rebuilds it with steps_of. Add and Modify first pass may_leave and
 * then open the action editor, which returns here; Delete removes the selected action at once.
 * Modify and Delete are enabled only while a row is selected.
 */
#include "ui/Oneproject.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "stores/ProjectOutline.h"
#include "ui/CoreTexts.h"
#include "ui/ListCells.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/RecordListView.h"
#include "ui/RecordRows.h"
#include "ui/Widgets.h"

namespace {

const EditorInfo kInfo{
    "TfmOneProject", QT_TRANSLATE_NOOP("TfmOneProject", "Edit Project Information"),
    QT_TRANSLATE_NOOP("TfmOneProject", "Desc:"),
    QT_TRANSLATE_NOOP("TfmOneProject", "The project description field can not be empty.")};

// Column 0 is the action's name on one line, column 1 its status text, any other column its
// priority.
QString step_cell(const Action& step, int column) {
  switch (column) {
    case 0:
      return cells::one_line(step.name.view());
    case 1:
      return core_texts::step_status(step.status);
    default:
      return core_texts::step_priority(step.priority_flags);
  }
}

}  // namespace

TfmOneProject::TfmOneProject(Navigator& nav, WorkSession& session)
    : TfmRecordEditor(nav, session, kInfo, session.projects()) {
  // The outcome has no limit of its own: the record keeps what fits.
  edtOutcome = new QLineEdit(this);
  edtOutcome->setObjectName("edtOutcome");
  auto* outcome = new QHBoxLayout;
  outcome->setSpacing(10);
  outcome->addWidget(edtOutcome, 1);
  auto* hint = named_label(tr("(max characters: 255)"), "Label9", this);
  hint->setStyleSheet("color: #606060");
  outcome->addWidget(hint);
  add_row(Place::AboveNotes, "Label5", tr("Outcome:"), outcome);
  save_on_enter(edtOutcome);

  // Each column is a translatable title with a width in pixels.
  const std::vector<RecordListView::Column> columns{
      {QT_TR_NOOP("Description"), 300}, {QT_TR_NOOP("Status"), 100}, {QT_TR_NOOP("Priority"), 80}};
  RowLook<Action> look;
  look.text = step_cell;
  m_steps = std::make_unique<RecordRows<Action>>(RecordListView::titles("TfmOneProject", columns),
                                                 false, look, nullptr);
  // project_id is read on each call, so the filter and the loader always follow whichever project
  // is loaded.
  m_steps->follow(
      session.actions(), [this](const Action& a) { return a.project_id == project_id(); },
      [this] { return steps_of(m_session.actions(), project_id()); });
  lvAction = new RecordListView("lvAction", columns, m_steps.get(), this);
  lvAction->setMinimumHeight(96);
  btnAdd = list_button(tr("Add"), "btnAdd", this, 80);
  btnModify = list_button(tr("Modify"), "btnModify", this, 80);
  btnDelete = list_button(tr("Delete"), "btnDelete", this, 80);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  for (QPushButton* b : {btnAdd, btnModify, btnDelete}) buttons->addWidget(b);
  buttons->addStretch();
  auto* steps = new QHBoxLayout;
  steps->setSpacing(10);
  steps->addWidget(lvAction, 1);
  steps->addLayout(buttons);
  add_row(Place::BelowNotes, "Label6", tr("Actions:"), steps);

  connect(btnAdd, &QPushButton::clicked, this, &TfmOneProject::add_step);
  connect(btnModify, &QPushButton::clicked, this, &TfmOneProject::modify_step);
  connect(lvAction, &QAbstractItemView::doubleClicked, this, &TfmOneProject::modify_step);
  connect(btnDelete, &QPushButton::clicked, this, &TfmOneProject::delete_step);
  connect(lvAction, &RecordListView::selection_changed, this, &TfmOneProject::update_step_buttons);
  update_step_buttons();
}

int32_t TfmOneProject::project_id() const {
  const Project* p = record();
  // 0 when no project is loaded.
  return p ? p->id : 0;
}

void TfmOneProject::fill(const Project& project) {
  // The list is rebuilt before the first shown row is selected, so the selection refers to the new
  // rows.
  m_steps->refill();
  lvAction->select_row(lvAction->first_shown_row());
  edtOutcome->setText(from_ansi(project.outcome.view()));
}

void TfmOneProject::take_input(Project& project) {
  project.outcome = to_ansi(edtOutcome->text());
}

// Disabling empties the outcome and the list; the buttons are updated either way because the
// selection may have changed.
void TfmOneProject::enable_own_controls(bool enabled) {
  edtOutcome->setEnabled(enabled);
  lvAction->setEnabled(enabled);
  btnAdd->setEnabled(enabled);
  if (!enabled) {
    edtOutcome->clear();
    m_steps->set_records({});
  }
  update_step_buttons();
}

// False without a record; with an empty description, the result of refuse_empty_name.
bool TfmOneProject::may_leave() {
  if (!record()) return false;
  if (edtName->text().isEmpty()) return refuse_empty_name();
  return true;
}

void TfmOneProject::add_step() {
  if (!may_leave()) return;
  // The project is stored (a new one for the first time) when the action editor comes up.
  std::unique_ptr<Action> step = m_session.create<Action>();
  // Only a step that was created gets the project's id.
  if (step) step->project_id = record()->id;
  m_nav.open_editor(kPageOneAction, std::move(step), kPageOneProject);
}

void TfmOneProject::modify_step() {
  const Action* step = selected_step();
  if (step && may_leave()) m_nav.open_editor(kPageOneAction, step, kPageOneProject);
}

void TfmOneProject::delete_step() {
  // At once and without a question: the list drops its row when the store removes the action.
  if (const Action* step = selected_step()) m_session.remove(step);
}

// Modify and Delete need a selected row.
void TfmOneProject::update_step_buttons() {
  const bool selected = selected_step() != nullptr;
  btnModify->setEnabled(selected);
  btnDelete->setEnabled(selected);
}

// Callers treat a null result as no selection.
const Action* TfmOneProject::selected_step() const {
  return m_steps->record(lvAction->selected_row());
}
