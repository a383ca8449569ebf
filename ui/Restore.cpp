/*
 * Lists the data folder's snapshots and lets the user restore one or take a new one. TfmRestore
 * fills SnapshotListModel from the session's list_snapshots() on each refill. The current row
 * drives show_selection, which enables the restore button only for a good snapshot and describes
 * it. restore() and take_now() call the session, then refill and select the snapshot that
 * resulted. Every refill resets the model, so a pointer from at() is good only until the next
 * refill.
 */
#include "ui/Restore.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "ui/Pictures.h"
#include "ui/Prompts.h"
#include "ui/Widgets.h"

namespace {

// The stores' column titles, in the order of snapshots::store_files().
const char* const kStoreTitles[] = {
    QT_TRANSLATE_NOOP("TfmRestore", "Inbox"),    QT_TRANSLATE_NOOP("TfmRestore", "Contexts"),
    QT_TRANSLATE_NOOP("TfmRestore", "Projects"), QT_TRANSLATE_NOOP("TfmRestore", "Actions"),
    QT_TRANSLATE_NOOP("TfmRestore", "Someday"),  QT_TRANSLATE_NOOP("TfmRestore", "Reference"),
};

// The time the snapshot was taken, as format_date_time writes it; the Date column, the messages
// and the undo note all use this text.
QString date_of(const snapshots::SnapshotInfo& s) {
  return QString::fromStdString(format_date_time(s.taken));
}

// Enter on the list restores the selected snapshot, as the button does.
class SnapshotView : public QTreeView {
 public:
  using QTreeView::QTreeView;
  // Set by the page; while it is empty, Enter falls through to the tree's own key handling.
  std::function<void()> on_enter;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Return and the keypad's Enter both count; the event is used up here, so the tree does not
    // also act on the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && on_enter) {
      on_enter();
      return;
    }
    QTreeView::keyPressEvent(event);
  }
};

}  // namespace

// The whole list is replaced in one reset, so rows, indexes and pointers from at() taken before
// the call are no longer valid.
void SnapshotListModel::set_snapshots(std::vector<snapshots::SnapshotInfo> list) {
  beginResetModel();
  m_list = std::move(list);
  endResetModel();
}

const snapshots::SnapshotInfo* SnapshotListModel::at(int row) const {
  // A row of -1, which an invalid current index gives, or a row past the end yields nullptr rather
  // than an element.
  return row >= 0 && row < static_cast<int>(m_list.size()) ? &m_list[static_cast<std::size_t>(row)]
                                                           : nullptr;
}

int SnapshotListModel::row_of(const std::string& name) const {
  // A linear search; the first snapshot with that name wins.
  for (std::size_t i = 0; i < m_list.size(); ++i)
    if (m_list[i].name == name) return static_cast<int>(i);
  return -1;
}

int SnapshotListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent means a cell, which has no children.
  return parent.isValid() ? 0 : static_cast<int>(m_list.size());
}

int SnapshotListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant SnapshotListModel::data(const QModelIndex& index, int role) const {
  const snapshots::SnapshotInfo* s = index.isValid() ? at(index.row()) : nullptr;
  if (!s) return {};
  const int column = index.column();
  // The name under Qt::UserRole and the tooltip are given for a row whatever its column.
  if (role == Qt::UserRole) return QString::fromStdString(s->name);
  if (role == Qt::ToolTipRole)
    return s->good ? QString::fromStdString(s->name)
                   : TfmRestore::tr("Damaged: %1").arg(QString::fromStdString(s->problem));
  if (role == Qt::TextAlignmentRole && column >= kFirstStore && column < kState)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  // A damaged snapshot's text is dark red in every column.
  if (role == Qt::ForegroundRole && !s->good) return QColor(0xB0, 0x00, 0x00);
  if (role != Qt::DisplayRole) return {};
  if (column == kTaken) return date_of(*s);
  if (column >= kFirstStore && column < kState) {
    // Store columns run from 1 to 6 and map to store_files()[column - 1]; column 3, for example,
    // reads store_files()[2], whose title is "Projects". A negative count is shown as 0.
    const int64_t n = s->records(snapshots::store_files()[static_cast<std::size_t>(column - 1)]);
    return QString::number(n < 0 ? 0 : n);
  }
  if (column == kState) {
    // Damage outranks the before-restore mark, so a damaged snapshot taken before a restore reads
    // "Damaged".
    if (!s->good) return TfmRestore::tr("Damaged");
    return s->before_restore ? TfmRestore::tr("Before a restore") : TfmRestore::tr("Good");
  }
  return {};
}

