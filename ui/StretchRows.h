#pragma once

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "stores/ZorvoLedgerMgr.h"
#include "ui/RecordListModel.h"

// A moment of the ledger as the program shows it: the local date and time it had, e.g.
// "03/25/2026 10:00:00", followed by its offset from UTC, " (UTC+02:00)", when that differs
// from the local clock's now (the stretch was recorded in summer, on a journey...).
QString stretch_time_text(CxZonedTime moment);

// The stretches of one action as the stretches page lists them: start, end, the seconds counted,
// and what sets a stretch apart (running, time from before the ledger, cleared by a reset). A
// row keeps its stretch's identifier, never the stretch, which the ledger moves as it grows;
// a cell reads its stretch when the view asks for it. The rows follow the ledger through its
// change notices, in place and in the ledger's order (the carried time first, then by start).
class StretchRows : public RecordListModel {
 public:
  enum Column { kStart, kEnd, kCounted, kNote, kColumns };

  StretchRows(const ZorvoLedgerMgr& ledger, QStringList titles, QObject* parent);

  // Lists the stretches of the action (0: none) afresh.
  void show_action(int32_t action_id);
  // The stretch of a row (0: none), and the row of a stretch (-1: none).
  int32_t id_at(int row) const;
  int row_of(int32_t id) const;
  // The running stretch grows every second without a notice: its cells are shown afresh.
  void refresh_open();

  bool row_matches(int row, std::string_view folded) const override;
  bool row_less(int a, int b, int column) const override;
  const void* row_identity(int row) const override;
  int row_of_identity(const void* identity) const override;

 protected:
  QString row_text(int row, int column) const override;
  QColor row_color(int row) const override;

 private:
  const Stretch* stretch_at(int row) const;
  // Where the ledger's order puts the stretch among the rows other than its own.
  int place_of(const Stretch& stretch) const;
  void apply(const ZorvoLedgerMgr::Notice& change);
  void added(const Stretch& stretch);
  void changed(const Stretch& stretch);
  void removed(int32_t id);
  void index_from(int row);

  const ZorvoLedgerMgr& m_ledger;
  int32_t m_action_id = 0;
  std::vector<int32_t> m_ids;
  // Node-based: a row's entry stays where it is while the row lives, and stands for the row.
  std::unordered_map<int32_t, int> m_row_of;
  ZorvoLedgerMgr::Listeners::Subscription m_changes;
};
