#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <string_view>
#include <vector>

// What every list's model does whatever its records: the columns, the check boxes and their
// ticks, and the model interface the view reads. The rows themselves, each referring to one
// record its store owns, are the typed model's (RecordRows); a row's texts and colour come from
// its record when the view asks for them, so a list of any length fills at the cost of one
// pointer a row, and a cell that changes is shown afresh alone.
class RecordListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  RecordListModel(QStringList titles, bool check_boxes, QObject* parent);

  int count() const { return static_cast<int>(m_ticked.size()); }
  bool has_check_boxes() const { return m_check_boxes; }
  bool is_ticked(int row) const;
  void set_ticked(int row, bool ticked);
  void set_all_ticked(bool ticked);
  int ticked_count() const { return m_ticked_count; }
  // Has the view show one cell afresh.
  void update_cell(int row, int column);

  // Whether the row's record holds `folded` (a text made small by fold_case) in its
  // description or its notes.
  virtual bool row_matches(int row, std::string_view folded) const = 0;
  // Whether row `a` comes before row `b` when the list is ordered by `column`.
  virtual bool row_less(int a, int b, int column) const = 0;
  // What a row stands for (its record), to find it again after the rows start afresh.
  virtual const void* row_identity(int row) const = 0;
  virtual int row_of_identity(const void* identity) const = 0;
  // Whether the reset under way only takes rows out (many at once), so that a view keeps the
  // selected row, when it stays; a list filled afresh starts without a selection.
  bool resetting_to_remove() const { return m_resetting_to_remove; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // A tick was set or cleared, or the rows changed.
  void ticks_changed();

 protected:
  virtual QString row_text(int row, int column) const = 0;
  // An invalid colour leaves the view's own.
  virtual QColor row_color(int row) const = 0;

  // The ticks follow the rows: every change of the rows goes through these, between the
  // model's begin and end calls.
  void reset_ticks(std::size_t rows);
  void insert_ticks(int row, int count);
  // Keeps the ticks of the rows for which `kept[row]` holds, in order.
  void keep_ticks(const std::vector<char>& kept);
  void remove_tick(int row);
  const std::vector<char>& ticks() const { return m_ticked; }
  void begin_reset_to_remove() {
    m_resetting_to_remove = true;
    beginResetModel();
  }
  void end_reset_to_remove() {
    endResetModel();
    m_resetting_to_remove = false;
  }

 private:
  QStringList m_titles;
  bool m_check_boxes;
  std::vector<char> m_ticked;
  int m_ticked_count = 0;
  bool m_resetting_to_remove = false;
};
