// Hands the input to every import reader (a JSON export, a todo.txt list and, where the build has
// libical, an iCalendar file), then checks what an import promises besides not crashing: what a
// reader takes imports into a data folder that holds nothing and into one that has records;
// imported a second time it adds nothing; and what was stored saves whole and reads back with
// every record.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "app/Apputil.h"
#include "exchange/ImportMerge.h"
#include "exchange/JsonImport.h"
#include "exchange/TodoTxt.h"
#include "fuzz/FuzzFolder.h"
#ifdef ZORVO_FUZZ_ICAL
#include "ical/IcalImport.h"
#endif

namespace {

// The stores of a data folder, as the program holds them.
struct Stores : Globals {
  explicit Stores(const FuzzFolder& folder) { use_folder(folder.path()); }
  ImportTarget target() { return ImportTarget::of_all(*this); }
  uint32_t records() {
    uint32_t n = 0;
    each_record_type([this, &n]<class R>() { n += target().of<R>().count(); });
    return n;
  }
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
  each_record_type([&]<class R>() { saved = stores.target().of<R>().save() && saved; });
  expect(saved, "what was imported can be saved");
  Stores back(folder);
  load_all_stores(back);
  const uint32_t kept = stores.records(), read_back = back.records();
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
