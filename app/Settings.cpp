#include "app/Settings.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

struct SettingKey {
  const char* key;
  std::variant<bool Settings::*, int32_t Settings::*> member;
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
    {"AwayMinutes", &Settings::AwayMinutes},
};

}  // namespace

void load_settings(const CxIniUtil& ini, Settings& settings) {
  const Settings defaults;
  for (const SettingKey& k : kSettingKeys) {
    if (auto* b = std::get_if<bool Settings::*>(&k.member))
      settings.*(*b) = ini.GetBool(kSettingsSection, k.key, defaults.*(*b));
    else if (auto* i = std::get_if<int32_t Settings::*>(&k.member))
      settings.*(*i) = ini.GetInt(kSettingsSection, k.key, defaults.*(*i));
  }
  // A period below one minute cannot be counted off: use the default one. One above the
  // longest offered is taken as that: the timer counts the period in seconds.
  if (settings.AutoSaveInterval < 1) settings.AutoSaveInterval = defaults.AutoSaveInterval;
  settings.AutoSaveInterval = std::min(settings.AutoSaveInterval, kLongestAutoSaveInterval);
  // At least today's snapshot is kept, and thinning never deletes the newest good one anyway.
  settings.SnapshotDays = std::clamp(settings.SnapshotDays, 1, kLongestSnapshotDays);
  settings.SnapshotWeeks = std::clamp(settings.SnapshotWeeks, 0, kLongestSnapshotWeeks);
  settings.AwayMinutes = std::clamp(settings.AwayMinutes, 0, kLongestAwayMinutes);
}

bool save_settings(CxIniUtil& ini, const Settings& settings) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const SettingKey& k : kSettingKeys) {
    int32_t v = 0;
    if (auto* b = std::get_if<bool Settings::*>(&k.member))
      v = settings.*(*b) ? 1 : 0;
    else if (auto* i = std::get_if<int32_t Settings::*>(&k.member))
      v = settings.*(*i);
    values.emplace_back(k.key, std::to_string(v));
  }
  return ini.WriteAll(kSettingsSection, values);
}
