/*
 * Builds and serves the Review page's two-group tree as a Qt item model over one flat vector of
 * nodes. build fills the vector from a ProjectOutline in one pass: the two groups first, then each
 * project followed by its steps, then the simple actions, with each node's children held as
 * pointers into that vector. Every QModelIndex carries its node's address, so index, parent and
 * data read the node straight from it. forget and refresh find a record's node through a map made
 * lazily after each build, and forget renumbers the remaining siblings so that a node's row is
 * always its place among its parent's children.
 */
#include "ui/ReviewTree.h"

#include "ui/Ansi.h"
#include "ui/Pictures.h"

ReviewTreeModel::ReviewTreeModel(QObject* parent) : QAbstractItemModel(parent) {
  using pictures::ReviewNode;
  // The icons are indexed by Kind's value (Group 0, Project 1, Action 2), which data relies on.
  m_icons[0] = QIcon(pictures::review_node(ReviewNode::Group));
  m_icons[1] = QIcon(pictures::review_node(ReviewNode::Project));
  m_icons[2] = QIcon(pictures::review_node(ReviewNode::Action));
  // An empty outline still gives the two groups, so group(0) and group(1) are valid from the
  // start; no reset is signalled, as no view can be attached during construction.
  build(ProjectOutline());
}

void ReviewTreeModel::rebuild(const ProjectOutline& outline) {
  beginResetModel();
  build(outline);
  endResetModel();
}

void ReviewTreeModel::build(const ProjectOutline& outline) {
  // Reserving exactly this many nodes keeps every emplace_back from reallocating, so the Node
  // pointers in children lists and indexes stay valid; e.g. 3 projects with 5 steps and 4 simple
  // actions give 2 + 3 + 5 + 4 = 14.
  const std::size_t count =
      2 + outline.projects().size() + outline.step_count() + outline.simple_actions().size();
  // The nodes and the groups' child lists keep their room for the next build.
  std::vector<Node*> group_children[2];
  // On the first build m_nodes is empty and nothing is taken.
  for (std::size_t g = 0; g < 2 && g < m_nodes.size(); ++g) {
    group_children[g] = std::move(m_nodes[g].children);
    group_children[g].clear();
  }
  m_nodes.clear();
  m_nodes.reserve(count);
  // The map is only cleared here; the next node_of makes it again.
  if (m_mapped) {
    m_node_of.clear();
    m_mapped = false;
  }
  // Groups have no parent, so add gives them rows 0 and 1 from the vector's size.
  Node* projects = add(Kind::Group, nullptr, nullptr);
  Node* simple = add(Kind::Group, nullptr, nullptr);
  projects->children = std::move(group_children[0]);
  simple->children = std::move(group_children[1]);
  projects->children.reserve(outline.projects().size());
  for (std::size_t i = 0; i < outline.projects().size(); ++i) {
    Node* project = add(Kind::Project, outline.projects()[i], projects);
    std::span<const Action* const> steps = outline.steps(i);
    project->children.reserve(steps.size());
    for (const Action* step : steps) add(Kind::Action, step, project);
  }
  simple->children.reserve(outline.simple_actions().size());
  for (const Action* action : outline.simple_actions()) add(Kind::Action, action, simple);
}

ReviewTreeModel::Node* ReviewTreeModel::add(Kind kind, const void* record, Node* parent) {
  // A child's row is its place in its parent's list, taken before it is pushed; a top-level node's
  // row is its place in m_nodes, which matches the tree only for the two groups added first.
  const int row = static_cast<int>(parent ? parent->children.size() : m_nodes.size());
  Node* n = &m_nodes.emplace_back(Node{kind, record, parent, row, {}});
  if (parent) parent->children.push_back(n);
  return n;
}

