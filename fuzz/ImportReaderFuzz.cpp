// Hands the input to every import reader (a JSON export, a todo.txt list and, where the build has
// libical, an iCalendar file), then checks what an import promises besides not crashing: what a
// reader takes imports into a data folder that holds nothing and into one that has records;
// imported a second time it adds nothing; and what was stored saves whole and reads back with
// every record.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "exchange/ImportMerge.h"
#include "exchange/JsonImport.h"
#include "exchange/TodoTxt.h"
#include "fuzz/FuzzFolder.h"
#ifdef ZORVO_FUZZ_ICAL
#include "ical/IcalImport.h"
#endif

namespace {

struct Stores {
  explicit Stores(const FuzzFolder& folder) {
    each([&folder](auto& store) { store.set_folder(folder.path()); });
    ledger.set_folder(folder.path());
  }
  template <class F>
  void each(F&& f) {
    f(inbox), f(contexts), f(projects), f(actions), f(someday), f(refs);
  }
  ImportTarget target() { return {inbox, contexts, projects, actions, someday, refs, &ledger}; }

  ZorvoInboxItemMgr inbox;
  ZorvoCtxMgr contexts;
  ZorvoProjectMgr projects;
  ZorvoActionMgr actions;
  ZorvoSomedayMgr someday;
  ZorvoRefMgr refs;
  ZorvoLedgerMgr ledger;
};

void check_import(const std::variant<ImportBatch, ExchangeMessage>& read, bool with_records) {
  const auto* batch = std::get_if<ImportBatch>(&read);
  if (!batch) return;
  static const FuzzFolder folder;
  folder.empty();
  Stores stores(folder);
  if (with_records) {
    Action running;
    running.id = stores.actions.new_id();
    running.name = "runs";
    running.status = kStatusRunning;
    stores.actions.add_copy(&running);
    Context calls;
    calls.id = stores.contexts.new_id();
    calls.name = "@Calls";
    stores.contexts.add_copy(&calls);
  }
  import_batch(stores.target(), *batch);
  if (with_records) {
    int running = 0;
    for (const Action* a : stores.actions.records()) running += a->status == kStatusRunning;
    expect(running == 1, "no imported action comes in running");
  }
  const ImportOutcome again = import_batch(stores.target(), *batch);
  expect(again.added_total() == 0, "a second import of the same file adds nothing");

  bool saved = stores.ledger.save();
  stores.each([&saved](auto& store) { saved = store.save() && saved; });
  expect(saved, "what was imported can be saved");
  Stores back(folder);
  uint32_t kept = 0, read_back = 0;
  stores.each([&kept](auto& store) { kept += store.count(); });
  back.each([&read_back](auto& store) {
    store.load();
    read_back += store.count();
  });
  expect(kept == read_back, "what was imported reads back with every record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool with_records : {false, true}) {
    check_import(read_json(text), with_records);
    check_import(read_todo_txt(text), with_records);
#ifdef ZORVO_FUZZ_ICAL
    check_import(read_ical(text), with_records);
#endif
  }
  return 0;
}
