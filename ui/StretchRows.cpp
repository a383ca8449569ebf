/*
 * Presents one action's stretches from the ledger as list rows, and formats ledger moments for
 * display. The model keeps only stretch identifiers in m_ids, with m_row_of mapping each
 * identifier back to its row; each cell looks its stretch up by identifier when asked. Ledger
 * notices reach apply, which inserts, moves or removes single rows with the matching Qt begin and
 * end calls, or resets the list for bulk changes. index_from has to run after each change to m_ids
 * so the map and the rows agree.
 */
#include "ui/StretchRows.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>

#include "common/misc/CxDateTime.h"

namespace {

// The texts are the stretches page's.
QString page_text(const char* text) {
  // Translated in the stretches page's context, so these texts share that page's translations.
  return QCoreApplication::translate("TfmStretches", text);
}

// The ledger's order of one action's stretches: the carried time first, then by start.
bool comes_before(const Stretch& a, const Stretch& b) {
  if (a.carried() != b.carried()) return a.carried();
  if (a.start.utc != b.start.utc) return a.start.utc < b.start.utc;
  // The identifier breaks ties, so place_of always finds one place for a stretch.
  return a.id < b.id;
}

}  // namespace

QString stretch_time_text(CxZonedTime moment) {
  QString shown = QString::fromStdString(format_date_time(ole_of_local_seconds(moment.local())));
  // The offset is left out when it is the one the local clock has now.
  if (moment.offset == now_zoned().offset) return shown;
  // The offset is in seconds: 7200 gives 120 minutes, shown as +02:00; -16200 gives 270 minutes,
  // shown as -04:30.
  const int32_t minutes = std::abs(moment.offset) / 60;
  const QString offset = QStringLiteral("%1%2:%3")
                             .arg(moment.offset < 0 ? '-' : '+')
                             .arg(minutes / 60, 2, 10, QChar('0'))
                             .arg(minutes % 60, 2, 10, QChar('0'));
  return page_text(QT_TRANSLATE_NOOP("TfmStretches", "%1 (UTC%2)")).arg(shown, offset);
}

StretchRows::StretchRows(const ZorvoLedgerMgr& ledger, QStringList titles, QObject* parent)
    : RecordListModel(std::move(titles), false, parent), m_ledger(ledger) {
  // Ledger notices go to apply; the subscription is kept in m_changes.
  m_changes = ledger.listen([this](const ZorvoLedgerMgr::Notice& change) { apply(change); });
}

void StretchRows::show_action(int32_t action_id) {
  beginResetModel();
  m_action_id = action_id;
  m_ids.clear();
  // Action 0 leaves the list empty.
  if (action_id != 0)
    for (const Stretch* s : m_ledger.of_action(action_id)) m_ids.push_back(s->id);
  // The row ticks are sized to the new row count, then the map is made afresh from row 0.
  reset_ticks(m_ids.size());
  index_from(0);
  endResetModel();
}

int32_t StretchRows::id_at(int row) const {
  // Any row outside the list reads as no stretch.
  return row >= 0 && row < count() ? m_ids[static_cast<std::size_t>(row)] : 0;
}

int StretchRows::row_of(int32_t id) const {
  const auto found = m_row_of.find(id);
  return found == m_row_of.end() ? -1 : found->second;
}

const Stretch* StretchRows::stretch_at(int row) const {
  const int32_t id = id_at(row);
  // A stretch the ledger no longer has reads as none.
  return id != 0 ? m_ledger.find(id) : nullptr;
}

void StretchRows::refresh_open() {
  const Stretch* open = m_ledger.open_stretch();
  // Only the open stretch of the shown action is refreshed; its end and counted time are the cells
  // that grow.
  if (!open || open->action_id != m_action_id) return;
  const int row = row_of(open->id);
  update_cell(row, kEnd);
  update_cell(row, kCounted);
}

bool StretchRows::row_matches(int, std::string_view) const {
  return true;  // the page has no filter field
}

bool StretchRows::row_less(int a, int b, int column) const {
  const Stretch* sa = stretch_at(a);
  const Stretch* sb = stretch_at(b);
  // A row whose stretch is gone never sorts before another.
  if (!sa || !sb) return false;
  switch (column) {
    case kStart:
      return comes_before(*sa, *sb);
    case kEnd:
      // The carried time has no end: it comes first, as it has no start.
      if (sa->carried() != sb->carried()) return sa->carried();
      return sa->end.utc < sb->end.utc;
    case kCounted:
      return sa->seconds < sb->seconds;
    default:
      // The note column compares its joined marks without regard to case.
      return QString::compare(row_text(a, column), row_text(b, column), Qt::CaseInsensitive) < 0;
  }
}

const void* StretchRows::row_identity(int row) const {
  const auto found = m_row_of.find(id_at(row));
  // The identity is the address of the row's key in m_row_of, which stays put while the entry
  // lives; an unlisted row has none.
  return found == m_row_of.end() ? nullptr : &found->first;
}