QVariant SnapshotListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == kTaken) return TfmRestore::tr("Date and Time");
  if (section >= kFirstStore && section < kState)
    return TfmRestore::tr(kStoreTitles[section - kFirstStore]);
  if (section == kState) return TfmRestore::tr("State");
  return {};
}

TfmRestore::TfmRestore(Navigator& nav, WorkSession& session)
    : TfmPage(nav, session, "TfmRestore"), m_model(new SnapshotListModel(this)) {
  QLabel* lblTitle = page_heading(tr("Restore a Snapshot of Your Data"), "lblTitle", this);
  QLabel* lblAbout = named_label(
      tr("A snapshot of the data folder is taken at every start and once a day. Restoring one "
         "keeps the present state as a snapshot first, so that a restore can be undone."),
      "lblAbout", this);
  lblAbout->setWordWrap(true);

  auto* view = new SnapshotView(this);
  // Enter goes through restore(), so it has the same checks and confirmation as the button.
  view->on_enter = [this] { restore(); };
  lvSnapshots = view;
  lvSnapshots->setObjectName("lvSnapshots");
  lvSnapshots->setModel(m_model);
  lvSnapshots->setRootIsDecorated(false);
  lvSnapshots->setUniformRowHeights(true);
  lvSnapshots->setAllColumnsShowFocus(true);
  lvSnapshots->setSelectionMode(QAbstractItemView::SingleSelection);
  lvSnapshots->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvSnapshots->header()->setStretchLastSection(true);
  lvSnapshots->header()->resizeSection(SnapshotListModel::kTaken, 170);
  for (int c = SnapshotListModel::kFirstStore; c < SnapshotListModel::kState; ++c)
    lvSnapshots->header()->resizeSection(c, 84);
  keep_selection_visible(lvSnapshots);
  // The current row, whether moved by mouse or keyboard, keeps the label and the restore button up
  // to date.
  connect(lvSnapshots->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { show_selection(); });

  lblSelected = named_label({}, "lblSelected", this);
  lblSelected->setWordWrap(true);
  lblUndo = named_label({}, "lblUndo", this);
  lblUndo->setWordWrap(true);
  QFont bold = lblUndo->font();
  bold.setBold(true);
  lblUndo->setFont(bold);

  btnRestore = list_button(tr("&Restore…"), "btnRestore", this, 110);
  btnSnapshot = list_button(tr("&Take a Snapshot Now"), "btnSnapshot", this, 150);
  connect(btnRestore, &QPushButton::clicked, this, [this] { restore(); });
  connect(btnSnapshot, &QPushButton::clicked, this, [this] { take_now(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnRestore);
  buttons->addWidget(btnSnapshot);
  buttons->addStretch();

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(18, 14, 18, 14);
  page->setSpacing(9);
  page->addWidget(lblTitle);
  page->addWidget(lblAbout);
  page->addWidget(lvSnapshots, 1);
  page->addWidget(lblSelected);
  page->addLayout(buttons);
  page->addWidget(lblUndo);
  m_first_field = lvSnapshots;
  // The model is still empty here, so the page starts with restore disabled and the "no snapshot
  // yet" text; sync fills the list.
  show_selection();
}

bool TfmRestore::sync(bool commit) {
  // Filling the page clears the last undo note and lists the snapshots afresh; leaving does
  // nothing here.
  if (!commit) {
    lblUndo->clear();
    refill();
  }
  return true;
}

const snapshots::SnapshotInfo* TfmRestore::selected() const {
  return m_model->at(lvSnapshots->currentIndex().row());
}

void TfmRestore::refill(const std::string& select) {
  m_model->set_snapshots(m_session.list_snapshots());
  // An empty name selects the first row. So does a name that is no longer listed: row_of gives -1,
  // and max turns that into 0. With no rows, no row becomes current.
  const int row = select.empty() ? 0 : std::max(0, m_model->row_of(select));
  if (m_model->rowCount() > 0) lvSnapshots->setCurrentIndex(m_model->index(row, 0));
  show_selection();
}

void TfmRestore::show_selection() {
  const snapshots::SnapshotInfo* s = selected();
  btnRestore->setEnabled(s && s->good);
  if (!s)
    lblSelected->setText(m_model->rowCount() == 0 ? tr("There is no snapshot yet.") : QString());
  else if (!s->good)
    lblSelected->setText(tr("The snapshot of %1 is damaged and cannot be restored: %2")
                             .arg(date_of(*s), QString::fromStdString(s->problem)));
  else
    lblSelected->setText(tr("Snapshot %1.").arg(QString::fromStdString(s->name)));
}

void TfmRestore::restore() {
  const snapshots::SnapshotInfo* s = selected();
  if (!s || !s->good) return;
  // The name and date are copied first: the refill after the restore replaces the list, and s
  // would then point into freed storage.
  const std::string name = s->name;
  const QString date = date_of(*s);
  if (prompts().message(this, tr("Confirmation"),
                        tr("Restore the snapshot of %1? Every store and the settings are "
                           "replaced by what they were then. The present state is kept as a "
                           "snapshot first, so that you can undo the restore.")
                            .arg(date),
                        Prompts::Icon::Question, Prompts::Yes | Prompts::No) != Prompts::Yes)
    return;
  // Only after a Yes from the user does the session replace the stores.
  const snapshots::RestoreResult r = m_session.restore(name);
  if (r.outcome != snapshots::Outcome::Done) {
    show_error(this, tr("The snapshot of %1 could not be restored: %2")
                         .arg(date, QString::fromStdString(r.error)));
    // After a failure the list is read again and the failed snapshot stays selected, if it is
    // still listed.
    refill(name);
    return;
  }
  // After a success the snapshot kept just before the restore becomes the selected row, ready to
  // undo it.
  refill(r.before);
  // If that snapshot is not listed, row_of gives -1 and at() gives nullptr; the note then shows
  // its raw name instead of a date.
  const snapshots::SnapshotInfo* before = m_model->at(m_model->row_of(r.before));
  lblUndo->setText(
      tr("The snapshot of %1 was restored. The state before it was kept as the snapshot of %2: "
         "restore that one to undo.")
          .arg(date, before ? date_of(*before) : QString::fromStdString(r.before)));
}

void TfmRestore::take_now() {
  // On failure the list and the undo note stay as they were. On success the note is cleared and
  // the list is read again with the new snapshot selected.
  const snapshots::TakeResult r = m_session.take_snapshot();
  if (r.outcome != snapshots::Outcome::Done) {
    show_error(this, tr("No snapshot could be taken: %1").arg(QString::fromStdString(r.error)));
    return;
  }
  lblUndo->clear();
  refill(r.name);
}

QPixmap TfmRestore::picture(int size) {
  return pictures::painted(size, 40, [](QPainter& p) {
    // A clock face with an arrow turning back round it: the state of an earlier time.
    p.setPen(QPen(QColor(0x30, 0x60, 0xA0), 3.2, Qt::SolidLine, Qt::RoundCap));
    // Qt gives arc angles in sixteenths of a degree. The arc starts at 120° and sweeps 300°
    // counter-clockwise round centre (20, 20) with radius 14, leaving a 60° gap at the top. Its
    // start lies near (13, 8), where the arrowhead is drawn.
    p.drawArc(QRectF(6, 6, 28, 28), 120 * 16, 300 * 16);
    QPainterPath head;
    head.moveTo(4, 8);
    head.lineTo(13, 8.5);
    head.lineTo(8, 16);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x60, 0xA0));
    p.drawPath(head);
    // Two grey hands from the centre (20, 20): one straight up, one down to the right.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(20, 12));
    p.drawLine(QPointF(20, 20), QPointF(26, 23));
  });
}
