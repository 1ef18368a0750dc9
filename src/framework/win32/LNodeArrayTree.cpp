/*
 * Stores the outline as an array of owned nodes in outline order, so a node's subtree is the run
 * of entries right after it. Nodes also link to their parent, first child and next sibling. Each
 * node keeps its full index (its array position) and a visible index, which is 0 under a collapsed
 * ancestor; fVisibleCount counts the non-zero ones. Each insertion, removal, collapse or expansion
 * that changes rows ends with Renumber. Renumber resets full indexes after the change and shifts
 * later visible indexes by the rows shown or hidden.
 */
#include "framework/win32/LNodeArrayTree.h"

LNodeArrayTree::~LNodeArrayTree() {
  for (SInt32 i = 1; i <= fNodes.GetCount(); ++i) delete fNodes.ItemAt(i);
  // Empties the array after deleting the nodes it owns.
  fNodes.RemoveAt(fNodes.GetCount(), 1);
}

UInt32 LNodeArrayTree::CountNodes() const {
  return static_cast<UInt32>(fNodes.GetCount());
}

STreeNode* LNodeArrayTree::NodeAt(UInt32 index) const {
  if (index < 1 || index > CountNodes()) return nullptr;
  return fNodes.ItemAt(static_cast<SInt32>(index));
}

UInt32 LNodeArrayTree::FullIndexOfVisible(UInt32 visibleIndex) const {
  // Searches linearly, comparing each node's visible index.
  if (visibleIndex == 0 || visibleIndex > fVisibleCount) return 0;
  for (UInt32 i = 1; i <= CountNodes(); ++i)
    if (NodeAt(i)->visibleIndex == visibleIndex) return i;
  return 0;
}

UInt32 LNodeArrayTree::VisibleIndexOf(UInt32 index) const {
  const STreeNode* n = NodeAt(index);
  return n ? n->visibleIndex : 0;
}

UInt32 LNodeArrayTree::ParentOf(UInt32 index) const {
  const STreeNode* n = NodeAt(index);
  return n && n->parent ? n->parent->fullIndex : 0;
}

UInt32 LNodeArrayTree::LevelOf(UInt32 index) const {
  const STreeNode* n = NodeAt(index);
  return n ? n->level : 0;
}

bool LNodeArrayTree::IsCollapsable(UInt32 index) const {
  const STreeNode* n = NodeAt(index);
  return n && n->collapsable;
}

bool LNodeArrayTree::MakeCollapsable(UInt32 index) {
  STreeNode* n = NodeAt(index);
  if (!n) return false;
  n->collapsable = 1;
  return true;
}

bool LNodeArrayTree::IsExpanded(UInt32 index) const {
  const STreeNode* n = NodeAt(index);
  // An index out of range counts as expanded.
  return !n || n->expanded;
}

STreeNode* LNodeArrayTree::SiblingAbove(const STreeNode* node) {
  // Climbs through the ancestors, so a last child finds its parent's next sibling, or one further
  // up.
  for (; node; node = node->parent)
    if (node->nextSibling) return node->nextSibling;
  return nullptr;
}

UInt32 LNodeArrayTree::CountDescendants(UInt32 index) const {
  const STreeNode* n = NodeAt(index);
  if (!n) return 0;
  // The subtree ends just before that sibling: node 3 whose sibling above is at 8 has 8 - 3 - 1 =
  // 4 descendants; with none, the subtree runs to the array's end.
  if (const STreeNode* s = SiblingAbove(n)) return s->fullIndex - n->fullIndex - 1;
  return CountNodes() - n->fullIndex;
}

UInt32 LNodeArrayTree::CountVisibleDescendants(UInt32 index) const {
  const STreeNode* n = NodeAt(index);
  // A hidden, collapsed or childless node shows no descendants.
  if (!n || !n->visibleIndex || !n->expanded || !n->firstChild) return 0;
  // The sibling found shares a parent with the node or one of its ancestors, all expanded,
  // so it is visible too.
  if (const STreeNode* s = SiblingAbove(n)) return s->visibleIndex - n->visibleIndex - 1;
  return fVisibleCount - n->visibleIndex;
}

