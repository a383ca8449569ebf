/*
 * A settings page for syncing actions with a task server. When shown, sync fills the fields from
 * the session's settings; take_input writes them back on leaving, and also before Find Task Lists
 * and Sync Now, so each request uses what is on the screen. The password never enters the
 * settings: it goes to the sync session in memory and to the key ring. Results come back later
 * through the sync session's signals, lists_found, started and finished, which drive show_lists
 * and show_state.
 */
#include "ui/Sync.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/KeyRing.h"
#include "app/SyncSession.h"
#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "ui/Navigator.h"
#include "ui/Pictures.h"
#include "ui/Widgets.h"

namespace {

QLineEdit* line_edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QCheckBox* check_box(const QString& text, const char* name, QWidget* parent) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(name);
  return c;
}

}  // namespace

// Gives an empty string when sync is not set up, which show_state turns into its own line.
// Otherwise a running sync is reported before the last report, so an older result never shows
// while a new sync runs.
QString last_sync_text(WorkSession& session) {
  if (!sync_set_up(session.settings())) return {};
  const SyncSession& sync = session.sync();
  if (sync.busy()) return TfmSync::tr("Syncing…");
  const SyncReport& r = sync.last();
  // A report time of zero stands for no sync having finished yet.
  if (r.when == 0) return TfmSync::tr("Not synced yet.");
  return TfmSync::tr("%1: %2").arg(QString::fromStdString(format_date_time(r.when)),
                                   QString::fromStdString(r.message));
}

