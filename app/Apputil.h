#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "common/misc/CxIniUtil.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoAlarmMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "stores/ZorvoSomedayMgr.h"

// The program's data folder, "morvane/Zorvo-Wizard/" below the machine's common data folder,
// created when missing, with a trailing separator. False, leaving `path` as it was, when the
// platform gives no folder or a folder cannot be made.
bool data_folder(std::string& path);

// The objects that live as long as the program, in their order of construction (destruction
// runs the other way, so the scheduler goes before the stores it refers to).
struct Globals {
  Globals();

  // Puts the settings file and every store file into `folder`, given with its trailing
  // separator. Without it they stay beside the program (settings) and in the working folder
  // (stores).
  void use_folder(const std::string& folder);

  std::string folder;  // where the store files are; empty: the bare file names
  CxIniUtil ini;
  ZorvoInboxItemMgr inbox;
  ZorvoCtxMgr contexts;
  ZorvoProjectMgr projects;
  ZorvoActionMgr actions;
  ZorvoSomedayMgr someday;
  ZorvoRefMgr refs;
  ZorvoLedgerMgr ledger;
  ZorvoAlarmMgr alarms;
  Settings settings;
};

// A file that could not be written, and why.
struct SaveFailure {
  std::string file;
  std::string reason;
  bool operator==(const SaveFailure&) const = default;
};
// "<file>: <reason>", as the user is told.
std::string describe(const SaveFailure& failure);

// Loads every store and the time ledger, and settles the actions' spent times with it; without
// StartLast a running action is paused (the store stays clean).
// Start-up does the same with the reading on a thread of its own (StoreLoader).
void load_all_stores(Globals& g);
// Saves every changed store, the time ledger first (so that an action's file never holds
// seconds its stretches lack); the files that could not be written.
std::vector<SaveFailure> save_all_stores(Globals& g);
// The saving half of the exit: the stores, then the settings. The files that could not be
// written.
std::vector<SaveFailure> save_stores_and_settings(Globals& g);
