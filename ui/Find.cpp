/*
 * Runs the Find page: a search index over the six stores, a tree model of the hits, a delegate
 * that marks the places found, and the page that ties them together. Typing or a change in a store
 * only tells m_search, which runs search_now; that turns the text into the stores' code page,
 * replaces the model's results and puts back the row chosen before, matched by kind and record id.
 * Model indexes carry their kind in internalId: 0 for a group row, the kind plus 1 for a record
 * row, so every model method tells the two apart without a lookup. Opening a record hands its
 * pointer from the results to the navigator's editor.
 */
#include "ui/Find.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPoint>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/WorkSession.h"
#include "ui/Ansi.h"
#include "ui/Navigator.h"
#include "ui/PageIds.h"
#include "ui/Widgets.h"

namespace {

// The groups' captions and the editor of each kind, in the order of FoundKind.
const struct {
  // Marked for translation, with %1 for the count, and translated each time the group row is
  // drawn.
  const char* caption;
  // The page id open_current passes to the navigator for a record of this kind.
  int32_t editor;
} kKinds[kFoundKinds] = {
    {QT_TRANSLATE_NOOP("TfmFind", "Inbox items (%1)"), kPageOneItem},
    {QT_TRANSLATE_NOOP("TfmFind", "Actions (%1)"), kPageOneAction},
    {QT_TRANSLATE_NOOP("TfmFind", "Projects (%1)"), kPageOneProject},
    {QT_TRANSLATE_NOOP("TfmFind", "Someday/maybe (%1)"), kPageOneSomeday},
    {QT_TRANSLATE_NOOP("TfmFind", "Reference (%1)"), kPageOneRef},
    {QT_TRANSLATE_NOOP("TfmFind", "Contexts (%1)"), kPageOneContext},
};

// Every kind, in FoundKind order; show() walks it, so the groups appear in this order.
constexpr FoundKind kAllKinds[kFoundKinds] = {FoundKind::InboxItem, FoundKind::Action,
                                              FoundKind::Project,   FoundKind::Someday,
                                              FoundKind::Reference, FoundKind::Context};

// The hits of one kind, handed to `f` typed.
template <class F>
auto with_hits(const SearchResults& r, FoundKind kind, F&& f) {
  // Each case hands f a different vector type, so f must be a generic lambda returning the same
  // type for all. Context leaves the switch for the last return, which also takes any value
  // outside the enum.
  switch (kind) {
    case FoundKind::InboxItem:
      return f(r.inbox);
    case FoundKind::Action:
      return f(r.actions);
    case FoundKind::Project:
      return f(r.projects);
    case FoundKind::Someday:
      return f(r.someday);
    case FoundKind::Reference:
      return f(r.refs);
    case FoundKind::Context:
      break;
  }
  return f(r.contexts);
}

// How much of the notes a row shows: from a little before the first place found.
constexpr std::size_t kSnippetBefore = 30;
constexpr std::size_t kSnippetLength = 120;
const QChar kEllipsis(0x2026);

// A text on one line, each line break or tab a space, so that a place found stays where it was.
QString one_line(std::string_view bytes) {
  QString text = from_ansi(bytes);
  for (QChar& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

struct Shown {
  QString text;
  QVariantList marks;
};

// The text a cell shows and its places found. A snippet starts shortly before the first place
// and is cut to a line's length, with an ellipsis where it was cut.
Shown shown(std::string_view bytes, std::span<const MatchSpan> marks, bool snippet) {
  std::size_t from = 0;
  std::size_t to = bytes.size();
  if (snippet) {
    const std::size_t first = marks.empty() ? 0 : marks.front().start;
    // Notes of 300 bytes with a first place at 50, length 5: from is 20 and to is 140, so the text
    // is an ellipsis, bytes 20 to 139 and another ellipsis. A first place at 10 gives from 0 and
    // no leading ellipsis.
    from = first > kSnippetBefore ? first - kSnippetBefore : 0;
    to = std::min(bytes.size(), from + kSnippetLength);
    // A first place running past the snippet's end moves the end to its last byte, so the first
    // place is never cut.
    if (!marks.empty()) to = std::max(to, std::size_t{first + marks.front().length});
  }
  Shown s;
  // The leading ellipsis is one character, so after it every mark sits one position further right.
  const int lead = from > 0 ? 1 : 0;
  if (from > 0) s.text += kEllipsis;
  s.text += one_line(bytes.substr(from, to - from));
  if (to < bytes.size()) s.text += kEllipsis;
  for (const MatchSpan& m : marks) {
    // Places outside the shown part are dropped and one running past its end is cut there. In the
    // example above the place at 50 becomes QPoint(31, 5): 50 minus 20, plus 1 for the ellipsis.
    if (m.start < from || m.start >= to) continue;
    const std::size_t end = std::min<std::size_t>(m.start + m.length, to);
    s.marks.push_back(
        QPoint(static_cast<int>(m.start - from) + lead, static_cast<int>(end - m.start)));
  }
  return s;
}

// Draws a cell's text with its places found in bold on a light yellow, as a marker pen would.
class MarksDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Draws background, selection and focus through the style with the text cleared, then lays the
  // text out itself with a bold, highlighted format range per mark and draws it into the style's
  // text rectangle.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QVariantList marks = index.data(FindResultsModel::kMarksRole).toList();
    // Cells without marks, group rows among them, are painted as usual.
    if (marks.isEmpty()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // The inset the style leaves around item text, so that marked and unmarked cells line up.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                           .adjusted(margin, 0, -margin, 0);

    QList<QTextLayout::FormatRange> formats;
    for (const QVariant& v : marks) {
      const QPoint m = v.toPoint();
      QTextLayout::FormatRange range;
      range.start = m.x();
      range.length = m.y();
      range.format.setFontWeight(QFont::Bold);
      range.format.setBackground(QColor(0xFF, 0xE6, 0x80));
      range.format.setForeground(QColor(Qt::black));
      formats.push_back(range);
    }
    QTextLayout layout(text, opt.font);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);  // one line, cut by the cell's edge
    layout.endLayout();

    // The pen follows the row's state as the style's own text would: highlighted text on a
    // selected row, inactive colours when the window is not active.
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Centres the single line vertically in the text area.
    const qreal top = area.top() + (area.height() - (line.isValid() ? line.height() : 0)) / 2;
    // A text wider than its cell ends in an ellipsis, as the cells without marks do.
    QRect text_area = area;
    // When the line is wider than the area, room for one ellipsis is taken off its right edge and
    // the ellipsis is drawn there; the clip below then cuts the text short of it.
    if (line.isValid() && line.naturalTextWidth() > area.width()) {
      const int ellipsis = opt.fontMetrics.horizontalAdvance(kEllipsis);
      text_area.setRight(area.right() - ellipsis);
      painter->drawText(QRect(text_area.right() + 1, area.top(), ellipsis, area.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, QString(kEllipsis));
    }
    painter->setClipRect(text_area);
    layout.draw(painter, QPointF(area.left(), top));
    // Gives the next cell back the pen and clip it had before.
    painter->restore();
  }
};

}  // namespace

// Converts one character at a time; a result of "?" means the code page lacks that character,
// unless the character was itself a question mark.
std::optional<std::string> search_bytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    const std::string one = to_ansi(QString(c));
    if (one != "?" || c == '?') {
      bytes += one;
      continue;
    }
    // A letter the code page lacks may still be an accented form of one it has ("ő" is "o"),
    // which is what the search compares anyway.
    const QString bare = QString(c).normalized(QString::NormalizationForm_D);
    // The first character of the decomposed form is the base letter, its accents following it; an
    // empty form counts as a character with no letter.
    const std::string base = bare.isEmpty() ? std::string("?") : to_ansi(bare.left(1));
    // A single character with no letter makes the whole text unsearchable, and search_now then
    // shows empty results.
    if (base == "?") return std::nullopt;
    bytes += base;
  }
  return bytes;
}

