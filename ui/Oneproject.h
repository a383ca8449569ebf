#pragma once

#include <memory>

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "ui/RecordEditor.h"
#include "ui/RecordRows.h"

class RecordListView;

// The editor of one project: its description, desired outcome and notes, and the actions that
// are its steps, which it adds, opens in the action editor and deletes.
class TfmOneProject : public TfmRecordEditor<ZorvoProjectMgr> {
  Q_OBJECT

 public:
  TfmOneProject(Navigator& nav, WorkSession& session);

 protected:
  void fill(const Project& project) override;
  void take_input(Project& project) override;
  void enable_own_controls(bool enabled) override;

 private:
  void add_step();
  void modify_step();
  void delete_step();
  // The action editor is handed a step only when this page can be left.
  bool may_leave();
  void update_step_buttons();
  const Action* selected_step() const;
  // The project whose steps the list shows: the edited one, or none.
  int32_t project_id() const;

  QLineEdit* edtOutcome;
  std::unique_ptr<RecordRows<Action>> m_steps;
  RecordListView* lvAction;
  QPushButton* btnAdd;
  QPushButton* btnModify;
  QPushButton* btnDelete;
};
