/*
 * Reads and writes the Settings struct through one table that pairs each key with a member
 * pointer, so loading and saving cover the same keys in the same order. load_settings takes each
 * value from the settings section, falling back on a default-constructed Settings, then clamps the
 * numeric settings into their ranges. save_settings turns every member into text and writes all of
 * them in one WriteAll call, returning whether that succeeded.
 */
#include "app/Settings.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The variant's alternative picks the read and the write for the member's type; a new setting
// needs an entry in the table with a bool, int32_t or std::string member.
struct SettingKey {
  const char* key;
  std::variant<bool Settings::*, int32_t Settings::*, std::string Settings::*> member;
};

// The settings file's keys, in the order they are read and written.
constexpr SettingKey kSettingKeys[] = {
    {"ToWelcome", &Settings::ToWelcome},
    {"SaveToOL", &Settings::SaveToOL},
    {"SaveToPD", &Settings::SaveToPD},
    {"StartLast", &Settings::StartLast},
    {"LastID", &Settings::LastID},
    {"ShowCompleted", &Settings::ShowCompleted},
    {"ShowColor", &Settings::ShowColor},
    {"HighColor", &Settings::HighColor},
    {"NormalColor", &Settings::NormalColor},
    {"LowColor", &Settings::LowColor},
    {"CompletedColor", &Settings::CompletedColor},
    {"OverDueColor", &Settings::OverDueColor},
    {"ActiveColor", &Settings::ActiveColor},
    {"ShowActionMode", &Settings::ShowActionMode},
    {"ShowActionProjectID", &Settings::ShowActionProjectID},
    {"ShowActionContextID", &Settings::ShowActionContextID},
    {"AlertDeletion", &Settings::AlertDeletion},
    {"AlertNotSaved", &Settings::AlertNotSaved},
    {"AutoSave", &Settings::AutoSave},
    {"AutoSaveInterval", &Settings::AutoSaveInterval},
    {"SnapshotDays", &Settings::SnapshotDays},
    {"SnapshotWeeks", &Settings::SnapshotWeeks},
    {"SyncUrl", &Settings::SyncUrl},
    {"SyncUser", &Settings::SyncUser},
    {"SyncList", &Settings::SyncList},
    {"SyncAtStart", &Settings::SyncAtStart},
    {"SyncAtExit", &Settings::SyncAtExit},
    {"SyncEveryMinutes", &Settings::SyncEveryMinutes},
    {"SyncOrigin", &Settings::SyncOrigin},
    {"AwayMinutes", &Settings::AwayMinutes},
};

// The longest text value read: an address or a name, never a document.
constexpr int kLongestText = 1024;

}  // namespace

void load_settings(const CxIniUtil& ini, Settings& settings) {
  const Settings defaults;
  for (const SettingKey& k : kSettingKeys) {
    if (auto* b = std::get_if<bool Settings::*>(&k.member))
      settings.*(*b) = ini.GetBool(kSettingsSection, k.key, defaults.*(*b));
    else if (auto* i = std::get_if<int32_t Settings::*>(&k.member))
      settings.*(*i) = ini.GetInt(kSettingsSection, k.key, defaults.*(*i));
    else if (auto* t = std::get_if<std::string Settings::*>(&k.member)) {
      // The buffer bounds a text value at kLongestText characters.
      char value[kLongestText];
      const int n =
          ini.GetString(kSettingsSection, k.key, value, kLongestText, (defaults.*(*t)).c_str());
      // The length comes from the returned count rather than from a terminator, and a negative
      // count gives an empty text.
      settings.*(*t) = std::string(value, static_cast<std::size_t>(std::max(n, 0)));
    }
  }
  // A period below one minute cannot be counted off: use the default one. One above the
  // longest offered is taken as that: the timer counts the period in seconds.
  if (settings.AutoSaveInterval < 1) settings.AutoSaveInterval = defaults.AutoSaveInterval;
  // AutoSaveInterval 0 becomes the default, and a value above kLongestAutoSaveInterval becomes
  // that longest one.
  settings.AutoSaveInterval = std::min(settings.AutoSaveInterval, kLongestAutoSaveInterval);
  // At least today's snapshot is kept, and thinning never deletes the newest good one anyway.
  settings.SnapshotDays = std::clamp(settings.SnapshotDays, 1, kLongestSnapshotDays);
  settings.SnapshotWeeks = std::clamp(settings.SnapshotWeeks, 0, kLongestSnapshotWeeks);
  settings.SyncEveryMinutes = std::clamp(settings.SyncEveryMinutes, 0, kLongestSyncPeriod);
  // AwayMinutes 0 stays allowed: the away watch then reads no idle source.
  settings.AwayMinutes = std::clamp(settings.AwayMinutes, 0, kLongestAwayMinutes);
}

bool save_settings(CxIniUtil& ini, const Settings& settings) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const SettingKey& k : kSettingKeys) {
    // Bools are written as "1" and "0".
    if (auto* b = std::get_if<bool Settings::*>(&k.member))
      values.emplace_back(k.key, settings.*(*b) ? "1" : "0");
    else if (auto* i = std::get_if<int32_t Settings::*>(&k.member))
      values.emplace_back(k.key, std::to_string(settings.*(*i)));
    else if (auto* t = std::get_if<std::string Settings::*>(&k.member))
      values.emplace_back(k.key, settings.*(*t));
  }
  // The result is what a caller such as the restore checks before going on.
  return ini.WriteAll(kSettingsSection, values);
}