TfmSync::TfmSync(Navigator& nav, WorkSession& session) : TfmPage(nav, session, "TfmSync") {
  QLabel* lblTitle = page_heading(tr("Sync with a Task Server"), "lblTitle", this);
  QLabel* lblAbout = named_label(
      tr("Your actions are kept in step with a task list on a CalDAV server (Nextcloud, "
         "Radicale, or a hosted one), which your phone's and laptop's task apps read too. The "
         "password is kept in the system's key ring, never in the settings file."),
      "lblAbout", this);
  lblAbout->setWordWrap(true);

  edtUrl = line_edit("edtUrl", this);
  edtUrl->setPlaceholderText(tr("https://cloud.example.org/remote.php/dav"));
  edtUser = line_edit("edtUser", this);
  edtPassword = line_edit("edtPassword", this);
  edtPassword->setEchoMode(QLineEdit::Password);
  btnFindLists = list_button(tr("&Find Task Lists"), "btnFindLists", this, 130);
  cbList = new QComboBox(this);
  cbList->setObjectName("cbList");
  cbList->setMinimumWidth(260);
  auto* list_line = new QHBoxLayout;
  list_line->addWidget(cbList, 1);
  list_line->addWidget(btnFindLists);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Making the label the field's buddy lets the &-letter in its caption move the focus to that
  // field.
  auto add_row = [&](const QString& caption, const char* name, QWidget* field) {
    QLabel* label = named_label(caption, name, this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  add_row(tr("Server &address:"), "lblUrl", edtUrl);
  add_row(tr("&User name:"), "lblUser", edtUser);
  add_row(tr("Pass&word:"), "lblPassword", edtPassword);
  // This row holds a layout, not a single widget, so it cannot go through add_row and its buddy is
  // set by hand.
  QLabel* lblList = named_label(tr("Task &list:"), "lblList", this);
  lblList->setBuddy(cbList);
  form->addRow(lblList, list_line);

  cbSyncAtStart = check_box(tr("Sync when the program s&tarts"), "cbSyncAtStart", this);
  cbSyncAtExit =
      check_box(tr("Sync when the program &ends (a few seconds at most)"), "cbSyncAtExit", this);
  edtSyncEvery = new QSpinBox(this);
  edtSyncEvery->setObjectName("edtSyncEvery");
  // Zero is the lowest value and is shown as "never" through the special value text.
  edtSyncEvery->setRange(0, kLongestSyncPeriod);
  edtSyncEvery->setSpecialValueText(tr("never"));
  auto* every = new QHBoxLayout;
  QLabel* lblEvery = named_label(tr("Sync e&very"), "lblSyncEvery", this);
  lblEvery->setBuddy(edtSyncEvery);
  every->addWidget(lblEvery);
  every->addWidget(edtSyncEvery);
  every->addWidget(named_label(tr("minutes."), "lblSyncEveryEnd", this));
  every->addStretch();

  btnSyncNow = list_button(tr("&Sync Now"), "btnSyncNow", this, 110);
  lblSyncState = named_label({}, "lblSyncState", this);
  lblSyncState->setWordWrap(true);
  auto* now_line = new QHBoxLayout;
  now_line->addWidget(btnSyncNow);
  now_line->addWidget(lblSyncState, 1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 14);
  page->setSpacing(9);
  page->addWidget(lblTitle);
  page->addWidget(lblAbout);
  page->addLayout(form);
  page->addWidget(cbSyncAtStart);
  page->addWidget(cbSyncAtExit);
  page->addLayout(every);
  page->addLayout(now_line);
  page->addStretch();
  m_first_field = edtUrl;
  // btnFindLists is created before cbList, so without these calls Tab would reach the button
  // before the list it fills.
  setTabOrder(edtUrl, edtUser);
  setTabOrder(edtUser, edtPassword);
  setTabOrder(edtPassword, cbList);
  setTabOrder(cbList, btnFindLists);
  setTabOrder(btnFindLists, cbSyncAtStart);

  connect(btnFindLists, &QPushButton::clicked, this, [this] { find_lists(); });
  connect(btnSyncNow, &QPushButton::clicked, this, [this] { sync_now(); });
  // started and finished both lead to show_state, so Sync Now is disabled while a sync is busy and
  // enabled again when it ends.
  SyncSession& s = session.sync();
  connect(&s, &SyncSession::lists_found, this, &TfmSync::show_lists);
  connect(&s, &SyncSession::started, this, &TfmSync::show_state);
  connect(&s, &SyncSession::finished, this, &TfmSync::show_state);
}

// With commit set, the input is stored and leaving is never refused. Otherwise the fields are
// filled from the settings.
bool TfmSync::sync(bool commit) {
  if (commit) {
    take_input();
    return true;
  }
  const Settings& s = m_session.settings();
  edtUrl->setText(QString::fromStdString(s.SyncUrl));
  edtUser->setText(QString::fromStdString(s.SyncUser));
  // The password is never shown back. "(known)" only tells the user that the session holds one.
  edtPassword->clear();
  edtPassword->setPlaceholderText(m_session.sync().has_password() ? tr("(known)") : QString());
  cbList->clear();
  // Only the stored list is offered, with its stored value as both text and data, until Find Task
  // Lists brings the real names. With no stored list the box stays empty, its current data is
  // invalid, and take_input stores an empty list.
  if (!s.SyncList.empty())
    cbList->addItem(QString::fromStdString(s.SyncList), QString::fromStdString(s.SyncList));
  cbSyncAtStart->setChecked(s.SyncAtStart);
  cbSyncAtExit->setChecked(s.SyncAtExit);
  edtSyncEvery->setValue(s.SyncEveryMinutes);
  show_state();
  return true;
}

void TfmSync::take_input() {
  // Works on a copy of the settings, so fields other than these stay as they are, and passes the
  // whole copy to change_settings. schedule is called on every take_input, even when nothing
  // changed.
  Settings s = m_session.settings();
  s.SyncUrl = edtUrl->text().trimmed().toStdString();
  s.SyncUser = edtUser->text().trimmed().toStdString();
  s.SyncList = cbList->currentData().toString().toStdString();
  s.SyncAtStart = cbSyncAtStart->isChecked();
  s.SyncAtExit = cbSyncAtExit->isChecked();
  s.SyncEveryMinutes = edtSyncEvery->value();
  m_session.change_settings(s);
  m_session.sync().schedule();
  const QString password = edtPassword->text();
  // An empty field keeps the session's password as it is, so the password cannot be removed from
  // this page.
  if (password.isEmpty()) return;
  m_session.sync().set_password(password);
  // Cleared so that a second take_input, such as Find Task Lists followed by Sync Now, does not
  // store the same password again.
  edtPassword->clear();
  edtPassword->setPlaceholderText(tr("(known)"));
  // Kept for the next run where there is a key ring; for this run in memory either way.
  key_ring().write(key_ring_key(edtUrl->text().trimmed(), edtUser->text().trimmed()), password,
                   [](KeyRing::Outcome) {});
}

// Stores the input first, so the search uses the address and user on the screen. The button stays
// disabled until show_lists runs. If find_lists reports that nothing started, the button is
// enabled at once and show_state replaces the "Looking" text.
void TfmSync::find_lists() {
  take_input();
  const Settings& s = m_session.settings();
  // Without a password of its own the account uses the session's, as a sync would.
  const SyncAccount account{
      QString::fromStdString(s.SyncUrl), QString::fromStdString(s.SyncUser), {}, {}};
  lblSyncState->setText(tr("Looking for task lists…"));
  btnFindLists->setEnabled(false);
  if (!m_session.sync().find_lists(account)) {
    btnFindLists->setEnabled(true);
    show_state();
  }
}

// Keeps the user's choice by its URL. For example, if "work" was chosen and the lists found are
// "home" and "work", "work" is selected again. If "work" is gone, the box stays on its first item,
// "home". The problem text is shown only when no list came back.
void TfmSync::show_lists(const std::vector<TaskList>& lists, const QString& problem) {
  btnFindLists->setEnabled(true);
  const QString chosen = cbList->currentData().toString();
  cbList->clear();
  for (const TaskList& l : lists) cbList->addItem(l.name, l.url);
  const int at = cbList->findData(chosen);
  if (at >= 0) cbList->setCurrentIndex(at);
  lblSyncState->setText(lists.empty() ? problem
                                      : tr("Task lists found: %1. Choose one.").arg(lists.size()));
}

// If the start is refused, its reason is shown. A sync that starts updates the line through the
// started signal.
void TfmSync::sync_now() {
  take_input();
  QString why;
  if (!m_session.sync().start({}, &why)) lblSyncState->setText(why);
}

void TfmSync::show_state() {
  const bool busy = m_session.sync().busy();
  btnSyncNow->setEnabled(!busy);
  const QString text = last_sync_text(m_session);
  lblSyncState->setText(text.isEmpty() ? tr("No server is set up yet.") : text);
}

QPixmap TfmSync::picture(int size) {
  return pictures::painted(size, 40, [](QPainter& p) {
    // Two arrows chasing each other round a circle: kept in step both ways.
    const QColor blue(0x30, 0x70, 0x40);
    p.setPen(QPen(blue, 3.2, Qt::SolidLine, Qt::RoundCap));
    // Qt measures angles in sixteenths of a degree. The two arcs start at 20° and 200° and each
    // sweeps 140°, which leaves two 40° gaps where the arrowheads are drawn.
    p.drawArc(QRectF(7, 7, 26, 26), 20 * 16, 140 * 16);
    p.drawArc(QRectF(7, 7, 26, 26), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({QPointF(30, 4), QPointF(34, 14), QPointF(24, 12)}));
    p.drawPolygon(QPolygonF({QPointF(10, 36), QPointF(6, 26), QPointF(16, 28)}));
  });
}
