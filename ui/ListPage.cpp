/*
 * Builds a list page from its ListPageInfo: heading and filter field, the list, standard buttons
 * and a popup menu mirroring them. Only buttons whose bit is set in info.buttons are made, so any
 * button pointer may be null, and every use checks it. update_buttons reruns on tick and selection
 * changes and before the menu opens. Subclasses supply open, remove_ticked and refill;
 * delete_ticked calls remove_ticked and then refill.
 */
#include "ui/ListPage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/EscapeClearsField.h"
#include "ui/Prompts.h"
#include "ui/Widgets.h"

// Every edit of the field goes straight to the list's set_filter.
QLineEdit* make_filter_field(RecordListView* list, QWidget* parent) {
  auto* field = new EscapeClearsField(parent);
  field->setObjectName("edtFilter");
  field->setPlaceholderText(QCoreApplication::translate("TfmListPage", "Filter"));
  field->setClearButtonEnabled(true);
  field->setMaximumWidth(260);
  QObject::connect(field, &QLineEdit::textChanged, list, &RecordListView::set_filter);
  return field;
}

TfmListPage::TfmListPage(Navigator& nav, WorkSession& session, const ListPageInfo& info,
                         RecordListModel* model)
    : TfmPage(nav, session, info.form_class), m_info(info) {
  QLabel* lblTitle = page_heading(info_text(info.title), "lblTitle", this);

  m_list = new RecordListView(info.list_name, info.columns, model, this);
  // A date_column of -1 means the page has no date column.
  if (info.date_column >= 0) m_list->fit_date_column(info.date_column);
  m_first_field = m_list;
  edtFilter = make_filter_field(m_list, this);

  pmAction = new QMenu(this);
  pmAction->setObjectName("pmAction");
  // Returns null and adds no menu entry when the page lacks that button: buttons = 12 (kAdd |
  // kDetails) gives no Select All, Clear or Delete. The menu entry clicks the button, so both
  // share one handler. A null entry keeps no pointer, so update_buttons never touches Add.
  auto standard = [this](ListButton which, const QString& caption, const char* name,
                         const QString& menu_caption, const char* menu_name, QAction** entry) {
    if (!(m_info.buttons & which)) return static_cast<QPushButton*>(nullptr);
    QPushButton* b = list_button(caption, name, this);
    QAction* a = pmAction->addAction(menu_caption);
    a->setObjectName(menu_name);
    connect(a, &QAction::triggered, b, &QPushButton::click);
    if (entry) *entry = a;
    return b;
  };
  btnSelAll = standard(kSelectAll, tr("Select All"), "btnSelAll", tr("Select All"), "pmiSelAll",
                       &pmiSelAll);
  btnClear = standard(kClear, tr("Clear"), "btnClear", tr("Clear"), "pmiClear", &pmiClear);
  // The separator goes in only when the Select All or Clear group added entries.
  if (!pmAction->isEmpty()) pmAction->addSeparator();
  btnAdd = standard(kAdd, tr("Add"), "btnAdd", info_text(info.menu_add), "pmiAdd", nullptr);
  btnProp = standard(kDetails, info_text(info.details_caption), "btnProp",
                     info_text(info.menu_details), "pmiProp", &pmiProp);
  btnDelete = standard(kDelete, tr("Delete"), "btnDelete", info_text(info.menu_delete), "pmiDelete",
                       &pmiDelete);

  if (btnSelAll) connect(btnSelAll, &QPushButton::clicked, this, [this] { tick_shown(true); });
  if (btnClear) connect(btnClear, &QPushButton::clicked, this, [this] { tick_shown(false); });
  if (btnAdd) connect(btnAdd, &QPushButton::clicked, this, [this] { add_new(); });
  if (btnProp) connect(btnProp, &QPushButton::clicked, this, [this] { details(); });
  if (btnDelete) connect(btnDelete, &QPushButton::clicked, this, [this] { delete_ticked(); });
  connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { details(); });
  connect(&rows(), &RecordListModel::ticks_changed, this, [this] { update_buttons(); });
  connect(m_list, &RecordListView::selection_changed, this, [this] { update_buttons(); });
  connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A page with no menu entries shows no menu. Otherwise the entries are re-enabled for the
    // current ticks and selection before it pops up.
    if (pmAction->isEmpty()) return;
    update_buttons();
    pmAction->popup(m_list->viewport()->mapToGlobal(at));
  });
  // The keyboard: Delete removes the ticked rows, Enter opens the selected one.
  auto* del = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
  connect(del, &QShortcut::activated, this, [this] {
    // As a widget shortcut it acts only while the list has focus, and only on pages with a Delete
    // button and at least one tick.
    if (btnDelete && rows().ticked_count() > 0) delete_ticked();
  });
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* open_key = new QShortcut(QKeySequence(key), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(open_key, &QShortcut::activated, this, [this] { details(); });
  }

  m_buttons = new QHBoxLayout;
  m_buttons->setSpacing(8);
  // Missing buttons are skipped. add_extra_button later inserts before this final stretch.
  for (QPushButton* b : {btnSelAll, btnClear, btnAdd, btnProp, btnDelete})
    if (b) m_buttons->addWidget(b);
  m_buttons->addStretch();

  auto* heading = new QHBoxLayout;
  heading->addWidget(lblTitle);
  heading->addStretch();
  heading->addWidget(edtFilter);

  m_page = new QVBoxLayout(this);
  m_page->setContentsMargins(18, 14, 18, 14);
  m_page->setSpacing(10);
  m_page->addLayout(heading);
  // Stretch 1 gives the list all spare height.
  m_page->addWidget(m_list, 1);
  m_page->addLayout(m_buttons);
}

