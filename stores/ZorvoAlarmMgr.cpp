#include "stores/ZorvoAlarmMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "common/misc/CxDateTime.h"
#include "common/misc/TrNoop.h"

namespace {

// The record fields every reminder works on, whatever its kind.
struct ReminderFields {
  double* reminder_time = nullptr;
  int32_t* remind = nullptr;
};

ReminderFields fields_of(const ReminderEntry* entry) {
  if (!entry) return {};
  if (Action* a = entry->action()) return {&a->reminder_time, &a->remind};
  if (SomedayItem* s = entry->someday()) return {&s->reminder_time, &s->remind};
  return {};
}

// Schedules `record` when its reminder is on and not yet scheduled, `lead` minutes before its
// moment; a lead of 0 reminds at the moment itself. A record without a moment has nothing to be
// reminded of.
template <class R>
bool schedule(R& record, double moment) {
  if (record.remind == 0 || record.reminder_time != 0 || moment == 0) return false;
  const int64_t lead = lead_minutes(record.remind_lead, record.remind_unit);
  record.reminder_time = moment - static_cast<double>(lead) / 1440.0;
  return true;
}

// `text` with each %1 to %9 replaced by the argument of that number, in one pass, as the
// reminders page fills the translated text with QString::arg: what the core says is what an
// untranslated page shows.
std::string filled(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '%' && next >= '1' && next <= '9' &&
        static_cast<std::size_t>(next - '1') < args.size()) {
      out += args[static_cast<std::size_t>(next - '1')];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

int64_t lead_minutes(int32_t remind_lead, int32_t remind_unit) {
  switch (remind_unit) {
    case kUnitHours:
      return int64_t{remind_lead} * 60;
    case kUnitDays:
      return int64_t{remind_lead} * 1440;
    default:
      // Minutes, and any other unit: the editors show every other unit as minutes, so the
      // reminder comes when the user was shown it would.
      return remind_lead;
  }
}

ZorvoAlarmMgr::ZorvoAlarmMgr(ZorvoActionMgr& actions, ZorvoSomedayMgr& someday)
    : m_actions(actions), m_someday(someday) {
  m_action_changes = actions.listen([this](const ZorvoActionMgr::Notice& change) {
    if (change.kind != ZorvoActionMgr::Notice::Kind::Removed) return;
    if (change.all)
      drop_kind(ReminderEntry::kAction);
    else
      drop_records(change.records);
  });
  m_someday_changes = someday.listen([this](const ZorvoSomedayMgr::Notice& change) {
    if (change.kind != ZorvoSomedayMgr::Notice::Kind::Removed) return;
    if (change.all)
      drop_kind(ReminderEntry::kSomeday);
    else
      drop_records(change.records);
  });
}

ZorvoAlarmMgr::~ZorvoAlarmMgr() {
  clear();
}

bool ZorvoAlarmMgr::collect_action_reminders() {
  for (Action* a : m_actions.records()) {
    if (!is_open_status(a->status) || a->due == 0) continue;
    if (schedule(*a, a->due)) add({ReminderEntry::kAction, a});
  }
  return true;
}

bool ZorvoAlarmMgr::collect_someday_reminders() {
  for (SomedayItem* s : m_someday.records())
    if (schedule(*s, s->when)) add({ReminderEntry::kSomeday, s});
  return true;
}

bool is_due(const ReminderEntry& entry, double moment) {
  const double* t = fields_of(&entry).reminder_time;
  if (!t || !(*t > 0) || *t > moment) return false;
  // A completed or disabled action has nothing left to be reminded of.
  const Action* a = entry.action();
  return !a || is_open_status(a->status);
}

uint32_t ZorvoAlarmMgr::due_count() const {
  const double moment = now();
  uint32_t due = 0;
  for (ReminderEntry* e : entries())
    if (is_due(*e, moment)) ++due;
  return due;
}

ReminderEntry* ZorvoAlarmMgr::add(const ReminderEntry& entry) {
  auto* copy = new (std::nothrow) ReminderEntry(entry);
  if (!copy) return nullptr;
  drop(entry.record);
  m_entries.Add(copy);
  m_by_record[entry.record] = copy;
  m_listeners.tell_one(Notice::Kind::Added, copy);
  return copy;
}

ReminderEntry* ZorvoAlarmMgr::entry_of(const void* record) const {
  auto it = m_by_record.find(record);
  return it == m_by_record.end() ? nullptr : it->second;
}

bool ZorvoAlarmMgr::switch_off(ReminderEntry* entry) {
  ReminderFields f = fields_of(entry);
  if (!f.reminder_time) return false;
  *f.reminder_time = 0;
  *f.remind = 0;
  // The switched-off reminder is on file, so it is saved; it is not the user's edit of the
  // record, so the record's modified time stays.
  if (Action* a = entry->action())
    m_actions.changed_quietly(a);
  else
    m_someday.changed_quietly(entry->someday());
  return true;
}

bool ZorvoAlarmMgr::dismiss(ReminderEntry* entry) {
  if (!switch_off(entry)) return false;
  drop(entry->record);
  return true;
}

uint32_t ZorvoAlarmMgr::dismiss_due(const std::vector<ReminderEntry*>& among) {
  const double moment = now();
  std::vector<ReminderEntry*> due;
  for (ReminderEntry* e : among)
    if (is_due(*e, moment) && switch_off(e)) due.push_back(e);
  const auto dismissed = static_cast<uint32_t>(due.size());
  drop_entries(std::move(due));
  return dismissed;
}

bool ZorvoAlarmMgr::snooze(ReminderEntry* entry, int32_t minutes) {
  ReminderFields f = fields_of(entry);
  if (!f.reminder_time) return false;
  // Counted from now when the reminder is already past: an overdue reminder snoozed for five
  // minutes must stay away for five minutes.
  *f.reminder_time = std::max(*f.reminder_time, now()) + minutes / 1440.0;
  m_listeners.tell_one(Notice::Kind::Changed, entry);
  return true;
}

void ZorvoAlarmMgr::reschedule(Action& action) {
  action.reminder_time = 0;
  drop(&action);
}

void ZorvoAlarmMgr::reschedule(SomedayItem& item) {
  item.reminder_time = 0;
  drop(&item);
}

void ZorvoAlarmMgr::clear() {
  m_listeners.tell_all_removed();
  m_by_record.clear();
  m_entries.RemoveAll(true);
  m_listeners.tell_replaced();
}

void ZorvoAlarmMgr::drop(const void* record) {
  auto it = m_by_record.find(record);
  if (it == m_by_record.end()) return;
  m_listeners.tell_one(Notice::Kind::Removed, it->second);
  m_entries.Remove(it->second, true);
  m_by_record.erase(it);
}

template <class R>
void ZorvoAlarmMgr::drop_records(std::span<R* const> records) {
  if (records.size() == 1) return drop(records[0]);
  std::vector<ReminderEntry*> gone;
  for (const R* r : records)
    if (ReminderEntry* e = entry_of(r)) gone.push_back(e);
  drop_entries(std::move(gone));
}

void ZorvoAlarmMgr::drop_entries(std::vector<ReminderEntry*> gone) {
  if (gone.empty()) return;
  if (gone.size() == 1) return drop(gone[0]->record);
  // In list order, as every notice names its records.
  std::sort(gone.begin(), gone.end());
  std::vector<ReminderEntry*> listed;
  listed.reserve(gone.size());
  for (ReminderEntry* e : m_entries)
    if (std::binary_search(gone.begin(), gone.end(), e)) listed.push_back(e);
  m_listeners.tell(Notice::Kind::Removed, listed);
  for (ReminderEntry* e : listed) m_by_record.erase(e->record);
  m_entries.RemoveIf(
      [&gone](const ReminderEntry* e) { return std::binary_search(gone.begin(), gone.end(), e); },
      true);
}

void ZorvoAlarmMgr::drop_kind(int32_t kind) {
  std::vector<ReminderEntry*> gone;
  for (ReminderEntry* e : entries())
    if (e->kind == kind) gone.push_back(e);
  drop_entries(std::move(gone));
}

ReminderDetails details_of(const ReminderEntry& entry) {
  if (const Action* a = entry.action())
    return {a->name.view(), a->due, a->started, ZORVO_TR_NOOP("ZorvoAlarmMgr", "Action")};
  if (const SomedayItem* s = entry.someday())
    return {s->name.view(), s->when, 0, ZORVO_TR_NOOP("ZorvoAlarmMgr", "Someday")};
  return {};
}

const char* const kDueNowText = ZORVO_TR_NOOP("ZorvoAlarmMgr", "Now");
const char* const kOverdueText = ZORVO_TR_NOOP("ZorvoAlarmMgr", "%1 overdue");
const char* const kNoStartTimeText = ZORVO_TR_NOOP("ZorvoAlarmMgr", "N/A");

DueIn due_in(double days) {
  // Far beyond any real date and still within an int of days: a damaged date shows a text.
  constexpr double kLimit = 1e9;
  if (std::isnan(days)) days = 0;
  days = std::clamp(days, -kLimit, kLimit);
  // Date-times are whole seconds: rounding the difference to seconds first keeps the error of
  // subtracting two of them from costing a minute (61 minutes must not read as 60).
  const int64_t minutes = std::llround(days * 86400.0) / 60;  // truncated toward zero
  DueIn due;
  if (minutes == 0) return due;
  due.now = false;
  due.overdue = minutes < 0;
  const int64_t a = minutes < 0 ? -minutes : minutes;
  const int d = static_cast<int>(a / 1440), h = static_cast<int>(a % 1440 / 60),
            m = static_cast<int>(a % 60);
  if (d >= 1) {
    due.length = ZORVO_TR_NOOP("ZorvoAlarmMgr", "%1 days %2 hours %3 minutes");
    due.numbers = {d, h, m};
    due.count = 3;
  } else if (h >= 1) {
    due.length = ZORVO_TR_NOOP("ZorvoAlarmMgr", "%1 hours %2 minutes");
    due.numbers = {h, m};
    due.count = 2;
  } else {
    due.length = ZORVO_TR_NOOP("ZorvoAlarmMgr", "%1 minutes");
    due.numbers = {m};
    due.count = 1;
  }
  return due;
}

std::string due_in_text(double days) {
  const DueIn due = due_in(days);
  if (due.now) return kDueNowText;
  std::vector<std::string> numbers;
  numbers.reserve(static_cast<std::size_t>(due.count));
  for (int i = 0; i < due.count; ++i)
    numbers.push_back(std::to_string(due.numbers[static_cast<std::size_t>(i)]));
  std::string length = filled(due.length, numbers);
  return due.overdue ? filled(kOverdueText, {length}) : length;
}

std::string start_time_text(double started) {
  CxSystemTime t;
  if (!(started > 0) || !ole_to_system_time(started, t)) return kNoStartTimeText;
  char text[40];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay,
                t.wHour, t.wMinute, t.wSecond);
  return text;
}
