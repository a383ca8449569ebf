/*
 * Finds and makes the records an inbox item becomes, and keeps the item's decision fields
 * consistent. first_from scans a store for the first record whose source_item_id is the item's id,
 * and found_or_first_from tries the identifier the item holds before that scan. The *_for
 * functions hand an editor either the found record or a fresh one from the store's create, either
 * tagged with the item's id or with its own id written into the item. commit_decision always
 * touches the item; the answer functions touch it only when a value changes.
 */
#include "stores/InboxProcessing.h"

#include "common/misc/TrNoop.h"

namespace {

template <class Store>
const typename Store::Record* first_from(const Store& store, const InboxItem& item) {
  // A linear scan in store order, so when several records name the same item the first one wins.
  for (const auto* r : store.records())
    if (r->source_item_id == item.id) return r;
  return nullptr;
}

template <class Store>
const typename Store::Record* found_or_first_from(const Store& store, int32_t id,
                                                  const InboxItem& item) {
  // When find gives no record for the held id, the source_item_id scan decides instead.
  if (const auto* r = store.find(id)) return r;
  return first_from(store, item);
}

// The linked record, or a new one from the store that names the item as its source.
template <class Store>
RecordToEdit<typename Store::Record> or_new_from(Store& store, const typename Store::Record* linked,
                                                 const InboxItem& item) {
  if (linked) return linked;
  auto fresh = store.create();
  // The fresh record is not in the store yet; this tag lets first_from find it once it is saved.
  if (fresh) fresh->source_item_id = item.id;
  return fresh;
}

// The linked record, or a new one whose identifier the item keeps in `link` from now on.
template <class Store>
RecordToEdit<typename Store::Record> or_new_linked_by(Store& store,
                                                      const typename Store::Record* linked,
                                                      int32_t& link) {
  if (linked) return linked;
  auto fresh = store.create();
  // The item's link is written now, before the record reaches the store.
  if (fresh) link = fresh->id;
  return fresh;
}

}  // namespace

Outcome recorded_outcome(const InboxItem& item) {
  // Only is_project == 1 reads as a project; any other value with actionable set reads as a next
  // action.
  if (item.actionable != 0) return item.is_project == 1 ? Outcome::Project : Outcome::NextAction;
  return not_actionable_outcome(item);
}

Outcome not_actionable_outcome(const InboxItem& item) {
  // Precedence is someday, then reference, then trash; an item with someday_id 5 and trashed 1
  // reads as Someday.
  if (item.someday_id != 0) return Outcome::Someday;
  if (item.reference_id != 0) return Outcome::Reference;
  if (item.trashed != 0) return Outcome::Trash;
  return Outcome::Undecided;
}

void commit_decision(ZorvoInboxItemMgr& inbox, InboxItem& item, const ProcessDecision& decision) {
  // Set first so that the Trash case below can override it to processed.
  item.process_status = decision.processed ? kProcessed : kProcessing;
  if (!decision.actionable) {
    switch (decision.not_actionable) {
      case Outcome::Someday:
        item.trashed = 0;
        item.reference_id = 0;
        break;
      case Outcome::Reference:
        item.trashed = 0;
        item.someday_id = 0;
        break;
      case Outcome::Trash:
        item.trashed = 1;
        item.someday_id = 0;
        item.reference_id = 0;
        item.process_status = kProcessed;
        break;
      // Undecided, or any other outcome, clears only the trash flag and keeps both links.
      default:
        item.trashed = 0;
        break;
    }
  }
  inbox.touch(&item);
}

void answer_actionable(ZorvoInboxItemMgr& inbox, InboxItem& item, bool actionable) {
  const int32_t value = actionable ? 1 : 0;
  // Returning early keeps an unchanged item from being touched.
  if (item.actionable == value) return;
  item.actionable = value;
  inbox.touch(&item);
}

void answer_processed(ZorvoInboxItemMgr& inbox, InboxItem& item, bool processed) {
  const int32_t value = processed ? kProcessed : kProcessing;
  if (item.process_status == value) return;
  item.process_status = value;
  inbox.touch(&item);
}

const Action* linked_action(const ZorvoActionMgr& actions, const InboxItem& item) {
  return first_from(actions, item);
}

const Project* linked_project(const ZorvoProjectMgr& projects, const InboxItem& item) {
  return first_from(projects, item);
}

const SomedayItem* linked_someday(const ZorvoSomedayMgr& someday, const InboxItem& item) {
  return found_or_first_from(someday, item.someday_id, item);
}

const RefItem* linked_reference(const ZorvoRefMgr& refs, const InboxItem& item) {
  return found_or_first_from(refs, item.reference_id, item);
}

RecordToEdit<Action> next_action_for(ZorvoActionMgr& actions, InboxItem& item) {
  // The choice is written into the item at once, even if the editor is later cancelled.
  item.is_project = 0;
  return or_new_from(actions, linked_action(actions, item), item);
}

RecordToEdit<Project> project_for(ZorvoProjectMgr& projects, InboxItem& item) {
  item.is_project = 1;
  return or_new_from(projects, linked_project(projects, item), item);
}

RecordToEdit<SomedayItem> someday_for(ZorvoSomedayMgr& someday, InboxItem& item) {
  return or_new_linked_by(someday, linked_someday(someday, item), item.someday_id);
}

RecordToEdit<RefItem> reference_for(ZorvoRefMgr& refs, InboxItem& item) {
  // An item that still named a someday/maybe record would show as one when the reference
  // editor returns, and leaving it so would undo the choice: the reference is its link now.
  RecordToEdit<RefItem> ref =
      or_new_linked_by(refs, linked_reference(refs, item), item.reference_id);
  item.someday_id = 0;
  return ref;
}

std::optional<std::string_view> linked_name(const ProcessingStores& stores, const InboxItem& item,
                                            Outcome outcome) {
  // A generic lambda, so one body serves each record type that has name.view().
  auto name_of = [](const auto* record) -> std::optional<std::string_view> {
    if (!record) return std::nullopt;
    return record->name.view();
  };
  switch (outcome) {
    case Outcome::NextAction:
      return name_of(linked_action(stores.actions, item));
    case Outcome::Project:
      return name_of(linked_project(stores.projects, item));
    case Outcome::Someday:
      return name_of(linked_someday(stores.someday, item));
    case Outcome::Reference:
      return name_of(linked_reference(stores.refs, item));
    default:
      // Trash and Undecided have no record, hence no name.
      return std::nullopt;
  }
}

const char* unmade_record_text(Outcome outcome) {
  switch (outcome) {
    case Outcome::NextAction:
      return ZORVO_TR_NOOP("InboxProcessing", "<Create New Action>");
    case Outcome::Project:
      return ZORVO_TR_NOOP("InboxProcessing", "<Create New Project>");
    default:
      return "";
  }
}

std::string linked_description(const ProcessingStores& stores, const InboxItem& item,
                               Outcome outcome) {
  // When linked_name gives none, the placeholder is used: a NextAction with no linked action gives
  // the marked "<Create New Action>" text as it stands, while a missing someday record gives an
  // empty string.
  return std::string(linked_name(stores, item, outcome).value_or(unmade_record_text(outcome)));
}