ReviewTreeModel::Node* ReviewTreeModel::node_of(const void* record) const {
  // Made on the first look-up after a build: a show needs none, a run of removals one.
  if (!m_mapped) {
    m_node_of.reserve(m_nodes.size());
    // Nodes without a record (the groups and nodes already forgotten) are left out.
    for (const Node& n : m_nodes)
      if (n.record) m_node_of.emplace(n.record, const_cast<Node*>(&n));
    m_mapped = true;
  }
  auto found = m_node_of.find(record);
  return found == m_node_of.end() ? nullptr : found->second;
}

void ReviewTreeModel::forget(const void* record) {
  // No record clears every project and action node in one reset.
  if (!record) {
    rebuild(ProjectOutline());
    return;
  }
  Node* n = node_of(record);
  // A record not in the tree, or already forgotten, changes nothing.
  if (!n) return;
  Node* parent = n->parent;
  // A node found by its record is a project or an action, so it always has a parent.
  beginRemoveRows(createIndex(parent->row, 0, parent), n->row, n->row);
  // The record is cleared while n still points at the node; the node itself stays in m_nodes.
  unmap(n);
  parent->children.erase(parent->children.begin() + n->row);
  // The siblings after it move up one: removing row 1 of rows 0 to 3 renumbers the old rows 2 and
  // 3 as 1 and 2.
  for (std::size_t r = static_cast<std::size_t>(n->row); r < parent->children.size(); ++r)
    parent->children[r]->row = static_cast<int>(r);
  endRemoveRows();
}

void ReviewTreeModel::refresh(const void* record) {
  if (Node* n = record ? node_of(record) : nullptr) {
    const QModelIndex at = createIndex(n->row, 0, n);
    // Only the text is signalled; the icon follows the kind, which does not change.
    emit dataChanged(at, at, {Qt::DisplayRole});
  }
}

void ReviewTreeModel::unmap(Node* n) {
  if (m_mapped) m_node_of.erase(n->record);
  n->record = nullptr;  // out of the tree: no look-up finds it any more
  // The children are cleared too, so none of them can be found through their records.
  for (Node* child : n->children) unmap(child);
}

QModelIndex ReviewTreeModel::index_of(Kind kind, const void* record) const {
  if (!record) return {};
  Node* n = node_of(record);
  // A node of another kind reads as not found.
  return n && n->kind == kind ? createIndex(n->row, 0, n) : QModelIndex();
}

ReviewTreeModel::Kind ReviewTreeModel::kind(const QModelIndex& index) const {
  // The root reads as a group.
  return index.isValid() ? node(index)->kind : Kind::Group;
}

const void* ReviewTreeModel::record(const QModelIndex& index) const {
  return index.isValid() ? node(index)->record : nullptr;
}

QModelIndex ReviewTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  // Only the two groups sit at the top level.
  if (!parent.isValid()) return row < 2 ? createIndex(row, 0, group(row)) : QModelIndex();
  const Node* p = node(parent);
  if (row >= static_cast<int>(p->children.size())) return {};
  return createIndex(row, 0, p->children[static_cast<std::size_t>(row)]);
}

QModelIndex ReviewTreeModel::parent(const QModelIndex& child) const {
  const Node* n = child.isValid() ? node(child) : nullptr;
  if (!n || !n->parent) return {};
  return createIndex(n->parent->row, 0, n->parent);
}

int ReviewTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return 2;
  // Only column 0 has children.
  return parent.column() == 0 ? static_cast<int>(node(parent)->children.size()) : 0;
}

int ReviewTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

QVariant ReviewTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Node* n = node(index);
  switch (role) {
    case Qt::DisplayRole:
      switch (n->kind) {
        case Kind::Group:
          return n->row == 0 ? tr("All Projects") : tr("All Simple Actions");
        case Kind::Project:
          // The record is cast by the node's kind and its name converted with from_ansi each time
          // the view asks.
          return from_ansi(static_cast<const Project*>(n->record)->name.view());
        case Kind::Action:
          return from_ansi(static_cast<const Action*>(n->record)->name.view());
      }
      return {};
    case Qt::DecorationRole:
      return m_icons[static_cast<int>(n->kind)];
    default:
      return {};
  }
}
