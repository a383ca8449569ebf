#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stores/EditedRecord.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "stores/ZorvoSomedayMgr.h"

// Processing an inbox item: deciding what it becomes, and finding or making the record it
// becomes. The item records the decision; the records it becomes point back at it.

// What an item becomes. Undecided: not actionable, and neither the trash nor a record chosen
// for it yet.
enum class Outcome { NextAction, Project, Trash, Someday, Reference, Undecided };

// The outcome the item's fields record: an actionable item is a next action or a project.
Outcome recorded_outcome(const InboxItem& item);
// What the item is, or would be, when it is not actionable: the someday/maybe list or the
// reference material when it is linked to such a record, the trash only when the user chose it,
// else undecided. An item goes to the trash only when the user says so, never because a link
// is missing (a someday/maybe record that was never made, say).
Outcome not_actionable_outcome(const InboxItem& item);

// The decision as the user leaves it when moving away from an item.
struct ProcessDecision {
  bool actionable = true;
  // Used when not actionable: Trash, Someday, Reference or Undecided (no option chosen).
  Outcome not_actionable = Outcome::Undecided;
  bool processed = false;  // processed completely: it leaves the inbox
};

// Completes the decision on the item and marks it changed. A processed item, and a trashed one
// whatever the user said, leaves the inbox; any other is being processed. Not actionable, the
// item keeps only the link of its choice, trash keeps none, and undecided keeps its links.
void commit_decision(ZorvoInboxItemMgr& inbox, InboxItem& item, const ProcessDecision& decision);

// The answers the page keeps in the item at once, as the user gives them: whether it is
// actionable, and whether it is processed completely (checked off) or being processed. The
// item is marked changed when an answer changes it, so that a save, whenever it comes, keeps
// the answer.
void answer_actionable(ZorvoInboxItemMgr& inbox, InboxItem& item, bool actionable);
void answer_processed(ZorvoInboxItemMgr& inbox, InboxItem& item, bool processed);

// The records made from an item, looked up afresh each time: the first in store order that
// names the item as its source; for someday/maybe and reference records, first the one whose
// identifier the item holds.
const Action* linked_action(const ZorvoActionMgr& actions, const InboxItem& item);
const Project* linked_project(const ZorvoProjectMgr& projects, const InboxItem& item);
const SomedayItem* linked_someday(const ZorvoSomedayMgr& someday, const InboxItem& item);
const RefItem* linked_reference(const ZorvoRefMgr& refs, const InboxItem& item);

// What the item's Edit buttons hand to an editor: the linked record, or else a new one made
// for the item, which reaches its store only when the editor saves it. Choosing the next
// action or the project also records that choice in the item; a new someday/maybe or reference
// record is linked by its identifier at once, and stays linked when its editor is cancelled.
// Choosing the reference drops the someday/maybe link, which would otherwise take precedence.
RecordToEdit<Action> next_action_for(ZorvoActionMgr& actions, InboxItem& item);
RecordToEdit<Project> project_for(ZorvoProjectMgr& projects, InboxItem& item);
RecordToEdit<SomedayItem> someday_for(ZorvoSomedayMgr& someday, InboxItem& item);
RecordToEdit<RefItem> reference_for(ZorvoRefMgr& refs, InboxItem& item);

// The stores of the records an item can become.
struct ProcessingStores {
  const ZorvoActionMgr& actions;
  const ZorvoProjectMgr& projects;
  const ZorvoSomedayMgr& someday;
  const ZorvoRefMgr& refs;
};

// The description of the record the item became by `outcome`, as processing shows it: a next
// action or a project not made yet reads as one to create; a someday/maybe or reference record
// that is not there reads as nothing, and so does the trash.
std::string linked_description(const ProcessingStores& stores, const InboxItem& item,
                               Outcome outcome);
// The two halves of it: the description of the record, none when there is no such record (or
// for the trash); and what stands in for a missing one ("<Create New Action>", "<Create New
// Project>" or nothing), marked for translation in kProcessingTextContext.
std::optional<std::string_view> linked_name(const ProcessingStores& stores, const InboxItem& item,
                                            Outcome outcome);
const char* unmade_record_text(Outcome outcome);
inline constexpr const char* kProcessingTextContext = "InboxProcessing";
