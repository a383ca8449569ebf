/*
 * Shows and edits the user's preferences. ColorPanel is a framed swatch bound through a
 * pointer-to-member to one int32_t colour field of Settings. Clicking it, or pressing Space,
 * Return or Enter on it, opens the colour prompt and writes the choice to the work session at
 * once. TfmOption lays out the check boxes and spin boxes and builds one ColorPanel per colour
 * field from a table. Its sync(false) fills every widget from the session's settings, and
 * sync(true) copies the widget values into a copy of the settings and hands that copy back through
 * change_settings.
 */
#include "ui/Option.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/WorkSession.h"
#include "ui/Prompts.h"
#include "ui/Widgets.h"

namespace {

// Creates a check box under `parent` and gives it `name` as its objectName, so each option can be
// found by name.
QCheckBox* check_box(const QString& caption, const char* name, QWidget* parent) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  return c;
}

}  // namespace

// The size is fixed at 72 by 22 pixels. Tab focus lets the keyboard reach the panel by tabbing
// without a mouse click taking focus. The colour shown is read from the setting before the panel
// is ever painted.
ColorPanel::ColorPanel(const char* name, WorkSession& session, int32_t Settings::*setting,
                       bool hand_cursor, QWidget* parent)
    : QFrame(parent), m_session(session), m_setting(setting) {
  setObjectName(name);
  setFixedSize(72, 22);
  setFrameShape(QFrame::Box);
  setFocusPolicy(Qt::TabFocus);
  if (hand_cursor) setCursor(Qt::PointingHandCursor);
  show_setting();
}

void ColorPanel::show_setting() {
  // The stored value is an int32_t, so it is turned into a QColor here and kept in m_color, which
  // painting and color() read.
  m_color = color_from_setting(m_session.settings().*m_setting);
  // Only schedules a repaint; paintEvent draws the new colour later.
  update();
}

QColor ColorPanel::color() const {
  return m_color;
}

// The fill covers the whole widget. The outline turns the palette's highlight colour while the
// panel has focus, which is the only sign that the keyboard is on it. Then QFrame draws its Box
// frame over the fill.
void ColorPanel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(rect(), m_color);
  p.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80));
  // adjusted(0, 0, -1, -1) keeps the 1-pixel outline inside the widget: for 72 by 22 pixels it
  // runs from (0,0) to (71,21), so the right and bottom edges are not lost off the edge.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  QFrame::paintEvent(event);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release, and only when the cursor is still inside, so pressing and then dragging off
  // the panel cancels the choice.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) choose();
}

void ColorPanel::keyPressEvent(QKeyEvent* event) {
  // Every other key goes to QFrame, so tabbing and other key handling keep working.
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter)
    choose();
  else
    QFrame::keyPressEvent(event);
}

void ColorPanel::choose() {
  // An empty optional means the dialog was cancelled, and then no setting is touched.
  std::optional<QColor> chosen = prompts().choose_color(this, m_color);
  if (!chosen) return;
  // The work is done on a copy of the session's settings with only this panel's field changed.
  // Pending edits in TfmOption's check and spin boxes are not in that copy and are not committed
  // by this.
  Settings s = m_session.settings();
  s.*m_setting = setting_from_color(*chosen);
  m_session.change_settings(s);
  // The colour is read back through the setting, so the panel shows what was stored after the
  // conversion both ways, not the dialog's raw colour.
  show_setting();
}

