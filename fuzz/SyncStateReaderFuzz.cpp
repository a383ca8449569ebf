// Hands the input to the reader of what the program knows of the sync server as its file, then
// checks what the reader promises besides not crashing: what it read saves, and reads back as
// the same state (saved again, the same bytes); and the sync can still name new tasks from it.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzFolder.h"
#include "sync/SyncState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const FuzzFolder folder;
  folder.empty();
  folder.write(kSyncStateFileName, data, size);
  SyncStateFile file;
  file.set_folder(folder.path());
  SyncState state;
  file.load(state);

  expect(file.save(state), "what was read can be saved");
  const std::string saved = folder.read(kSyncStateFileName);
  SyncState again;
  SyncStateFile reread;
  reread.set_folder(folder.path());
  expect(reread.load(again), "a saved state reads back whole");
  expect(again.entries.size() == state.entries.size(), "with every task it knew");
  expect(reread.save(again), "and saves again");
  expect(folder.read(kSyncStateFileName) == saved, "as the same bytes");

  again.ensure_origin();
  expect(!again.uid_for_action(1).empty(), "a new task is named from what was read");
  return 0;
}