// The results model ------------------------------------------------------------------------

FindResultsModel::FindResultsModel(QObject* parent) : QAbstractItemModel(parent) {}

// Between beginResetModel and endResetModel the views drop every index they hold, the current one
// included. The groups are rebuilt in kAllKinds order with only the kinds that have hits.
void FindResultsModel::show(SearchResults results) {
  beginResetModel();
  m_results = std::move(results);
  m_groups.clear();
  for (FoundKind kind : kAllKinds)
    if (m_results.count(kind) > 0) m_groups.push_back(kind);
  endResetModel();
}

// row must be below the count of hits of that kind; the hit's record gives the texts and id, the
// results give the spans of the places found.
FindResultsModel::Row FindResultsModel::row_of(FoundKind kind, int row) const {
  return with_hits(m_results, kind, [this, row](const auto& hits) {
    const auto& hit = hits[static_cast<std::size_t>(row)];
    return Row{hit.record->name.view(), hit.record->notes.view(), m_results.name_marks(hit),
               m_results.notes_marks(hit), hit.record->id};
  });
}

// Group rows, with internalId 0, name no record.
std::optional<FindResultsModel::Found> FindResultsModel::found_at(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == 0) return std::nullopt;
  const auto kind = static_cast<FoundKind>(index.internalId() - 1);
  return Found{kind, row_of(kind, index.row()).id};
}

