#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "exchange/ExchangeMessage.h"
#include "exchange/StoreSet.h"

// Records read from a file, on their way into the stores. Their identifiers and links are the
// file's own: the import gives them identifiers in the stores and links them to each other
// there. Records from elsewhere (a calendar, a todo.txt list) carry negative identifiers, so
// that none is taken for one of the program's own.
struct ImportBatch {
  // How a record is known to be in the stores already, so that importing a file again adds
  // nothing.
  enum class Match {
    // A whole record of an export of ours: a record of the same kind with the same `created`
    // time (bit for bit) and the same name.
    Content,
    // A record from elsewhere: one that carries the same mark of origin (ImportOrigin.h), or
    // one with the same identifier and `created` time (the program's own record, exported).
    Origin,
    // A context or project named by a word or a category: one of the same name, capitals and a
    // leading '@' aside.
    Name,
  };

  template <class R>
  struct Incoming {
    std::vector<R> records;
    Match match = Match::Content;
    int32_t counter = 0;  // a whole export's identifier counter
  };

  // A stretch of the time ledger, and whether it counts toward its action's time.
  struct LedgerStretch {
    Stretch stretch;
    bool counts = true;
  };

  template <class R>
  Incoming<R>& of() {
    return std::get<Incoming<R>>(stores);
  }
  template <class R>
  const Incoming<R>& of() const {
    return std::get<Incoming<R>>(stores);
  }
  // Every record read, of every store.
  std::size_t record_count() const;

  std::tuple<Incoming<InboxItem>, Incoming<Context>, Incoming<Project>, Incoming<Action>,
             Incoming<SomedayItem>, Incoming<RefItem>>
      stores;
  std::vector<LedgerStretch> stretches;
  // Everything a JSON export of ours holds: into a data folder that holds nothing yet, it is
  // put back as it was, identifiers, counters and ledger included.
  bool whole_export = false;
  // The records that could not be read, each named, with why.
  std::vector<ExchangeMessage> problems;
};

// What an import did.
struct ImportOutcome {
  // Records added, by store, in the order of each_record_type.
  std::vector<uint32_t> added = std::vector<uint32_t>(6, 0);
  // Records the stores already had (the file was imported before).
  uint32_t already_there = 0;
  // The data folder held nothing, and the whole export was put back as it was.
  bool restored_whole = false;
  std::vector<ExchangeMessage> problems;

  uint32_t added_total() const;
};
