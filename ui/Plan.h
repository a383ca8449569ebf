#pragma once

#include <memory>

#include "stores/InboxProcessing.h"
#include "ui/Page.h"
#include "ui/RecordRows.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RecordListView;

// Where each unprocessed inbox item is decided: actionable or not, and what it becomes (a next
// action, a project, the trash, the someday/maybe list or the reference material). The page
// records the decision in the item and opens the editors of the records it becomes; they come
// back here. The decision controls change the shown item at once; moving away from it, to
// another item or to another page (the exit included), completes the decision.
class TfmPlan : public TfmPage, public TakesRecord<InboxItem> {
  Q_OBJECT

 public:
  TfmPlan(Navigator& nav, WorkSession& session);

  // Filling lists the unprocessed items and shows the current one; leaving commits the current
  // item's decision and is never refused.
  bool sync(bool commit) override;
  // The item to show next, replacing the current one without committing it.
  void take_record(const InboxItem* item) override { m_item = item; }
  const InboxItem* current_item() const { return m_item; }

 private:
  void build();
  void connect_handlers();
  void selection_changed();
  void load();
  void commit();
  void reset();
  // The current item was removed from the inbox: it is dropped without being touched.
  void forget_item();
  // Selects `button` and runs its handling, also when it was already selected.
  void select_and_run(QRadioButton* button);
  // Shows what the item is when it is not actionable; none of the three options for an item
  // that is undecided, so that only the user's own choice ever sends it to the trash.
  void show_not_actionable(Outcome outcome);
  void run_handling(QRadioButton* button);
  void apply_tab_rule();
  void box_handling();
  void set_actionable(bool actionable);
  Outcome not_actionable_choice() const;

  const InboxItem* m_item = nullptr;
  ZorvoInboxItemMgr::Listeners::Subscription m_changes;
  std::unique_ptr<RecordRows<InboxItem>> m_rows;

  RecordListView* lvItem;
  QLineEdit* edtDesc;
  QPushButton* btnItemEdit;
  QRadioButton* rbtnActionable;
  QRadioButton* rbtnNotActionable;
  QTabWidget* pDetail;
  QWidget* tActionable;
  QWidget* tNotActionable;
  QRadioButton* rbtnAction;
  QLineEdit* edtAction;
  QPushButton* btnActionEdit;
  QRadioButton* rbtnProject;
  QLineEdit* edtProject;
  QPushButton* btnProjectEdit;
  QButtonGroup* m_not_actionable;
  QRadioButton* rbtnTrash;
  QRadioButton* rbtnSomeday;
  QLineEdit* edtSomeday;
  QPushButton* btnSomedayEdit;
  QRadioButton* rbtnRef;
  QLineEdit* edtRef;
  QPushButton* btnRefEdit;
  QCheckBox* cbProcess;
};