// A group's row is its position in m_groups; an invalid index when the kind has no hits.
QModelIndex FindResultsModel::group_index(FoundKind kind) const {
  auto at = std::find(m_groups.begin(), m_groups.end(), kind);
  if (at == m_groups.end()) return {};
  return createIndex(static_cast<int>(at - m_groups.begin()), 0, quintptr{0});
}

// Looks the record up by id among the hits of its kind, one row at a time; an invalid index when
// the new results no longer hold it.
QModelIndex FindResultsModel::index_of(const Found& found) const {
  const QModelIndex group = group_index(found.kind);
  if (!group.isValid()) return {};
  const int rows = static_cast<int>(m_results.count(found.kind));
  for (int r = 0; r < rows; ++r)
    if (row_of(found.kind, r).id == found.id)
      return createIndex(r, 0, static_cast<quintptr>(found.kind) + 1);
  return {};
}

// hasIndex rejects rows and columns beyond rowCount and columnCount. Under the root a row is a
// group; under a group it is a record tagged with that group's kind.
QModelIndex FindResultsModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  if (!parent.isValid()) return createIndex(row, column, quintptr{0});
  const FoundKind kind = m_groups[static_cast<std::size_t>(parent.row())];
  return createIndex(row, column, static_cast<quintptr>(kind) + 1);
}

// A record's parent is its kind's group row; group rows sit under the root.
QModelIndex FindResultsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  return group_index(static_cast<FoundKind>(child.internalId() - 1));
}

int FindResultsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_groups.size());
  // Records have no children, and only column 0 of a group holds its records.
  if (parent.internalId() != 0 || parent.column() != 0) return 0;
  return static_cast<int>(m_results.count(m_groups[static_cast<std::size_t>(parent.row())]));
}

// Description and notes, for group and record rows alike.
int FindResultsModel::columnCount(const QModelIndex&) const {
  return 2;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.internalId() == 0)
    return group_data(m_groups[static_cast<std::size_t>(index.row())], index.column(), role);
  return record_data(static_cast<FoundKind>(index.internalId() - 1), index.row(), index.column(),
                     role);
}

QVariant FindResultsModel::group_data(FoundKind kind, int column, int role) const {
  // Bold in both columns of a group row, but text only in the first, with the count: "Actions
  // (3)".
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role != Qt::DisplayRole || column != 0) return {};
  // Indexing kKinds by the kind relies on its entries following FoundKind order.
  return QCoreApplication::translate("TfmFind", kKinds[static_cast<int>(kind)].caption)
      .arg(m_results.count(kind));
}

QVariant FindResultsModel::record_data(FoundKind kind, int row, int column, int role) const {
  // Only display text, marks and tooltips are given; any other role gets the view's defaults.
  if (role != Qt::DisplayRole && role != kMarksRole && role != Qt::ToolTipRole) return {};
  const Row r = row_of(kind, row);
  // The tooltip carries the whole text, since the notes column shows only a snippet.
  if (role == Qt::ToolTipRole) return column == 0 ? from_ansi(r.name) : from_ansi(r.notes);
  // Text and marks both come from shown(), so the marks always fit the text displayed: the name
  // whole, the notes as a snippet.
  const Shown s =
      column == 0 ? shown(r.name, r.name_marks, false) : shown(r.notes, r.notes_marks, true);
  if (role == kMarksRole) return s.marks;
  return s.text;
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? QCoreApplication::translate("TfmFind", "Description")
                      : QCoreApplication::translate("TfmFind", "Notes");
}

