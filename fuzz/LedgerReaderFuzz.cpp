// Hands the input to the time ledger's reader as its file, then checks what the reader
// promises besides not crashing: the stretches it keeps are in identifier order, each once,
// none open (a stretch a run left open ends at its last written second), none with negative
// seconds; what it read saves whole and reads back the same; and the clock and an edit go on
// from there.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzFolder.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoLedgerMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const FuzzFolder folder;
  folder.empty();
  folder.write(kLedgerFileName, data, size);
  ZorvoLedgerMgr ledger;
  ledger.set_folder(folder.path());
  ledger.load();
  int32_t last = 0;
  for (const Stretch& s : ledger.stretches()) {
    expect(s.id > last, "stretches are kept in identifier order, each once");
    expect(!s.open(), "no stretch is left open after a load");
    expect(s.seconds >= 0, "no stretch counts negative seconds");
    last = s.id;
  }
  // The actions it names settle with it without overflowing their counters.
  ZorvoActionMgr actions;
  for (const Stretch& s : ledger.stretches()) {
    if (actions.find(s.action_id)) continue;
    Action a;
    a.id = s.action_id;
    a.spent_seconds = s.seconds;
    actions.add_copy(&a);
  }
  ledger.reconcile(actions);
  for (const Action* a : actions.records())
    expect(a->spent_seconds >= 0, "an action's spent time never goes below 0");

  expect(ledger.save(), "what was read can be saved");
  const LedgerFileCheck check = ZorvoLedgerMgr::check_file(folder.path() + kLedgerFileName);
  expect(check.whole, "a saved ledger reads back whole");
  expect(check.stretches == ledger.stretches().size(), "with every stretch");
  ZorvoLedgerMgr again;
  again.set_folder(folder.path());
  again.load();
  expect(again.stretches().size() == ledger.stretches().size() &&
             std::equal(again.stretches().begin(), again.stretches().end(),
                        ledger.stretches().begin()),
         "a saved ledger reads back the same");

  // The clock and an edit go on from what was read.
  Action running;
  running.id = 1;
  again.count_second(&running, {2000000000, 0});
  again.count_second(&running, {2000000001, 0});
  if (!again.stretches().empty()) {
    const Stretch first = again.stretches().front();
    again.split(first.id, {first.start.utc + 1, first.start.offset});
  }
  expect(again.save(), "the ledger saves after it went on");
  return 0;
}
