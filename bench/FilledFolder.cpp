/*
 * Builds one data folder, shared by every caller. Each of the six stores gets kFilledRecords
 * records and writes them through its own save, and then a settings file is written beside them.
 */
#include "FilledFolder.h"

#include <cstdio>
#include <filesystem>

#include "app/Settings.h"
#include "common/misc/WinUtil.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "stores/ZorvoSomedayMgr.h"

namespace {

namespace fs = std::filesystem;

// Records come from the store's create and are added as copies. Every tenth record (i = 0, 10, 20,
// …) has notes, so 10,000 of 100,000 do.
template <class Store>
void fill(const std::string& folder) {
  Store store;
  store.set_folder(folder);
  for (int i = 0; i < kFilledRecords; ++i) {
    auto r = store.create();
    r->name = "Call the plumber about the tap " + std::to_string(i);
    if (i % 10 == 0) r->notes = "Compare at least three offers before the end of the month.";
    store.add_copy(r.get());
  }
  store.save();
}

struct DataFolder {
  DataFolder() {
    path =
        (fs::temp_directory_path() / ("zorvo-filled-bench-" + platform::unique_suffix())).string() +
        "/";
    fs::create_directories(path);
    fill<ZorvoInboxItemMgr>(path);
    fill<ZorvoCtxMgr>(path);
    fill<ZorvoProjectMgr>(path);
    fill<ZorvoActionMgr>(path);
    fill<ZorvoSomedayMgr>(path);
    fill<ZorvoRefMgr>(path);
    // The settings file turns AutoSave on.
    FILE* ini = std::fopen((path + kSettingsFile).c_str(), "wb");
    std::fputs("[Zorvo-Wizard]\nAutoSave=1\n", ini);
    std::fclose(ini);
  }
  ~DataFolder() { fs::remove_all(path); }
  std::string path;
};

}  // namespace

const std::string& filled_data_folder() {
  // Made at the first call and destroyed at exit, and its destructor removes the folder.
  static const DataFolder folder;
  return folder.path;
}
