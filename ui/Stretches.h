#pragma once

#include <cstdint>

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "ui/Page.h"

class Navigator;
class QLabel;
class QPushButton;
class RecordListView;
class StretchRows;
class StretchTimes;

// The stretches of work of one action, to put its record right: each with its start, end, the
// time counted and what sets it apart (running, time from before the ledger, cleared by a
// reset), under the action's name and its spent time, which is their sum. Add puts in a
// stretch the clock did not count, Edit changes the chosen one's start and end, Split cuts it
// in two at a moment inside it, Delete takes it out (asked first when the user wants to be);
// the work session does each and keeps the action's spent time the sum, and what it refuses
// is said in words. Return goes back to the page that opened this one. The list follows the ledger:
// a stretch the clock opens, grows or closes shows at once. Keyboard: Enter edits, Delete
// deletes, Insert adds, Escape goes back (or closes the times being typed in).
class TfmStretches : public TfmPage, public TakesRecord<Action>, public ReturnsToPage {
  Q_OBJECT

 public:
  TfmStretches(Navigator& nav, WorkSession& session);

  // The way in: shows the stretches of `action`, from the page `return_page`, to which Return
  // goes back. The current page is left with commit first (an editor stores its action, a new one
  // too); nothing happens when it refuses to be left.
  static void open(Navigator& nav, const Action& action, int32_t return_page);

  // The action is kept by its identifier: an editor may hand over a new action that its
  // commit is about to store.
  void take_record(const Action* action) override;
  // Filling lists the action's stretches afresh; leaving is never refused.
  bool sync(bool commit) override;

 private:
  const Action* action() const;
  const Stretch* chosen() const;
  // The chosen stretch, when its times may be changed (else the refusal is said): the one the
  // times typed in will change or split.
  const Stretch* chosen_to_change();
  void show_action();
  void show_spent_time();
  void update_buttons();
  void select_stretch(int32_t id);
  void add();
  void edit();
  void split();
  void remove();
  void back();
  // OK of the times typed in: the stretch is added, changed or split, or the refusal said.
  void apply_times();
  void close_times();
  // Says in words why the work session refused, and puts the focus on the field at fault.
  void refuse(ZorvoLedgerMgr::Problem problem);

  int32_t m_action_id = 0;
  int32_t m_editing = 0;  // the stretch the times change or split
  StretchRows* m_rows;
  RecordListView* lvStretches;
  QLabel* lblAction;
  QLabel* lblSpentTime;
  QPushButton* btnAdd;
  QPushButton* btnEdit;
  QPushButton* btnSplit;
  QPushButton* btnDelete;
  QPushButton* btnReturn;
  StretchTimes* m_times;
  ZorvoActionMgr::Listeners::Subscription m_action_changes;
};
