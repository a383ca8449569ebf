/*
 * Finds and makes the program's data folder, points every store and the settings file at it, and
 * loads or saves all stores. data_folder builds the path one level at a time and changes its
 * argument only when both levels exist. save_all_stores always writes the ledger first and the
 * other stores only when they are dirty. Every file that fails is collected in a list rather than
 * stopping the rest, and save_stores_and_settings adds any settings failure after the store
 * failures.
 */
#include "app/Apputil.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/StoreLoader.h"
#include "common/misc/WinUtil.h"

namespace {

// The error from create_directory is ignored. Success is judged by whether a directory is there
// afterwards, so a folder that already exists counts as made.
bool make_folder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directory(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

bool data_folder(std::string& path) {
  std::string folder;
  if (!platform::common_data_folder(folder)) return false;
  const char sep = platform::path_separator();
  while (folder.size() > 1 && (folder.back() == sep || folder.back() == '/')) folder.pop_back();
  // Each level is made before the next is appended, so a missing parent comes first. A failure at
  // either level returns before `path` is written.
  for (const char* sub : {"morvane", "Zorvo-Wizard"}) {
    folder += sep;
    folder += sub;
    if (!make_folder(folder)) return false;
  }
  path = folder + sep;
  return true;
}

Globals::Globals() : ini("", kSettingsFile), alarms(actions, someday) {}

void Globals::use_folder(const std::string& where) {
  folder = where;
  ini.SetFile(where + kSettingsFile);
  inbox.set_folder(where);
  contexts.set_folder(where);
  projects.set_folder(where);
  actions.set_folder(where);
  someday.set_folder(where);
  refs.set_folder(where);
  ledger.set_folder(where);
}

void load_all_stores(Globals& g) {
  StoreLoader(g.folder).hand_over(g);
}

std::string describe(const SaveFailure& failure) {
  return failure.file + ": " + failure.reason;
}

std::vector<SaveFailure> save_all_stores(Globals& g) {
  std::vector<SaveFailure> failed;
  // The ledger is written whether or not it changed, and before any action store.
  if (!g.ledger.save()) failed.push_back({g.ledger.default_path(), g.ledger.save_failure()});
  auto save = [&failed](auto& store) {
    if (!store.save_if_dirty()) failed.push_back({store.default_path(), store.save_failure()});
  };
  save(g.inbox);
  save(g.contexts);
  save(g.projects);
  save(g.actions);
  save(g.someday);
  save(g.refs);
  return failed;
}

std::vector<SaveFailure> save_stores_and_settings(Globals& g) {
  std::vector<SaveFailure> failed = save_all_stores(g);
  if (!save_settings(g.ini, g.settings))
    failed.push_back({g.ini.File(), cx_error_text(g.ini.write_error())});
  return failed;
}
