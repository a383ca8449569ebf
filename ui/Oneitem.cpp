/*
 * Adds to the inbox-item editor a status list that only shows the processing state, a Process Now
 * button and time stamps. fill maps the item's processing status onto the list, and process_now
 * commits the item before passing it to the Process page.
 */
#include "ui/Oneitem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/Navigator.h"
#include "ui/PageIds.h"

namespace {

const EditorInfo kInfo{"TfmOneItem", QT_TRANSLATE_NOOP("TfmOneItem", "Edit Inbox Item"),
                       QT_TRANSLATE_NOOP("TfmOneItem", "Desc:"),
                       QT_TRANSLATE_NOOP("TfmOneItem", "The stuff name field can not be empty.")};

}  // namespace

TfmOneItem::TfmOneItem(Navigator& nav, WorkSession& session)
    : TfmRecordEditor(nav, session, kInfo, session.inbox()) {
  cbStatus = new QComboBox(this);
  cbStatus->setObjectName("cbStatus");
  cbStatus->addItems({tr("Not Processed"), tr("Processing")});
  cbStatus->setEnabled(false);  // shown only: the Process page decides the status
  btnProcess = new QPushButton(tr("Process Now"), this);
  btnProcess->setObjectName("btnProcess");
  auto* status_row = new QHBoxLayout;
  status_row->addWidget(cbStatus);
  status_row->addSpacing(12);
  status_row->addWidget(btnProcess);
  status_row->addStretch();
  add_row(Place::AboveNotes, "Label5", tr("Status:"), status_row);
  add_time_stamps("Label6");

  connect(btnProcess, &QPushButton::clicked, this, &TfmOneItem::process_now);
}

void TfmOneItem::fill(const InboxItem& item) {
  // kProcessing shows as Processing; any other value as Not Processed.
  cbStatus->setCurrentIndex(item.process_status == kProcessing ? 1 : 0);
}

void TfmOneItem::enable_own_controls(bool enabled) {
  btnProcess->setEnabled(enabled);
  // With no record the status list is blanked to -1.
  if (!enabled) cbStatus->setCurrentIndex(-1);
}

void TfmOneItem::process_now() {
  // When sync reports failure the user stays on this page with the input.
  if (!sync(true)) return;
  // The stored item (for a new one, the copy the commit just stored) goes to processing.
  m_nav.show_with(kPageProcess, record(), false);
}
