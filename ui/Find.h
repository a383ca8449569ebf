#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stores/Search.h"
#include "ui/Page.h"
#include "ui/RefreshSoon.h"

class Navigator;
class QLabel;
class QLineEdit;
class QTreeView;

// The found records as a tree: one group per kind that has any ("Inbox items (3)"), the records
// beneath it with their description and, when the notes hold the text, a snippet of the notes
// around the first place found. Each cell names the places found in its text (kMarksRole) for
// the delegate to mark.
class FindResultsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The places found in a cell's text: a list of QPoint(start, length) in its characters.
  static constexpr int kMarksRole = Qt::UserRole + 1;

  explicit FindResultsModel(QObject* parent);

  // Shows `results` in place of what was shown.
  void show(SearchResults results);
  const SearchResults& results() const { return m_results; }

  // What a row of a record names; none for a group row.
  struct Found {
    FoundKind kind;
    int32_t id;
  };
  std::optional<Found> found_at(const QModelIndex& index) const;
  // The row of a record, when the results hold it.
  QModelIndex index_of(const Found& found) const;
  QModelIndex group_index(FoundKind kind) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A record row's texts and the places found in them.
  struct Row {
    std::string_view name;
    std::string_view notes;
    std::span<const MatchSpan> name_marks;
    std::span<const MatchSpan> notes_marks;
    int32_t id = 0;
  };
  Row row_of(FoundKind kind, int row) const;

 private:
  QVariant group_data(FoundKind kind, int column, int role) const;
  QVariant record_data(FoundKind kind, int row, int column, int role) const;

  SearchResults m_results;
  std::vector<FoundKind> m_groups;  // the kinds that have records found, in their order
};

// Find: a search over the descriptions and notes of every store, as the user types, with the
// records found grouped by kind. Enter or a double click opens a record in its editor, which
// comes back here to the same results and the same row. The results follow the stores: a
// record added, changed or removed anywhere shows at once while the page is in sight, and when
// it is next shown otherwise.
class TfmFind : public TfmPage {
  Q_OBJECT

 public:
  TfmFind(Navigator& nav, WorkSession& session);

  // Shows the Find page with its field ready to type in (its text selected); with `text`, that
  // text is looked for. Nothing happens when the current page refuses to be left.
  static void open(Navigator& nav, const std::optional<QString>& text = std::nullopt);

  bool sync(bool commit) override;
  void set_page_visible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void search_now();
  void changed_elsewhere(bool going);
  void update_hint();
  void open_current();
  void focus_field();

  SearchIndex m_index;
  FindResultsModel* m_model;
  QLineEdit* edtFind;
  QLabel* lblFindHint;
  QTreeView* tvResults;
  std::optional<FindResultsModel::Found> m_selected;  // the row to keep across searches
  RefreshSoon m_search;      // the results follow what is typed and the stores
  bool m_resetting = false;  // the results are being replaced: the row chosen stays chosen
  bool m_in_editor = false;  // a record was opened from here: coming back goes to its row
};

// The text to look for in the stores' code page; none when it holds a character the code page
// has no letter for (even without its accent), which no record can hold.
std::optional<std::string> search_bytes(const QString& text);
