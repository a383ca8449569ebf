/*
 * A menu page that builds one grid row per link, each with a picture button and a bold, enlarged
 * caption label. Clicking either one asks the navigator for the same page. The first five links
 * take their pictures from pictures::tool. Restore, exchange and sync use each page class's own
 * picture.
 */
#include "ui/Tool.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/Exchange.h"
#include "ui/LinkLabel.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/Pictures.h"
#include "ui/Restore.h"
#include "ui/Sync.h"

TfmTool::TfmTool(Navigator& nav, WorkSession& session) : TfmPage(nav, session, "TfmTool") {
  using pictures::Tool;
  // The captions are marked with QT_TR_NOOP so they are collected for translation, and they are
  // translated at run time by tr(l.caption) in add_link.
  const struct {
    Tool picture;
    const char* button;
    const char* label;
    const char* caption;
    int32_t page;
  } links[] = {
      {Tool::Options, "btnOption", "lblOption", QT_TR_NOOP("Set Zorvo Wizard Options"),
       kPageOptions},
      {Tool::Contexts, "btnContext", "lblContext", QT_TR_NOOP("Edit Zorvo Contexts"),
       kPageContexts},
      {Tool::Someday, "btnSomeday", "lblSomeday", QT_TR_NOOP("View Someday/Maybe List"),
       kPageSomeday},
      {Tool::Reference, "btnRef", "lblRef", QT_TR_NOOP("View Reference List"), kPageRef},
      {Tool::Reports, "btnReports", "lblReports", QT_TR_NOOP("See Where the Time Went"),
       kPageReports},
  };
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(18);
  int row = 0;
  // The lambda takes its parameter as auto, so it accepts both unnamed struct types. It reads only
  // button, label, caption and page, and adds rows in the order it is called.
  auto add_link = [&](const QPixmap& picture, const auto& l) {
    auto* button = new QToolButton(this);
    button->setObjectName(l.button);
    button->setIcon(picture);
    button->setIconSize(QSize(40, 40));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    auto* label = new LinkLabel(tr(l.caption), l.label, this);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    label->setFont(bold);
    // The page number is copied before capture because `l` refers to a table that is local to this
    // constructor. Capturing `l` by reference would leave the click handlers pointing at memory
    // that is gone.
    const int32_t page = l.page;
    auto go = [this, page] { m_nav.show_page(page, true); };
    connect(button, &QToolButton::clicked, this, go);
    connect(label, &LinkLabel::clicked, this, go);
    grid->addWidget(button, row, 0);
    grid->addWidget(label, row, 1);
    ++row;
  };
  for (const auto& l : links) add_link(pictures::tool(l.picture), l);
  const struct {
    const char* button;
    const char* label;
    const char* caption;
    int32_t page;
  } restore{"btnRestore", "lblRestore", QT_TR_NOOP("Restore a Snapshot…"), kPageRestore},
      exchange{"btnExchange", "lblExchange", QT_TR_NOOP("Export and Import…"), kPageExchange};
  add_link(TfmRestore::picture(), restore);
  add_link(TfmExchange::picture(), exchange);
  // decltype reuses the restore entry's unnamed struct type, which cannot be named any other way.
  const decltype(restore) sync{"btnSync", "lblSync", QT_TR_NOOP("Sync with a Task Server…"),
                               kPageSync};
  add_link(TfmSync::picture(), sync);
  // The empty third column takes all the spare width, so the buttons and labels keep their natural
  // widths on the left.
  grid->setColumnStretch(2, 1);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(60, 36, 36, 20);
  page->addLayout(grid);
  page->addStretch();
}