STreeNode* LNodeArrayTree::MakeNodes(UInt32 count, UInt32 first, STreeNode* parent, UInt32 level,
                                     UInt32 firstVisible, bool collapsable) {
  STreeNode* null = nullptr;
  // Opens count null slots, pushing later entries up; their fullIndex fields stay stale until
  // Renumber runs.
  fNodes.InsertItemsAt(static_cast<SInt32>(count), static_cast<SInt32>(first), null);
  STreeNode* previous = nullptr;
  for (UInt32 k = 0; k < count; ++k) {
    auto* n = new STreeNode;
    n->parent = parent;
    n->fullIndex = first + k;
    // A firstVisible of 0 makes all the new nodes hidden.
    n->visibleIndex = firstVisible ? firstVisible + k : 0;
    n->level = level;
    n->collapsable = collapsable ? 1 : 0;
    fNodes.ItemAt(static_cast<SInt32>(first + k)) = n;
    if (previous) previous->nextSibling = n;
    previous = n;
  }
  return NodeAt(first);
}

void LNodeArrayTree::Renumber(UInt32 from, UInt32 shiftFrom, SInt32 visibleDelta) {
  for (UInt32 i = from; i <= CountNodes(); ++i) {
    STreeNode* n = NodeAt(i);
    n->fullIndex = i;
    if (i >= shiftFrom && n->visibleIndex)
      n->visibleIndex = static_cast<UInt32>(static_cast<SInt32>(n->visibleIndex) + visibleDelta);
  }
  fVisibleCount = static_cast<UInt32>(static_cast<SInt32>(fVisibleCount) + visibleDelta);
}

UInt32 LNodeArrayTree::InsertSiblings(UInt32 count, UInt32 afterIndex, bool collapsable) {
  if (count == 0) return 0;
  const UInt32 nodes = CountNodes();
  UInt32 first = 1;
  UInt32 firstVisible = 1;
  STreeNode* parent = nullptr;
  UInt32 level = 0;
  STreeNode* before = nullptr;  // the node whose next sibling the new ones become
  STreeNode* following = nullptr;
  // After index 0, or in an empty tree, the new nodes become top-level siblings in front of the
  // old first node.
  if (afterIndex == 0 || nodes == 0) {
    following = NodeAt(1);
  } else if (afterIndex <= nodes) {
    before = NodeAt(afterIndex);
    // The new nodes go after the whole subtree: after node 2 with 3 descendants, they start at 6.
    first = afterIndex + CountDescendants(afterIndex) + 1;
    // They are visible only if the node they follow is, and then right after its visible rows.
    firstVisible =
        before->visibleIndex ? before->visibleIndex + CountVisibleDescendants(afterIndex) + 1 : 0;
    parent = before->parent;
    level = before->level;
    following = before->nextSibling;
  } else {
    first = nodes + 1;
    firstVisible = fVisibleCount + 1;
    for (before = NodeAt(1); before->nextSibling;) before = before->nextSibling;
  }
  STreeNode* made = MakeNodes(count, first, parent, level, firstVisible, collapsable);
  // The last new node links to whatever followed the node they were placed after.
  NodeAt(first + count - 1)->nextSibling = following;
  if (before) before->nextSibling = made;
  // Nodes after the inserted block take their new full indexes, and visible ones move down by
  // count.
  Renumber(first + count, first + count, firstVisible ? static_cast<SInt32>(count) : 0);
  return first;
}

void LNodeArrayTree::InsertChildren(UInt32 count, UInt32 parentIndex, bool collapsable) {
  STreeNode* p = NodeAt(parentIndex);
  if (!p || count == 0) return;
  // Children are visible only under a visible, expanded parent, right below its row.
  const UInt32 firstVisible = p->visibleIndex && p->expanded ? p->visibleIndex + 1 : 0;
  const UInt32 first = parentIndex + 1;
  STreeNode* made = MakeNodes(count, first, p, p->level + 1, firstVisible, collapsable);
  // New children go in front of the existing ones.
  NodeAt(first + count - 1)->nextSibling = p->firstChild;
  p->firstChild = made;
  p->collapsable = 1;
  Renumber(first + count, first + count, firstVisible ? static_cast<SInt32>(count) : 0);
}