void TfmListPage::add_above_list(QLayout* controls) {
  // Inserting at the list's index pushes the list down. Repeated calls stack in call order, just
  // above the list.
  m_page->insertLayout(m_page->indexOf(m_list), controls);
}

QPushButton* TfmListPage::add_extra_button(const char* name, const QString& caption,
                                           const char* menu_name, const QString& menu_caption,
                                           bool new_menu_group) {
  QPushButton* b = list_button(caption, name, this);
  // count() - 1 is the index of the trailing stretch, so each extra button lands after the
  // previous ones but before the stretch.
  m_buttons->insertWidget(m_buttons->count() - 1, b);
  if (new_menu_group) pmAction->addSeparator();
  QAction* a = pmAction->addAction(menu_caption);
  a->setObjectName(menu_name);
  connect(a, &QAction::triggered, b, &QPushButton::click);
  return b;
}

QString TfmListPage::info_text(const char* text) const {
  // The context is form_class, matching the context the texts were marked in.
  return QCoreApplication::translate(m_info.form_class, text);
}

bool TfmListPage::sync(bool commit) {
  // Only filling rebuilds the list; leaving does nothing.
  if (!commit) refill();
  return true;
}

void TfmListPage::tick_shown(bool ticked) {
  const QSortFilterProxyModel& shown = m_list->order();
  // With no row filtered out, one call sets every tick. Otherwise each shown row is mapped through
  // the proxy to its source row, leaving hidden rows as they were.
  if (shown.rowCount() == rows().count()) return rows().set_all_ticked(ticked);
  for (int r = 0; r < shown.rowCount(); ++r)
    rows().set_ticked(shown.mapToSource(shown.index(r, 0)).row(), ticked);
}

void TfmListPage::update_buttons() {
  // Counts the shown rows, so Select All is disabled when the filter hides everything.
  const bool any = m_list->order().rowCount() > 0;
  const bool ticked = rows().ticked_count() > 0;
  const bool selected = selected_row() >= 0;
  auto enable = [](QPushButton* b, QAction* a, bool on) {
    if (b) b->setEnabled(on);
    if (a) a->setEnabled(on);
  };
  enable(btnSelAll, pmiSelAll, any);
  enable(btnClear, pmiClear, ticked);
  enable(btnDelete, pmiDelete, ticked);
  enable(btnProp, pmiProp, selected);
}

void TfmListPage::details() {
  // Without the Properties button, double-click and Enter do nothing.
  if (!btnProp) return;
  if (const int row = selected_row(); row >= 0) open(row);
}

void TfmListPage::delete_ticked() {
  const int n = rows().ticked_count();
  if (n == 0) return;
  // The question is asked only when AlertDeletion is set. For n = 3 it asks about "3 selected
  // inbox items", for n = 1 about "item". A refusal leaves everything as it was.
  if (m_session.settings().AlertDeletion &&
      !confirm(this,
               info_text(m_info.question).arg(n).arg(info_text(n == 1 ? m_info.one : m_info.many))))
    return;
  // The rows go with their records, in one walk over the store.
  remove_ticked();
  // Rebuilds the rows after the removal; TfmRecordList's refill also reapplies the enabling rule.
  refill();
}