int StretchRows::row_of_identity(const void* identity) const {
  // Compared, never read: the row it stood for may be gone.
  for (const auto& [id, row] : m_row_of)
    if (&id == identity) return row;
  return -1;
}

QString StretchRows::row_text(int row, int column) const {
  const Stretch* s = stretch_at(row);
  if (!s) return {};
  switch (column) {
    case kStart:
      // Carried time has no start or end to show.
      return s->carried() ? QString() : stretch_time_text(s->start);
    case kEnd:
      return s->carried() ? QString() : stretch_time_text(s->end);
    case kCounted:
      return QString::fromStdString(format_elapsed(s->seconds));
    default:
      break;
  }
  // The note column lists each mark that applies, joined by commas, and is empty when none does.
  QStringList marks;
  if (s->open()) marks << page_text(QT_TRANSLATE_NOOP("TfmStretches", "running"));
  if (s->carried()) marks << page_text(QT_TRANSLATE_NOOP("TfmStretches", "before the ledger"));
  if (!m_ledger.counts(*s))
    marks << page_text(QT_TRANSLATE_NOOP("TfmStretches", "cleared by a reset"));
  return marks.join(QStringLiteral(", "));
}

QColor StretchRows::row_color(int row) const {
  // Time a reset cleared no longer counts: greyed, as completed actions are.
  const Stretch* s = stretch_at(row);
  // An invalid QColor leaves the row in the view's usual colour.
  return s && !m_ledger.counts(*s) ? QColor(0x80, 0x80, 0x80) : QColor();
}

int StretchRows::place_of(const Stretch& stretch) const {
  // Counts the other listed stretches that come before it: with starts 09:00, 10:00 and 11:00
  // listed and a new one at 10:30, it goes to row 2. Its own row is skipped, so a changed stretch
  // gets its place among the rest.
  int before = 0;
  for (const int32_t id : m_ids) {
    const Stretch* other = id != stretch.id ? m_ledger.find(id) : nullptr;
    if (other && comes_before(*other, stretch)) ++before;
  }
  return before;
}

void StretchRows::apply(const ZorvoLedgerMgr::Notice& change) {
  // With no action shown there are no rows to follow.
  if (m_action_id == 0) return;
  using Kind = ZorvoLedgerMgr::Notice::Kind;
  switch (change.kind) {
    case Kind::Added:
      for (const Stretch* s : change.records) added(*s);
      break;
    case Kind::Changed:
      for (const Stretch* s : change.records) changed(*s);
      break;
    case Kind::Removed:
      // Removing all stretches empties the list in one reset.
      if (change.all) {
        beginResetModel();
        m_ids.clear();
        reset_ticks(0);
        index_from(0);
        endResetModel();
      } else {
        for (const Stretch* s : change.records) removed(s->id);
      }
      break;
    case Kind::Replaced:
      // A replaced ledger is read again for the same action.
      show_action(m_action_id);
      break;
  }
}

void StretchRows::added(const Stretch& stretch) {
  // Stretches of other actions, and ones already listed, are passed over.
  if (stretch.action_id != m_action_id || row_of(stretch.id) >= 0) return;
  const int row = place_of(stretch);
  beginInsertRows({}, row, row);
  m_ids.insert(m_ids.begin() + row, stretch.id);
  insert_ticks(row, 1);
  index_from(row);
  endInsertRows();
}

void StretchRows::changed(const Stretch& stretch) {
  if (stretch.action_id != m_action_id) return;
  const int row = row_of(stretch.id);
  // A stretch not yet listed is inserted instead.
  if (row < 0) return added(stretch);
  // A new start may move it among the others: the row moves, keeping its selection.
  const int to = place_of(stretch);
  if (to != row) {
    // Qt takes the destination as a row before the move, so moving down needs one more: from row 1
    // to place 3 is given as 4.
    beginMoveRows({}, row, row, {}, to > row ? to + 1 : to);
    m_ids.erase(m_ids.begin() + row);
    m_ids.insert(m_ids.begin() + to, stretch.id);
    // Only rows from the lower of the two places on have changed index.
    index_from(std::min(row, to));
    endMoveRows();
  }
  // The whole row is repainted, moved or not.
  emit dataChanged(index(to, 0), index(to, kColumns - 1));
}

void StretchRows::removed(int32_t id) {
  const int row = row_of(id);
  if (row < 0) return;
  beginRemoveRows({}, row, row);
  m_ids.erase(m_ids.begin() + row);
  // The removed identifier's entry goes by hand: index_from rewrites entries only from row on, and
  // clears them all only at row 0.
  m_row_of.erase(id);
  remove_tick(row);
  index_from(row);
  endRemoveRows();
}

void StretchRows::index_from(int row) {
  // From row 0 the map is made anew; from a later row only the entries from that row on are
  // rewritten, as the rows before it keep their places.
  if (row == 0) m_row_of.clear();
  for (std::size_t i = static_cast<std::size_t>(row); i < m_ids.size(); ++i)
    m_row_of[m_ids[i]] = static_cast<int>(i);
}
