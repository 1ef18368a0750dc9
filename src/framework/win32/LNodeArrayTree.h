// The outline held as one flat array of nodes in outline order: item number = full index.
#pragma once

#include "framework/core/TArray.h"
#include "framework/win32/LCollapsableTree.h"

struct STreeNode {
  STreeNode* parent = nullptr;
  STreeNode* firstChild = nullptr;
  STreeNode* nextSibling = nullptr;
  UInt32 fullIndex = 0;
  UInt32 visibleIndex = 0;
  UInt32 level = 0;
  UInt8 collapsable = 0;
  UInt8 expanded = 1;
};

class LNodeArrayTree : public LCollapsableTree {
 public:
  LNodeArrayTree() = default;
  ~LNodeArrayTree() override;
  LNodeArrayTree(const LNodeArrayTree&) = delete;
  LNodeArrayTree& operator=(const LNodeArrayTree&) = delete;

  UInt32 CountNodes() const override;
  UInt32 GetVisibleCount() const override { return fVisibleCount; }
  UInt32 FullIndexOfVisible(UInt32 visibleIndex) const override;
  UInt32 VisibleIndexOf(UInt32 index) const override;
  UInt32 ParentOf(UInt32 index) const override;
  UInt32 LevelOf(UInt32 index) const override;
  bool IsCollapsable(UInt32 index) const override;
  bool MakeCollapsable(UInt32 index) override;
  bool IsExpanded(UInt32 index) const override;
  UInt32 CountDescendants(UInt32 index) const override;
  UInt32 CountVisibleDescendants(UInt32 index) const override;
  UInt32 InsertSiblings(UInt32 count, UInt32 afterIndex, bool collapsable) override;
  void InsertChildren(UInt32 count, UInt32 parentIndex, bool collapsable) override;
  UInt32 AppendChild(UInt32 parentIndex, bool collapsable) override;
  bool RemoveNode(UInt32 index, UInt32& removedCount, UInt32& removedVisibleCount) override;
  UInt32 CollapseNode(UInt32 index) override;
  UInt32 CollapseNodeDeep(UInt32 index) override;
  UInt32 ExpandNode(UInt32 index) override;
  UInt32 ExpandNodeDeep(UInt32 index) override;

 private:
  STreeNode* NodeAt(UInt32 index) const;
  // The ancestor (the node itself included) nearest to it that has a next sibling.
  static STreeNode* SiblingAbove(const STreeNode* node);
  // Makes count linked siblings at full index `first` and puts them in the array.
  STreeNode* MakeNodes(UInt32 count, UInt32 first, STreeNode* parent, UInt32 level,
                       UInt32 firstVisible, bool collapsable);
  // Full indexes follow array positions from `from`; the non-zero visible indexes of the
  // nodes from `shiftFrom` on move by delta, and so does the visible count.
  void Renumber(UInt32 from, UInt32 shiftFrom, SInt32 visibleDelta);
  // Numbers the visible nodes below the node from `next` on; answers how many were numbered.
  UInt32 NumberChildren(STreeNode* node, UInt32 next);

  TArray<STreeNode*> fNodes;
  UInt32 fVisibleCount = 0;
};