// The page -------------------------------------------------------------------------------------

TfmFind::TfmFind(Navigator& nav, WorkSession& session)
    : TfmPage(nav, session, "TfmFind"),
      m_index(session.inbox(), session.actions(), session.projects(), session.someday(),
              session.refs(), session.contexts()),
      m_model(new FindResultsModel(this)),
      m_search(
          this, [this] { search_now(); }, true) {
  QLabel* lblTitle = page_heading(tr("Find Anything:"), "lblTitle", this);
  edtFind = new QLineEdit(this);
  edtFind->setObjectName("edtFind");
  edtFind->setPlaceholderText(tr("A word of a description or of the notes"));
  edtFind->setClearButtonEnabled(true);
  // Key presses in the field reach eventFilter before the field itself sees them.
  edtFind->installEventFilter(this);
  lblFindHint = named_label(QString(), "lblFindHint", this);

  tvResults = new QTreeView(this);
  tvResults->setObjectName("tvResults");
  tvResults->setModel(m_model);
  tvResults->setItemDelegate(new MarksDelegate(tvResults));
  // Every row is one line: the view need not measure each of a hundred thousand rows.
  tvResults->setUniformRowHeights(true);
  tvResults->setSelectionMode(QAbstractItemView::SingleSelection);
  tvResults->setSelectionBehavior(QAbstractItemView::SelectRows);
  tvResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double click on a group row expands or collapses it; on a record row it opens the record, as
  // connected below.
  tvResults->setExpandsOnDoubleClick(true);
  tvResults->header()->setStretchLastSection(true);
  tvResults->setColumnWidth(0, 330);
  tvResults->installEventFilter(this);
  keep_selection_visible(tvResults);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(24, 14, 24, 12);
  page->setSpacing(8);
  page->addWidget(lblTitle);
  page->addWidget(edtFind);
  page->addWidget(lblFindHint);
  page->addWidget(tvResults, 1);

  // Each edit only tells m_search; the search itself runs through search_now.
  connect(edtFind, &QLineEdit::textChanged, this, [this] { m_search.changed(); });
  connect(tvResults->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // While search_now replaces the results, the current row changes on its own; ignoring
            // it then keeps m_selected for putting the row back.
            if (!m_resetting) m_selected = m_model->found_at(current);
          });
  connect(tvResults, &QTreeView::doubleClicked, this, [this](const QModelIndex& at) {
    if (m_model->found_at(at)) open_current();
  });
  // going is true when records are about to be freed; changed_elsewhere lets go of them in time.
  m_index.on_change([this](bool going) { changed_elsewhere(going); });
  update_hint();
}

// Nothing happens unless the navigator's page for kPageFind is a TfmFind.
void TfmFind::open(Navigator& nav, const std::optional<QString>& text) {
  auto* find = dynamic_cast<TfmFind*>(nav.page_by_id(kPageFind));
  if (!find) return;
  // The text goes in first, so that the page searches once, as it is shown.
  if (text) find->edtFind->setText(*text);
  nav.show_page(kPageFind, true);
  if (find->isHidden()) return;  // the page shown refused to be left
  // Cleared so that the field, not the results, gets the focus.
  find->m_in_editor = false;
  find->focus_field();
}

// When not committing, a pending search runs at once; the page itself never refuses to be left.
bool TfmFind::sync(bool commit) {
  if (!commit && m_search.stale()) m_search.now();
  return true;
}

// Focus goes to the results when coming back from an editor, otherwise to the field with its text
// selected.
void TfmFind::set_page_visible(bool visible) {
  TfmPage::set_page_visible(visible);
  if (!visible) return;
  // Back from an editor: what changed meanwhile, and the row the record was opened from.
  m_search.shown();
  if (m_in_editor) {
    m_in_editor = false;
    tvResults->setFocus();
  } else {
    focus_field();
  }
}

void TfmFind::focus_field() {
  edtFind->setFocus();
  edtFind->selectAll();
}