UInt32 LNodeArrayTree::AppendChild(UInt32 parentIndex, bool collapsable) {
  // Parent 0 appends a top-level node at the end.
  if (parentIndex == 0) return InsertSiblings(1, CountNodes() + 1, collapsable);
  STreeNode* p = NodeAt(parentIndex);
  if (!p) return 0;
  if (!p->firstChild) {
    InsertChildren(1, parentIndex, collapsable);
    return parentIndex + 1;
  }
  STreeNode* last = p->firstChild;
  while (last->nextSibling) last = last->nextSibling;
  // Otherwise the new child follows the last existing child and its subtree.
  return InsertSiblings(1, last->fullIndex, collapsable);
}

bool LNodeArrayTree::RemoveNode(UInt32 index, UInt32& removedCount, UInt32& removedVisible) {
  removedCount = removedVisible = 0;
  STreeNode* n = NodeAt(index);
  if (!n) return false;
  // The count covers the whole subtree; the visible count is 0 for a hidden node.
  removedCount = CountDescendants(index) + 1;
  removedVisible = n->visibleIndex ? CountVisibleDescendants(index) + 1 : 0;
  if (n->parent && n->parent->firstChild == n) {
    n->parent->firstChild = n->nextSibling;
  } else if (index > 1) {
    // The previous sibling is the node before this one in outline order, or its ancestor.
    STreeNode* previous = NodeAt(index - 1);
    while (previous && previous->parent != n->parent) previous = previous->parent;
    if (previous) previous->nextSibling = n->nextSibling;
  }
  // Deletes the node and every descendant, which sit right after it in the array.
  for (UInt32 k = 0; k < removedCount; ++k) delete NodeAt(index + k);
  fNodes.RemoveAt(static_cast<SInt32>(removedCount), static_cast<SInt32>(index));
  Renumber(index, index, -static_cast<SInt32>(removedVisible));
  return true;
}

UInt32 LNodeArrayTree::CollapseNode(UInt32 index) {
  STreeNode* n = NodeAt(index);
  if (!n || !n->expanded) return 0;
  // A hidden or childless node only takes the collapsed flag.
  const UInt32 hidden = CountVisibleDescendants(index);
  if (hidden > 0) {
    const UInt32 end = index + CountDescendants(index);
    // Every descendant is hidden, including those under collapsed children, which were 0 already.
    for (UInt32 i = index + 1; i <= end; ++i) NodeAt(i)->visibleIndex = 0;
    Renumber(end + 1, end + 1, -static_cast<SInt32>(hidden));
  }
  n->expanded = 0;
  return hidden;
}

UInt32 LNodeArrayTree::CollapseNodeDeep(UInt32 index) {
  const UInt32 hidden = CollapseNode(index);
  const UInt32 end = index + CountDescendants(index);
  // Also collapses each descendant, so a later expansion shows only the direct children.
  for (UInt32 i = index + 1; i <= end; ++i) CollapseNode(i);
  return hidden;
}

UInt32 LNodeArrayTree::NumberChildren(STreeNode* node, UInt32 next) {
  UInt32 given = 0;
  for (STreeNode* c = node->firstChild; c; c = c->nextSibling) {
    c->visibleIndex = next + given++;
    // Recurses only into expanded children and counts their rows too: a first child holding three
    // childless children, plus a second child, number 5 rows.
    if (c->expanded) given += NumberChildren(c, next + given);
  }
  return given;
}

UInt32 LNodeArrayTree::ExpandNode(UInt32 index) {
  STreeNode* n = NodeAt(index);
  if (!n || n->expanded) return 0;
  n->expanded = 1;
  // A hidden node only takes the flag; its rows appear when an ancestor expands.
  if (!n->visibleIndex) return 0;
  const UInt32 shown = NumberChildren(n, n->visibleIndex + 1);
  const UInt32 end = index + CountDescendants(index);
  Renumber(end + 1, end + 1, static_cast<SInt32>(shown));
  return shown;
}

UInt32 LNodeArrayTree::ExpandNodeDeep(UInt32 index) {
  if (!NodeAt(index)) return 0;
  // Descendants in outline order first: below a collapsed node they only take the flag, and
  // the node's own expansion then numbers the whole subtree; below an expanded one each shows
  // its own rows.
  UInt32 shown = 0;
  const UInt32 end = index + CountDescendants(index);
  for (UInt32 i = index + 1; i <= end; ++i) shown += ExpandNode(i);
  return shown + ExpandNode(index);
}