TfmOption::TfmOption(Navigator& nav, WorkSession& session) : TfmPage(nav, session, "TfmOption") {
  QLabel* Label1 = page_heading(tr("Set Vantrel Wizard Options:"), "Label1", this);

  auto* colors = new QGroupBox(this);
  cbShowColor = check_box(tr("Show Projects / Actions in Different Colors"), "cbShowColor", colors);
  // Each row names the label, its caption, the panel and the Settings field it edits. QT_TR_NOOP
  // only marks a caption for translation; tr() translates it when the label is made below.
  const struct {
    const char* label_name;
    const char* caption;
    const char* panel_name;
    int32_t Settings::*setting;
  } panels[] = {
      {"Label2", QT_TR_NOOP("High Priority:"), "pHighColor", &Settings::HighColor},
      {"Label3", QT_TR_NOOP("Normal Priority:"), "pNormalColor", &Settings::NormalColor},
      {"Label4", QT_TR_NOOP("Low Priority:"), "pLowColor", &Settings::LowColor},
      {"Label5", QT_TR_NOOP("Running:"), "pRunColor", &Settings::ActiveColor},
      {"Label6", QT_TR_NOOP("Over Due:"), "pOverdueColor", &Settings::OverDueColor},
      {"Label7", QT_TR_NOOP("Completed:"), "pCompleteColor", &Settings::CompletedColor},
  };
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  int i = 0;
  for (const auto& p : panels) {
    // Every panel except pCompleteColor gets the pointing-hand cursor.
    const bool hand = std::string_view(p.panel_name) != "pCompleteColor";
    auto* panel = new ColorPanel(p.panel_name, m_session, p.setting, hand, colors);
    m_panels.push_back(panel);
    // Three panels per row, each taking three grid columns: label, panel and an empty gap. For i =
    // 4, that is row 1, the label in column 3, the panel in column 4 and the gap in column 5. The
    // six rows give two grid rows.
    grid->addWidget(named_label(tr(p.caption), p.label_name, colors), i / 3, (i % 3) * 3);
    grid->addWidget(panel, i / 3, (i % 3) * 3 + 1);
    // The third column of each triple stays empty; its minimum width of 24 spaces the label-panel
    // pairs apart.
    grid->setColumnMinimumWidth((i % 3) * 3 + 2, 24);
    ++i;
  }
  auto* inside = new QVBoxLayout(colors);
  inside->setContentsMargins(14, 8, 14, 12);
  inside->setSpacing(10);
  inside->addWidget(cbShowColor);
  inside->addLayout(grid);

  cbStartLast =
      check_box(tr("Start last running action when application starting."), "cbStartLast", this);
  cbAlertDeletion = check_box(tr("Alert me before deleting information."), "cbAlertDeletion", this);
  cbAlertNotSaved = check_box(tr("Alert me if information is not saved."), "cbAlertNotSaved", this);
  cbAutoSave = check_box(tr("Enable Auto Save"), "cbAutoSave", this);
  edtAutoSaveInterval = new QSpinBox(this);
  edtAutoSaveInterval->setObjectName("edtAutoSaveInterval");
  // The interval is between 1 and 120 minutes; zero cannot be entered.
  edtAutoSaveInterval->setRange(1, 120);
  edtAutoSaveInterval->setSingleStep(1);
  auto* interval = new QHBoxLayout;
  interval->setContentsMargins(24, 0, 0, 0);
  interval->addWidget(named_label(tr("Perform Autosave Every "), "Label8", this));
  interval->addWidget(edtAutoSaveInterval);
  interval->addWidget(named_label(tr("minutes."), "Label9", this));
  interval->addStretch();

  // How many snapshots of the data folder thinning keeps.
  edtSnapshotDays = new QSpinBox(this);
  edtSnapshotDays->setObjectName("edtSnapshotDays");
  // At least one daily snapshot is kept, while the weekly count may be zero.
  edtSnapshotDays->setRange(1, kLongestSnapshotDays);
  edtSnapshotWeeks = new QSpinBox(this);
  edtSnapshotWeeks->setObjectName("edtSnapshotWeeks");
  edtSnapshotWeeks->setRange(0, kLongestSnapshotWeeks);
  auto* kept = new QHBoxLayout;
  kept->addWidget(named_label(tr("Keep a snapshot of each of the last"), "lblSnapshotDays", this));
  kept->addWidget(edtSnapshotDays);
  kept->addWidget(named_label(tr("days and of each of the last"), "lblSnapshotWeeks", this));
  kept->addWidget(edtSnapshotWeeks);
  kept->addWidget(named_label(tr("weeks."), "lblSnapshotWeeksEnd", this));
  kept->addStretch();

  // After how long away (no key pressed, the mouse not moved, or the screen locked) the time
  // counted on the running action is asked about.
  edtAwayMinutes = new QSpinBox(this);
  edtAwayMinutes->setObjectName("edtAwayMinutes");
  // Zero is allowed here, and the label after the box tells the user it means never.
  edtAwayMinutes->setRange(0, kLongestAwayMinutes);
  auto* away = new QHBoxLayout;
  QLabel* lblAwayMinutes =
      named_label(tr("Ask about the time counted while I am &away (or the screen is locked) for"),
                  "lblAwayMinutes", this);
  // The label's "&away" mnemonic moves the focus to the minutes box, because the label itself
  // takes no focus.
  lblAwayMinutes->setBuddy(edtAwayMinutes);
  away->addWidget(lblAwayMinutes);
  away->addWidget(edtAwayMinutes);
  away->addWidget(named_label(tr("minutes (0: never)."), "lblAwayMinutesEnd", this));
  away->addStretch();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 14);
  page->setSpacing(9);
  page->addWidget(Label1);
  page->addWidget(colors);
  page->addWidget(cbStartLast);
  page->addWidget(cbAlertDeletion);
  page->addWidget(cbAlertNotSaved);
  page->addWidget(cbAutoSave);
  page->addLayout(interval);
  page->addLayout(kept);
  page->addLayout(away);
  page->addStretch();
}

// Always returns true, so this page never holds the user on it. The colour fields are not read
// here, since each panel already wrote its own field when its colour was chosen.
bool TfmOption::sync(bool commit) {
  if (commit) {
    Settings s = m_session.settings();
    s.ShowColor = cbShowColor->isChecked();
    s.StartLast = cbStartLast->isChecked();
    s.AlertDeletion = cbAlertDeletion->isChecked();
    s.AlertNotSaved = cbAlertNotSaved->isChecked();
    s.AutoSave = cbAutoSave->isChecked();
    s.AutoSaveInterval = edtAutoSaveInterval->value();
    s.SnapshotDays = edtSnapshotDays->value();
    s.SnapshotWeeks = edtSnapshotWeeks->value();
    s.AwayMinutes = edtAwayMinutes->value();
    m_session.change_settings(s);
    return true;
  }
  const Settings& s = m_session.settings();
  cbShowColor->setChecked(s.ShowColor);
  // The panels read their settings again, since the colours may have changed while the page was
  // hidden.
  for (ColorPanel* p : m_panels) p->show_setting();
  cbStartLast->setChecked(s.StartLast);
  cbAlertDeletion->setChecked(s.AlertDeletion);
  cbAlertNotSaved->setChecked(s.AlertNotSaved);
  cbAutoSave->setChecked(s.AutoSave);
  // Enabled by the state of the check box at the time the page is shown, not at every tick.
  edtAutoSaveInterval->setEnabled(cbAutoSave->isChecked());
  // QSpinBox clamps a value outside its range, so a stored interval of 0 shows as 1, and leaving
  // the page then commits 1.
  edtAutoSaveInterval->setValue(s.AutoSaveInterval);
  edtSnapshotDays->setValue(s.SnapshotDays);
  edtSnapshotWeeks->setValue(s.SnapshotWeeks);
  edtAwayMinutes->setValue(s.AwayMinutes);
  return true;
}
