#pragma once

#include <cstdint>
#include <string>

#include "common/misc/CxIniUtil.h"

constexpr const char* kSettingsFile = "morvane.ini";
constexpr const char* kSettingsSection = "Zorvo-Wizard";

// The user's preferences, read once at start-up and written once at exit. Colours are
// 0x00BBGGRR values, red in the low byte.
struct Settings {
  bool ToWelcome = false;
  bool SaveToOL = false;
  bool SaveToPD = false;
  bool StartLast = true;
  int32_t LastID = 0;
  bool ShowCompleted = false;
  bool ShowColor = true;
  int32_t HighColor = 255;
  int32_t NormalColor = 0;
  int32_t LowColor = 32768;
  int32_t CompletedColor = 8421504;
  int32_t OverDueColor = 255;
  int32_t ActiveColor = 16711680;
  int32_t ShowActionMode = 1;
  int32_t ShowActionProjectID = 0;
  int32_t ShowActionContextID = 0;
  bool AlertDeletion = true;
  bool AlertNotSaved = true;
  bool AutoSave = true;
  int32_t AutoSaveInterval = 5;  // minutes, 1 to kLongestAutoSaveInterval
  // Snapshots of the data folder that thinning keeps: the newest of each of this many days
  // (1 to kLongestSnapshotDays) and weeks (0 to kLongestSnapshotWeeks).
  int32_t SnapshotDays = 7;
  int32_t SnapshotWeeks = 4;
  // Sync with a task server: its address, the user there and the list (its address, as
  // chosen from those found; a name is looked up). The password is never kept here.
  std::string SyncUrl;
  std::string SyncUser;
  std::string SyncList;
  bool SyncAtStart = true;
  bool SyncAtExit = true;
  int32_t SyncEveryMinutes = 15;  // 0: never on its own; at most kLongestSyncPeriod
  // The name this folder's tasks on the server are made with (also in the sync's own file).
  std::string SyncOrigin;
  // Minutes without a key pressed or the mouse moved (or a locked screen) after which time
  // counted on the running action is asked about when the user is back; 0: never asked.
  int32_t AwayMinutes = 10;

  bool operator==(const Settings&) const = default;
};

// The longest auto-save period offered, in minutes.
constexpr int32_t kLongestAutoSaveInterval = 120;
// The most daily and weekly snapshots offered.
constexpr int32_t kLongestSnapshotDays = 60;
constexpr int32_t kLongestSnapshotWeeks = 52;
// The longest period between syncs offered, in minutes (a day).
constexpr int32_t kLongestSyncPeriod = 1440;
// Whether sync is set up: an address and a user to sync with.
inline bool sync_set_up(const Settings& s) {
  return !s.SyncUrl.empty() && !s.SyncUser.empty();
}
// The longest absence offered before away time is asked about, in minutes.
constexpr int32_t kLongestAwayMinutes = 240;

void load_settings(const CxIniUtil& ini, Settings& settings);
bool save_settings(CxIniUtil& ini, const Settings& settings);
