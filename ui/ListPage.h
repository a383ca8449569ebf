#pragma once

#include <QString>
#include <vector>

#include "app/WorkSession.h"
#include "ui/Navigator.h"
#include "ui/Page.h"
#include "ui/RecordListView.h"
#include "ui/RecordRows.h"

class QAction;
class QBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;

// The standard buttons of a list page, each with its popup-menu entry. (No fixed underlying type:
// lupdate misreads the declarations that follow such an enum, and loses this page's texts.)
enum ListButton {
  kSelectAll = 1,
  kClear = 2,
  kAdd = 4,
  kDetails = 8,
  kDelete = 16,
  kAllListButtons = 31,
};

// What sets one list page apart from the others: all data. The texts are marked for translation
// in the page's context, its class name `form_class`, and translated in it where they are shown.
struct ListPageInfo {
  const char* form_class;
  const char* title;      // the page heading
  const char* list_name;  // the list control
  std::vector<RecordListView::Column> columns;
  const char* details_caption;  // "Properties" or "Details"
  const char* menu_add;
  const char* menu_details;
  const char* menu_delete;
  // The delete question, filled with the count and the singular or plural word.
  const char* question;
  const char* one;
  const char* many;
  int date_column = -1;  // a column of date-and-time texts, widened to show them whole
  int buttons = kAllListButtons;
  bool check_boxes = true;
};

// A field above a list that narrows its rows to those whose description or notes hold what is
// typed, as it is typed; Escape empties it.
QLineEdit* make_filter_field(RecordListView* list, QWidget* parent);

// A page around one list of records: Select All, Clear, Add, Details and Delete of the ticked
// rows (those of them the page has), a popup menu that mirrors the buttons, one enabling rule,
// the keyboard (Space ticks the selected row, Enter opens it, Delete deletes the ticked ones),
// and a filter field. A page can put controls of its own above the list and buttons of its own
// after the standard ones. Each row refers to its record and the list follows its store, so a
// record added, changed or removed anywhere shows in place at once.
class TfmListPage : public TfmPage {
  Q_OBJECT

 public:
  TfmListPage(Navigator& nav, WorkSession& session, const ListPageInfo& info,
              RecordListModel* model);

  // Filling rebuilds the list; leaving is never refused.
  bool sync(bool commit) override;

 protected:
  // Add and Details: open the editor on a new record, or on the record of a row.
  virtual void add_new() {}
  virtual void open(int row) = 0;
  // Deletes the records of the ticked rows.
  virtual void remove_ticked() = 0;
  // Lists what the page lists now.
  virtual void refill() = 0;

  // Puts the page's own controls between the heading and the list.
  void add_above_list(QLayout* controls);
  // Adds a button after the standard ones, and its menu entry after a separator (or right
  // after the entry before it, in the same group).
  QPushButton* add_extra_button(const char* name, const QString& caption, const char* menu_name,
                                const QString& menu_caption, bool new_menu_group = true);
  // Applies the enabling rule; pages with buttons of their own extend it.
  virtual void update_buttons();

  RecordListModel& rows() const { return m_list->rows(); }
  int selected_row() const { return m_list->selected_row(); }

  RecordListView* m_list;
  QLineEdit* edtFilter;
  QPushButton* btnSelAll = nullptr;
  QPushButton* btnClear = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnProp = nullptr;
  QPushButton* btnDelete = nullptr;
  QMenu* pmAction;

 private:
  void delete_ticked();
  void details();
  // Ticks (or unticks) the rows shown: those the filter leaves out keep their ticks.
  void tick_shown(bool ticked);
  // A text of the page's ListPageInfo, translated in the page's context.
  QString info_text(const char* text) const;

  const ListPageInfo& m_info;
  QAction* pmiSelAll = nullptr;
  QAction* pmiClear = nullptr;
  QAction* pmiProp = nullptr;
  QAction* pmiDelete = nullptr;
  QBoxLayout* m_page;
  QBoxLayout* m_buttons;
};

// The list of one store's records, whose Add and Details open the editor page `editor_id`,
// which comes back to this page, `own_id`.
template <class Store>
class TfmRecordList : public TfmListPage {
 public:
  using Record = typename Store::Record;

  TfmRecordList(Navigator& nav, WorkSession& session, const ListPageInfo& info, const Store& store,
                int32_t own_id, int32_t editor_id)
      : TfmListPage(nav, session, info, make_rows(this, info)),
        m_store(store),
        m_own_id(own_id),
        m_editor_id(editor_id),
        m_rows(static_cast<RecordRows<Record>*>(&rows())) {
    m_rows->follow(
        store, [this](const Record& r) { return listed(r); }, [this] { return records_to_list(); });
  }

 protected:
  // Whether a record has a row.
  virtual bool listed(const Record&) const { return true; }
  virtual QString cell(const Record& record, int column) const = 0;
  // How a column orders its rows; none: by its text.
  virtual SortKey sort_key(const Record& record, int column) const {
    (void)record;
    (void)column;
    return {};
  }
  virtual QColor color(const Record&) const { return {}; }

  std::vector<const Record*> records_to_list() const {
    std::vector<const Record*> listed_records;
    for (const Record* r : m_store.records())
      if (listed(*r)) listed_records.push_back(r);
    return listed_records;
  }
  void refill() override {
    m_rows->refill();
    update_buttons();
  }
  void add_new() override { m_nav.open_editor(m_editor_id, m_session.create<Record>(), m_own_id); }
  void open(int row) override {
    if (const Record* r = m_rows->record(row)) m_nav.open_editor(m_editor_id, r, m_own_id);
  }
  void remove_ticked() override { m_session.remove_many(m_rows->ticked_records()); }
  const Record* selected() const { return m_rows->record(selected_row()); }
  RecordRows<Record>& typed_rows() const { return *m_rows; }

  const Store& m_store;

 private:
  // Static: it runs before the page is made, and its rows ask the page only once it is whole.
  static RecordRows<Record>* make_rows(const TfmRecordList* self, const ListPageInfo& info) {
    RowLook<Record> look;
    look.text = [self](const Record& r, int column) { return self->cell(r, column); };
    look.key = [self](const Record& r, int column) { return self->sort_key(r, column); };
    look.color = [self](const Record& r) { return self->color(r); };
    return new RecordRows<Record>(RecordListView::titles(info.form_class, info.columns),
                                  info.check_boxes, std::move(look), nullptr);
  }

  int32_t m_own_id;
  int32_t m_editor_id;
  // The list's rows, which read this page's cells: they go with the page, before its view.
  std::unique_ptr<RecordRows<Record>> m_rows;
};
