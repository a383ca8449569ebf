/*
 * Builds the part every record editor page shares and wires its buttons and keys to the navigator.
 * The constructor puts the description, the notes and their hints on one grid. The rows an editor
 * adds later go in from row 1 downward, between the description and the notes row, or from row 12
 * downward, below the notes, in the order next_row hands them out. Save and Cancel both leave for
 * the return page through the navigator: Save passes true, and Cancel passes false after dropping
 * a new record.
 */
#include "ui/RecordEditor.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/Navigator.h"
#include "ui/Prompts.h"
#include "ui/TimeStamps.h"
#include "ui/Widgets.h"

namespace {

// Rows of the form: the description, the editor's own rows above the notes, the notes and
// their hint, the editor's own rows below.
constexpr int kNotesRow = 10;
// The notes take row kNotesRow and their hint the row after it, so the first row below the notes
// is kNotesRow + 2, that is 12.
constexpr int kBelowNotesRow = kNotesRow + 2;

}  // namespace

TfmEditorBase::TfmEditorBase(Navigator& nav, WorkSession& session, const EditorInfo& info)
    : TfmPage(nav, session, info.form_class), m_info(info) {
  QLabel* lblTitle = page_heading(info_text(info.title), "lblTitle", this);

  // The limits, 255 and 2047, match the "(max characters: …)" hints shown beside the two fields.
  edtName = make_line_field("edtName", 255, this);
  memNotes = new NotesField("memNotes", 2047, this);
  m_first_field = edtName;
  btnSave = new QPushButton(tr("Save && Return"), this);
  btnSave->setObjectName("btnSave");
  btnSave->setDefault(true);
  btnCancel = new QPushButton(tr("Cancel"), this);
  btnCancel->setObjectName("btnCancel");
  for (QPushButton* b : {btnSave, btnCancel}) b->setMinimumSize(110, 28);
  auto* hint_name = named_label(tr("(max characters: 255)"), "Label3", this);
  hint_name->setStyleSheet("color: #606060");

  // One grid for every row, so that the captions and the fields line up down the page.
  m_form = new QGridLayout;
  m_form->setHorizontalSpacing(10);
  m_form->setVerticalSpacing(8);
  m_form->setColumnMinimumWidth(0, 80);
  m_form->addWidget(named_label(info_text(info.name_label), "Label1", this), 0, 0);
  m_form->addWidget(edtName, 0, 1);
  m_form->addWidget(hint_name, 0, 2);
  // An editor that places its notes itself gets no caption or hint here; memNotes still exists,
  // and add_wide can fill row kNotesRow in its place.
  if (!info.notes_placed_by_editor) {
    auto* hint_notes = named_label(tr("(max characters: 2047)"), "Label4", this);
    hint_notes->setStyleSheet("color: #606060");
    m_form->addWidget(named_label(tr("Notes:"), "Label2", this), kNotesRow, 0, Qt::AlignTop);
    m_form->addWidget(memNotes, kNotesRow, 1, 1, 2);
    m_form->addWidget(hint_notes, kNotesRow + 1, 1);
  }
  // Row kNotesRow takes the spare height whether it holds the notes or add_wide's part, and column
  // 1 takes the spare width.
  m_form->setRowStretch(kNotesRow, 1);
  m_form->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnSave);
  buttons->addWidget(btnCancel);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 12);
  page->setSpacing(10);
  page->addWidget(lblTitle);
  page->addLayout(m_form, 1);
  page->addLayout(buttons);

  connect(btnSave, &QPushButton::clicked, this, &TfmEditorBase::save);
  connect(btnCancel, &QPushButton::clicked, this, &TfmEditorBase::cancel);
  save_on_enter(edtName);
  // WidgetWithChildrenShortcut lets Escape cancel while the focus is on any field of the page, not
  // only on the page itself.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &TfmEditorBase::cancel);
}

void TfmEditorBase::save_on_enter(QWidget* field) {
  // A number, date or time field reports Enter through the text field inside it, once it has
  // taken what was typed.
  auto* text = qobject_cast<QLineEdit*>(field);
  // A compound field such as a number, date or time field has no returnPressed of its own, so the
  // line edit inside it is found and connected; a field with neither gets no Enter handling.
  if (!text) text = field->findChild<QLineEdit*>();
  if (text) connect(text, &QLineEdit::returnPressed, this, &TfmEditorBase::save);
}

void TfmEditorBase::save() {
  // An editor whose record is gone has nothing to save: Save does what Cancel does.
  if (!has_record()) return cancel();
  // Save stores nothing itself; it only hands the navigator the return page with true, where
  // cancel passes false.
  m_nav.show_page(return_page(), true);
}

void TfmEditorBase::cancel() {
  drop_new_record();
  m_nav.show_page(return_page(), false);
}

bool TfmEditorBase::sync_for_exit() {
  // Only a new record with both fields empty is dropped quietly. Anything else goes through
  // sync(true), which refuses an empty description. For example, a new record with notes "x" and
  // no description returns false and keeps the user on the page.
  if (has_new_record() && edtName->text().isEmpty() && memNotes->toPlainText().isEmpty()) {
    drop_new_record();
    return true;
  }
  return sync(true);
}

bool TfmEditorBase::refuse_empty_name() {
  // Returns false so that sync can return its result as the outcome of a refused commit.
  show_error(this, info_text(m_info.empty_message));
  edtName->setFocus();
  return false;
}

void TfmEditorBase::show_no_record() {
  edtName->clear();
  memNotes->clear();
  // The time panel exists only once add_time_stamps or make_time_stamps has made it.
  if (m_times) m_times->clear();
  enable_fields(false);
}

void TfmEditorBase::enable_fields(bool enabled) {
  edtName->setEnabled(enabled);
  memNotes->setEnabled(enabled);
  enable_own_controls(enabled);
}

int TfmEditorBase::next_row(Place place) {
  // Each call takes the next row of its place. For example, two AboveNotes calls and then one
  // BelowNotes call give rows 1, 2 and 12.
  return place == Place::AboveNotes ? 1 + m_rows_above++ : kBelowNotesRow + m_rows_below++;
}

void TfmEditorBase::add_row(Place place, const char* caption_name, const QString& caption,
                            QWidget* content) {
  const int row = next_row(place);
  // With a null caption_name the caption column stays empty; the content always spans columns 1
  // and 2.
  if (caption_name) m_form->addWidget(named_label(caption, caption_name, this), row, 0);
  m_form->addWidget(content, row, 1, 1, 2);
}

void TfmEditorBase::add_row(Place place, const char* caption_name, const QString& caption,
                            QLayout* content) {
  const int row = next_row(place);
  if (caption_name) m_form->addWidget(named_label(caption, caption_name, this), row, 0);
  m_form->addLayout(content, row, 1, 1, 2);
}

void TfmEditorBase::add_wide(QWidget* content) {
  // This spans all three columns on the notes row, which already stretches, so the wide part gets
  // the page's spare height.
  m_form->addWidget(content, kNotesRow, 0, 1, 3);
}

void TfmEditorBase::add_time_stamps(const char* caption_name) {
  add_row(Place::BelowNotes, caption_name, tr("Time:"), make_time_stamps());
}

TimeStamps* TfmEditorBase::make_time_stamps() {
  m_times = new TimeStamps(this);
  return m_times;
}

QString TfmEditorBase::info_text(const char* text) const {
  return QCoreApplication::translate(m_info.form_class, text);
}

void TfmEditorBase::show_times(double created, double modified) {
  // Without a time panel the times are not shown.
  if (m_times) m_times->show_times(created, modified);
}