// m_resetting stays true from the reset until the row is put back, so the currentChanged handler
// does not overwrite m_selected with the empty index the reset leaves. A text search_bytes cannot
// convert shows empty results.
void TfmFind::search_now() {
  const std::optional<std::string> bytes = search_bytes(edtFind->text());
  m_resetting = true;
  m_model->show(bytes ? m_index.search(*bytes) : SearchResults{});
  // A reset leaves every group collapsed; expanding them shows all records at once.
  tvResults->expandAll();
  if (m_selected) {
    const QModelIndex at = m_model->index_of(*m_selected);
    if (at.isValid()) {
      tvResults->setCurrentIndex(at);
      tvResults->scrollTo(at);
    }
  }
  m_resetting = false;
  update_hint();
}

// With results held and records about to go, a visible page searches again at once; a hidden one
// empties its results so that none points at a freed record, and searches when shown. Any other
// change is only noted.
void TfmFind::changed_elsewhere(bool going) {
  if (going && !m_model->results().empty()) {
    // Records the results hold are about to be freed: the results let go of them now. Holding
    // results, the search has read every store already, and no longer holds the records that go.
    if (!isHidden()) {
      m_search.now();
    } else {
      m_resetting = true;
      m_model->show({});
      m_resetting = false;
      m_search.changed();
    }
    return;
  }
  m_search.changed();
}

// Three states: nothing typed (spaces alone count as nothing), nothing found, or the number of
// records found over all kinds.
void TfmFind::update_hint() {
  const std::size_t found = m_model->results().total();
  if (edtFind->text().trimmed().isEmpty())
    lblFindHint->setText(
        tr("Type what to find: it is looked for in the descriptions and notes of every inbox "
           "item, action, project, someday/maybe item, reference and context."));
  else if (found == 0)
    lblFindHint->setText(tr("Nothing found."));
  else
    lblFindHint->setText(tr("Found: %1. Enter or a double click opens the one chosen.").arg(found));
}

// On a group row Enter opens or shuts it. On a record row it remembers the row, then opens the
// editor with the record at that row of its kind's hits, as the row of a record is its position
// among them.
void TfmFind::open_current() {
  const QModelIndex at = tvResults->currentIndex();
  const std::optional<FindResultsModel::Found> found = m_model->found_at(at);
  if (!found) {
    if (at.isValid()) tvResults->setExpanded(at, !tvResults->isExpanded(at));
    return;
  }
  m_selected = found;
  const SearchResults& r = m_model->results();
  const auto row = static_cast<std::size_t>(at.row());
  const int32_t editor = kKinds[static_cast<int>(found->kind)].editor;
  switch (found->kind) {
    case FoundKind::InboxItem:
      m_nav.open_editor(editor, r.inbox[row].record, kPageFind);
      break;
    case FoundKind::Action:
      m_nav.open_editor(editor, r.actions[row].record, kPageFind);
      break;
    case FoundKind::Project:
      m_nav.open_editor(editor, r.projects[row].record, kPageFind);
      break;
    case FoundKind::Someday:
      m_nav.open_editor(editor, r.someday[row].record, kPageFind);
      break;
    case FoundKind::Reference:
      m_nav.open_editor(editor, r.refs[row].record, kPageFind);
      break;
    case FoundKind::Context:
      m_nav.open_editor(editor, r.contexts[row].record, kPageFind);
      break;
  }
  // True only when the navigator did leave this page, so set_page_visible knows to come back to
  // the results.
  m_in_editor = isHidden();
}

// Any key not taken here goes on to TfmPage's filter.
bool TfmFind::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return TfmPage::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == edtFind) {
    // Escape in an empty field passes on to the page.
    if (key == Qt::Key_Escape && !edtFind->text().isEmpty()) {
      edtFind->clear();
      return true;
    }
    if (key == Qt::Key_Down || enter) {
      // Into the results, on the row chosen before or the first record found.
      if (m_model->rowCount() == 0) return enter;
      if (!m_model->found_at(tvResults->currentIndex()))
        tvResults->setCurrentIndex(m_model->index(0, 0, m_model->index(0, 0)));
      tvResults->setFocus();
      return true;
    }
  } else if (watched == tvResults) {
    if (enter) {
      open_current();
      return true;
    }
    // Escape in the results goes back to the field, its text selected.
    if (key == Qt::Key_Escape) {
      focus_field();
      return true;
    }
  }
  return TfmPage::eventFilter(watched, event);
}
