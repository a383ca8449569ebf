#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stores/StoreFiles.h"
#include "sync/SyncedFields.h"

constexpr const char* kSyncStateFileName = "ZorvoSync.dat";

// One task on the server that stands for one of the user's actions.
struct SyncEntry {
  int32_t action_id = 0;
  std::string uid;   // the task's identifier, the same on every client
  std::string href;  // its address on the server (a path)
  std::string etag;  // the server's tag of the version this program knows
  // The action as both sides held it after the last sync: what the merge compares each side
  // with to tell which one changed.
  SyncedFields base;
  // The task as the server held it at `etag`, in iCalendar: what other clients put in it that
  // this program does not know is kept from here whenever it writes the task again.
  std::string server_text;
};

// The last sync: when it ended, whether it did all it had to, and what the user is told.
struct SyncReport {
  double when = 0;  // 0: none yet
  bool ok = false;
  std::string message;
  bool operator==(const SyncReport&) const = default;
};

// What the program knows of the sync server, kept in its own file of the data folder: the list
// it syncs with, how far it has read that list's changes, and for every synced action its task
// there, with what was last synced. A value: the sync works on a copy of it off the window's
// thread, and the session keeps the copy that came back.
struct SyncState {
  // Made once for the data folder: part of the identifier of every task this folder creates,
  // so that a task sent again after an interrupted sync is found as the same one.
  std::string origin;
  // The list (a calendar collection's address) the entries belong to; empty: none yet.
  std::string collection;
  // The list's sync token: its changes since then are asked for. A server without tokens has
  // every task's tag compared with the entries'.
  std::string sync_token;
  std::vector<SyncEntry> entries;
  SyncReport last;

  // The list changed: what the program knew of the old one no longer holds.
  void start_over(const std::string& new_collection);
  // The identifier a new task for the action gets: made from the folder's origin and the
  // action's identifier, the same every time it is asked.
  std::string uid_for_action(int32_t action_id) const;
  // Makes an origin when there is none yet.
  void ensure_origin();
};

// The state's file ("ZorvoSync.dat"): saved through the same safe save as the stores; a
// damaged file loads every part of it that is whole and keeps a copy of itself beside it.
class SyncStateFile {
 public:
  void set_folder(std::string folder) { m_folder = std::move(folder); }
  std::string default_path() const { return m_folder + kSyncStateFileName; }

  // Reads the file into `state` (none: an empty state). False when it was damaged (what was
  // whole is in `state`, and the copy is kept).
  bool load(SyncState& state, const std::string& path = {});
  bool save(const SyncState& state, const std::string& path = {});
  // Why the last save failed; empty after one that did not.
  const std::string& save_failure() const { return m_save_failure; }

 private:
  std::string m_folder;
  DamagedFileGuard m_guard;
  std::string m_save_failure;
};
