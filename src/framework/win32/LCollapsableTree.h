// An outline of nodes (parents, children, siblings) addressed by their place among all nodes in
// outline order (the full index, from 1) and among the nodes now visible, those whose ancestors
// are all expanded (the visible index, from 1; 0 for a hidden node).
#pragma once

#include "platform/quicktime/MacTypes.h"

class LCollapsableTree {
 public:
  virtual ~LCollapsableTree() = default;

  virtual UInt32 CountNodes() const = 0;
  virtual UInt32 GetVisibleCount() const = 0;
  // 0 when the visible index is 0 or beyond the visible count.
  virtual UInt32 FullIndexOfVisible(UInt32 visibleIndex) const = 0;
  // 0 for a hidden node or an invalid index.
  virtual UInt32 VisibleIndexOf(UInt32 index) const = 0;
  // 0 at the top level or for an invalid index.
  virtual UInt32 ParentOf(UInt32 index) const = 0;
  virtual UInt32 LevelOf(UInt32 index) const = 0;
  virtual bool IsCollapsable(UInt32 index) const = 0;
  // Sets the flag for good; false for an invalid index.
  virtual bool MakeCollapsable(UInt32 index) = 0;
  // True for an invalid index.
  virtual bool IsExpanded(UInt32 index) const = 0;
  // Nodes below the node at any depth.
  virtual UInt32 CountDescendants(UInt32 index) const = 0;
  // Visible nodes below the node: 0 unless it is visible, expanded and has a child.
  virtual UInt32 CountVisibleDescendants(UInt32 index) const = 0;
  // New nodes after the subtree of the node (0: first at the top level; beyond the node
  // count: last at the top level). Answers the full index of the first new node.
  virtual UInt32 InsertSiblings(UInt32 count, UInt32 afterIndex, bool collapsable) = 0;
  // New first children of the parent; nothing for an invalid parent.
  virtual void InsertChildren(UInt32 count, UInt32 parentIndex, bool collapsable) = 0;
  // One new last child (parent 0: a last top-level node); 0 for an invalid parent.
  virtual UInt32 AppendChild(UInt32 parentIndex, bool collapsable) = 0;
  // Removes the node and its descendants; false for an invalid index.
  virtual bool RemoveNode(UInt32 index, UInt32& removedCount, UInt32& removedVisibleCount) = 0;
  // Answer the number of rows hidden or shown.
  virtual UInt32 CollapseNode(UInt32 index) = 0;
  virtual UInt32 CollapseNodeDeep(UInt32 index) = 0;
  virtual UInt32 ExpandNode(UInt32 index) = 0;
  virtual UInt32 ExpandNodeDeep(UInt32 index) = 0;
};
