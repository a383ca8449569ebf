/*
 * Builds the start page: stage buttons that each open a page through the navigator, and a status
 * grid with the open-work counts, the running action, the last sync and a find field. The counts
 * come from recount. The three store listeners only report to m_recount, which runs recount.
 * sync(false) forces it with now(), and becoming visible again calls shown(). The last-sync line
 * is refreshed when a sync starts or finishes and when the settings change. It hides itself and
 * its caption when its text is empty.
 */
#include "ui/Home.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/SyncSession.h"
#include "app/WorkSession.h"
#include "stores/OpenWork.h"
#include "ui/Ansi.h"
#include "ui/Find.h"
#include "ui/LinkLabel.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/Sync.h"
#include "ui/Widgets.h"

// Every widget is parented to the page. The sub-layouts end up under the QVBoxLayout made on the
// page at the end.
TfmHome::TfmHome(Navigator& nav, WorkSession& session)
    : TfmPage(nav, session, "TfmHome"),
      m_recount(
          this, [this] { recount(); }, false) {
  // Children that set no palette of their own get this grey background from the page.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xE7, 0xE7, 0xE7));
  setPalette(pal);
  // Children inherit the page's font unless they set one, so every label and button here is bold
  // by default.
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  // The page number is captured by value, so each button keeps its own target.
  auto stage = [this](const QString& caption, const char* name, int page) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setMinimumSize(96, 30);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [this, page] { m_nav.show_page(page, true); });
    return b;
  };
  auto link = [this](const QString& text, const char* name, int page) {
    auto* l = new LinkLabel(text, name, this);
    connect(l, &LinkLabel::clicked, this, [this, page] { m_nav.show_page(page, true); });
    return l;
  };

  auto* lblHome =
      named_label(tr("Master your work in five stages: Collect, Process, Organize, Review and Do."),
                  "lblHome", this);
  // Copied from the bold font so it stays bold, and scaled by 1.25: a 10 pt font becomes 12.5 pt.
  QFont heading = bold;
  heading.setPointSizeF(bold.pointSizeF() * 1.25);
  lblHome->setFont(heading);

  // Only Collect gets dark-blue text, through its own palette.
  QPushButton* btnCollect = stage(tr("Collect"), "btnCollect", kPageInbox);
  QPalette blue = btnCollect->palette();
  blue.setColor(QPalette::ButtonText, QColor(0, 0, 0xCC));
  btnCollect->setPalette(blue);
  QPushButton* btnProcess = stage(tr("Process"), "btnProcess", kPageProcess);
  // Organize opens the same page as Process.
  QPushButton* btnOrganize = stage(tr("Organize"), "btnOrganize", kPageProcess);
  QPushButton* btnReview = stage(tr("Review"), "btnReview", kPageReview);
  QPushButton* btnDo = stage(tr("Do"), "btnDo", kPageActions);

  auto* stages = new QGridLayout;
  stages->setHorizontalSpacing(12);
  stages->setVerticalSpacing(10);
  stages->addWidget(btnCollect, 0, 0);
  stages->addWidget(
      named_label(tr("everything that has your attention into the inbox."), "lblCollect", this), 0,
      1);
  stages->addWidget(btnProcess, 1, 0);
  stages->addWidget(
      named_label(tr("each item: decide what it is and what it takes."), "lblProcess", this), 1, 1);
  // The third row reads as one sentence. The Organize button sits in column 0, and column 1 mixes
  // labels with the Review and Do buttons. The final stretch keeps them packed to the left.
  auto* organize_line = new QHBoxLayout;
  organize_line->setSpacing(8);
  organize_line->addWidget(named_label(tr("actions by project and context,"), "lblOrganize", this));
  organize_line->addWidget(btnReview);
  organize_line->addWidget(named_label(tr("them every week, and then"), "lblReview", this));
  organize_line->addWidget(btnDo);
  organize_line->addStretch();
  stages->addWidget(btnOrganize, 2, 0);
  stages->addLayout(organize_line, 2, 1);
  // Column 1 takes all spare width, so column 0 stays as wide as its buttons.
  stages->setColumnStretch(1, 1);

  auto* pSep = new QFrame(this);
  pSep->setObjectName("pSep");
  pSep->setFrameShape(QFrame::HLine);
  pSep->setFrameShadow(QFrame::Sunken);
  pSep->setFixedHeight(2);

  // The counts start at "0" until recount fills them, and each links to the page that lists what
  // it counts.
  lblInboxNum = link("0", "lblInboxNum", kPageInbox);
  lblNumProjects = link("0", "lblNumProjects", kPageReview);
  lblNumActions = link("0", "lblNumActions", kPageActions);
  // This label opens the running action rather than a page, so it is not made by link.
  lblCurAction = new LinkLabel(tr("N/A"), "lblCurAction", this);
  connect(lblCurAction, &LinkLabel::clicked, this, [this] { m_nav.open_running_action(); });

  auto* status = new QGridLayout;
  status->setHorizontalSpacing(14);
  status->setVerticalSpacing(8);
  status->setColumnMinimumWidth(0, 60);
  // The texts are only marked with QT_TR_NOOP here. tr(r.text) translates them when used, in this
  // class's context.
  const struct {
    LinkLabel* number;
    const char* text_name;
    const char* text;
    const char* link_name;
    const char* link_text;
    int page;
  } rows[] = {
      {lblInboxNum, "Label1", QT_TR_NOOP("Items in the Inbox."), "Label5",
       QT_TR_NOOP("Process Now!"), kPageInbox},
      {lblNumProjects, "Label2", QT_TR_NOOP("Projects were Organized."), "Label6",
       QT_TR_NOOP("Review Now!"), kPageReview},
      {lblNumActions, "Label3", QT_TR_NOOP("Next Actions were Planned."), "Label7",
       QT_TR_NOOP("Do Now!"), kPageActions},
  };
  // The row index runs through the three table rows. It then carries on, so Current Action, Time
  // Spent and Last Sync take rows 3, 4 and 5.
  int row = 0;
  for (const auto& r : rows) {
    r.number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->addWidget(r.number, row, 0);
    status->addWidget(named_label(tr(r.text), r.text_name, this), row, 1);
    status->addWidget(link(tr(r.link_text), r.link_name, r.page), row, 2);
    ++row;
  }
  status->addWidget(named_label(tr("Current Action:"), "Label4", this), row, 0, 1, 1,
                    Qt::AlignRight);
  // Spans columns 1 to 3 so a long action name is not squeezed into column 1.
  status->addWidget(lblCurAction, row, 1, 1, 3);
  ++row;
  status->addWidget(named_label(tr("Time Spent:"), "Label8", this), row, 0, 1, 1, Qt::AlignRight);
  status->addWidget(link(tr("See where the time went"), "lblReports", kPageReports), row, 1, 1, 3,
                    Qt::AlignLeft);
  ++row;
  // How the last sync with the task server went; a click opens its page.
  lblSyncName = named_label(tr("Last Sync:"), "lblSyncName", this);
  // Starts empty; show_last_sync fills it, or hides it along with its caption.
  lblLastSync = new LinkLabel({}, "lblLastSync", this);
  connect(lblLastSync, &LinkLabel::clicked, this, [this] { m_nav.show_page(kPageSync, true); });
  status->addWidget(lblSyncName, row, 0, 1, 1, Qt::AlignRight);
  status->addWidget(lblLastSync, row, 1, 1, 3);
  // Column 3 takes the spare width, keeping columns 0 to 2 packed.
  status->setColumnStretch(3, 1);

  // Find from the start page: what is typed here is looked for on the Find page.
  auto* edtHomeFind = new QLineEdit(this);
  edtHomeFind->setObjectName("edtHomeFind");
  edtHomeFind->setPlaceholderText(tr("Find anything (Ctrl+F)"));
  edtHomeFind->setMaximumWidth(320);
  // The text is read before clear empties the field. The field is left blank for the next search.
  connect(edtHomeFind, &QLineEdit::returnPressed, this, [this, edtHomeFind] {
    const QString text = edtHomeFind->text();
    edtHomeFind->clear();
    TfmFind::open(m_nav, text);
  });
  auto* find_line = new QHBoxLayout;
  find_line->addWidget(named_label(tr("Find:"), "lblHomeFind", this));
  find_line->addWidget(edtHomeFind);
  find_line->addStretch();

  // Made with the page as parent, so it becomes the page's layout and takes over the sub-layouts
  // added below.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(36, 22, 36, 18);
  page->setSpacing(14);
  page->addWidget(lblHome);
  page->addLayout(stages);
  page->addWidget(pSep);
  page->addWidget(named_label(tr("Current Status :"), "lblToday", this));
  page->addLayout(status);
  page->addLayout(find_line);
  page->addStretch();

  // The subscriptions are kept as members. Each change only notifies m_recount instead of counting
  // on the spot.
  m_inbox_changes = session.inbox().listen([this](const auto&) { m_recount.changed(); });
  m_project_changes = session.projects().listen([this](const auto&) { m_recount.changed(); });
  m_action_changes = session.actions().listen([this](const auto&) { m_recount.changed(); });
  // Sync start, sync finish and a settings change can each alter the last-sync text.
  connect(&session.sync(), &SyncSession::started, this, &TfmHome::show_last_sync);
  connect(&session.sync(), &SyncSession::finished, this, &TfmHome::show_last_sync);
  connect(&session, &WorkSession::settings_changed, this, &TfmHome::show_last_sync);
}

