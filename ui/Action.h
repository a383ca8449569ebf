#pragma once

#include "stores/ActionRules.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "ui/ListPage.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QuickAddLine;

// The do stage: the next actions under one of seven filters, each row coloured by its priority
// and state, to start, pause, complete, add, open and delete. The filter is kept in the
// settings. While the page is shown, the running action's "Ran Time" counts up once a second.
class TfmAction : public TfmRecordList<ZorvoActionMgr> {
  Q_OBJECT

 public:
  TfmAction(Navigator& nav, WorkSession& session);

  bool sync(bool commit) override;
  // Whether the running row's "Ran Time" counts: the page is in sight and was not left.
  bool shows_clock() const { return m_counting && isVisible(); }

 protected:
  bool listed(const Action& action) const override;
  QString cell(const Action& action, int column) const override;
  SortKey sort_key(const Action& action, int column) const override;
  QColor color(const Action& action) const override;
  void update_buttons() override;

 private:
  void fill_filter_lists();
  // A filter's radio button was chosen (or set when the page is shown).
  void choose_filter(int mode);
  void choose(const ActionFilter& filter);
  ActionFilter filter() const;
  // The project of the filter, as chosen in its list; -1 when none is.
  int32_t chosen_project() const;
  // Start, Pause or Complete on the selected action, then the list is filled afresh.
  template <class Rule>
  void act_on_selected(Rule rule);
  // A second was counted: the running row's "Ran Time" is shown afresh.
  void show_second(const Action* running);

  QButtonGroup* m_filters;
  QComboBox* cbProject;
  QComboBox* cbContext;
  QPushButton* btnStart;
  QPushButton* btnComplete;
  QAction* pmiStart;
  QAction* pmiComplete;
  QuickAddLine* m_quick_add;
  // Filled and not yet left with commit: the clock counts whenever the page is in sight.
  bool m_counting = false;
};
