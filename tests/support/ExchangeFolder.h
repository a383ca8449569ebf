#pragma once

#include <string>

#include "common/misc/CxFile.h"
#include "exchange/JsonExport.h"
#include "exchange/StoreSet.h"
#include "support/TempFolder.h"

// A data folder's six stores and time ledger, without the program, for the export and import
// tests: filled, exported, imported into, saved and read again.
class ExchangeFolder {
 public:
  ExchangeFolder() {
    for_each_store([this](auto& store) { store.set_folder(m_dir.path()); });
    ledger.set_folder(m_dir.path());
  }

  ExportSource source() const {
    return {inbox, contexts, projects, actions, someday, refs, &ledger};
  }
  ImportTarget target() { return {inbox, contexts, projects, actions, someday, refs, &ledger}; }

  std::string json() const {
    StringOut out;
    write_json(source(), out);
    return out.text;
  }
  // Saves everything, as the program does at its exit; false when a file was not written.
  bool save() {
    bool ok = ledger.save();
    for_each_store([&ok](auto& store) { ok = store.save() && ok; });
    return ok;
  }
  // Reads everything again, as a start does (a missing context file gives the defaults).
  void reload() {
    for_each_store([](auto& store) { store.reload(); });
    ledger.load();
  }
  std::string file(const std::string& name) const { return read_file(m_dir.file(name)); }
  const std::string& path() const { return m_dir.path(); }

  ZorvoInboxItemMgr inbox;
  ZorvoCtxMgr contexts;
  ZorvoProjectMgr projects;
  ZorvoActionMgr actions;
  ZorvoSomedayMgr someday;
  ZorvoRefMgr refs;
  ZorvoLedgerMgr ledger;

 private:
  template <class F>
  void for_each_store(F&& f) {
    f(inbox), f(contexts), f(projects), f(actions), f(someday), f(refs);
  }

  TempFolder m_dir;
};