// The caption and its link are shown together, and only when last_sync_text gives a non-empty
// text.
void TfmHome::show_last_sync() {
  const QString text = last_sync_text(m_session);
  lblLastSync->setText(text);
  lblSyncName->setVisible(!text.isEmpty());
  lblLastSync->setVisible(!text.isEmpty());
}

// Filling (commit false) recounts at once rather than waiting on m_recount, and refreshes the sync
// line. Leaving does nothing, and true means it is never refused.
bool TfmHome::sync(bool commit) {
  if (!commit) {
    m_recount.now();
    show_last_sync();
  }
  return true;
}

void TfmHome::set_page_visible(bool visible) {
  TfmPage::set_page_visible(visible);
  if (visible) m_recount.shown();  // shown again by Back or Forward: what changed meanwhile
}

// A single count_open_work call over the three stores yields every number shown.
void TfmHome::recount() {
  const OpenWork work =
      count_open_work(m_session.inbox(), m_session.projects(), m_session.actions());
  lblInboxNum->setText(QString::number(work.waiting_items));
  lblNumProjects->setText(QString::number(work.open_projects));
  lblNumActions->setText(QString::number(work.open_actions));
  // Only the first 255 bytes of the name are converted; a shorter name is taken whole. With
  // nothing running, it goes back to "N/A".
  lblCurAction->setText(work.running ? from_ansi(work.running->name.view().substr(0, 255))
                                     : tr("N/A"));
}
