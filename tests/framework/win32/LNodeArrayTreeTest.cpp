#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32/LNodeArrayTree.h"

namespace {

// Checks the tree against what its levels and flags say it must be: descendants are the run of
// deeper nodes that follows, parents are the nearest shallower node before, and the visible
// nodes (every ancestor expanded) are numbered 1 .. visible count in outline order.
void ExpectConsistent(const LNodeArrayTree& t) {
  const UInt32 n = t.CountNodes();
  UInt32 visible = 0;
  for (UInt32 i = 1; i <= n; ++i) {
    UInt32 run = 0;
    while (i + run + 1 <= n && t.LevelOf(i + run + 1) > t.LevelOf(i)) ++run;
    EXPECT_EQ(t.CountDescendants(i), run) << "node " << i;
    UInt32 parent = 0;
    for (UInt32 j = i - 1; j >= 1 && !parent; --j)
      if (t.LevelOf(j) < t.LevelOf(i)) parent = j;
    EXPECT_EQ(t.ParentOf(i), parent) << "node " << i;
    EXPECT_EQ(t.LevelOf(i), parent ? t.LevelOf(parent) + 1 : 0) << "node " << i;
    const bool shown = parent == 0 || (t.VisibleIndexOf(parent) != 0 && t.IsExpanded(parent));
    EXPECT_EQ(t.VisibleIndexOf(i), shown ? ++visible : 0) << "node " << i;
    if (shown) {
      EXPECT_EQ(t.FullIndexOfVisible(visible), i);
    }
  }
  EXPECT_EQ(t.GetVisibleCount(), visible);
}

// The outline as text: each node's level as indent, its visible index or '-'.
std::string Shape(const LNodeArrayTree& t) {
  std::string s;
  for (UInt32 i = 1; i <= t.CountNodes(); ++i) {
    if (!s.empty()) s += ' ';
    s += std::string(t.LevelOf(i), '.');
    s += t.VisibleIndexOf(i) ? std::to_string(t.VisibleIndexOf(i)) : "-";
  }
  return s;
}

// A (1): A1 (2), A2 (3): A2a (4); B (5).
void BuildSample(LNodeArrayTree& t) {
  ASSERT_EQ(t.AppendChild(0, true), 1u);
  ASSERT_EQ(t.AppendChild(1, false), 2u);
  ASSERT_EQ(t.AppendChild(1, false), 3u);
  ASSERT_EQ(t.AppendChild(3, false), 4u);
  ASSERT_EQ(t.AppendChild(0, false), 5u);
}

TEST(LNodeArrayTreeTest, OutlineBuiltByAppending) {
  LNodeArrayTree t;
  BuildSample(t);
  EXPECT_EQ(Shape(t), "1 .2 .3 ..4 5");
  EXPECT_EQ(t.CountDescendants(1), 3u);
  EXPECT_EQ(t.CountDescendants(3), 1u);
  EXPECT_EQ(t.CountVisibleDescendants(1), 3u);
  EXPECT_EQ(t.CountVisibleDescendants(2), 0u);  // no child
  EXPECT_TRUE(t.IsCollapsable(1));
  EXPECT_TRUE(t.IsCollapsable(3));  // it got a child
  EXPECT_FALSE(t.IsCollapsable(2));
  ExpectConsistent(t);
}

TEST(LNodeArrayTreeTest, InvalidIndexesAnswerTheirDefaults) {
  LNodeArrayTree t;
  BuildSample(t);
  for (UInt32 bad : {0u, 6u, 99u}) {
    EXPECT_EQ(t.VisibleIndexOf(bad), 0u);
    EXPECT_EQ(t.ParentOf(bad), 0u);
    EXPECT_EQ(t.LevelOf(bad), 0u);
    EXPECT_FALSE(t.IsCollapsable(bad));
    EXPECT_FALSE(t.MakeCollapsable(bad));
    EXPECT_TRUE(t.IsExpanded(bad));
    EXPECT_EQ(t.CollapseNode(bad), 0u);
    EXPECT_EQ(t.ExpandNode(bad), 0u);
    UInt32 removed, removedVisible;
    EXPECT_FALSE(t.RemoveNode(bad, removed, removedVisible));
  }
  EXPECT_EQ(t.AppendChild(99, false), 0u);
  EXPECT_EQ(t.FullIndexOfVisible(0), 0u);
  EXPECT_EQ(t.FullIndexOfVisible(6), 0u);
  EXPECT_EQ(Shape(t), "1 .2 .3 ..4 5");
}

TEST(LNodeArrayTreeTest, CollapseAndExpand) {
  LNodeArrayTree t;
  BuildSample(t);
  EXPECT_EQ(t.CollapseNode(3), 1u);
  EXPECT_EQ(Shape(t), "1 .2 .3 ..- 4");
  EXPECT_EQ(t.CollapseNode(3), 0u);  // already collapsed
  EXPECT_EQ(t.CollapseNode(1), 2u);
  EXPECT_EQ(Shape(t), "1 .- .- ..- 2");
  ExpectConsistent(t);
  EXPECT_EQ(t.ExpandNode(1), 2u);  // A2 stays collapsed
  EXPECT_EQ(Shape(t), "1 .2 .3 ..- 4");
  EXPECT_EQ(t.ExpandNode(1), 0u);  // already expanded
  EXPECT_EQ(t.ExpandNode(3), 1u);
  EXPECT_EQ(Shape(t), "1 .2 .3 ..4 5");
  ExpectConsistent(t);
}

TEST(LNodeArrayTreeTest, HiddenNodesOnlyChangeTheirFlag) {
  LNodeArrayTree t;
  BuildSample(t);
  t.CollapseNode(1);
  EXPECT_EQ(t.CollapseNode(3), 0u);
  EXPECT_FALSE(t.IsExpanded(3));
  EXPECT_EQ(t.ExpandNode(3), 0u);  // shows nothing while A is collapsed
  EXPECT_TRUE(t.IsExpanded(3));
  EXPECT_EQ(t.GetVisibleCount(), 2u);
  EXPECT_EQ(t.ExpandNode(1), 3u);
  EXPECT_EQ(Shape(t), "1 .2 .3 ..4 5");
}

TEST(LNodeArrayTreeTest, DeepCollapseAndExpand) {
  LNodeArrayTree t;
  BuildSample(t);
  EXPECT_EQ(t.CollapseNodeDeep(1), 3u);
  EXPECT_FALSE(t.IsExpanded(1));
  EXPECT_FALSE(t.IsExpanded(3));
  EXPECT_EQ(t.ExpandNodeDeep(1), 3u);
  EXPECT_EQ(Shape(t), "1 .2 .3 ..4 5");
  // Deep expansion of an expanded node still shows a collapsed descendant's rows.
  t.CollapseNode(3);
  EXPECT_EQ(t.ExpandNodeDeep(1), 1u);
  EXPECT_EQ(Shape(t), "1 .2 .3 ..4 5");
  ExpectConsistent(t);
}

TEST(LNodeArrayTreeTest, InsertingSiblings) {
  struct Case {
    UInt32 after;
    bool collapseA;
    UInt32 first;
    const char* shape;
  } cases[] = {
      {0, false, 1, "1 2 3 .4 .5 ..6 7"},      // first at the top level
      {1, false, 5, "1 .2 .3 ..4 5 6 7"},      // after A's subtree
      {2, false, 3, "1 .2 .3 .4 .5 ..6 7"},    // between A1 and A2
      {4, false, 5, "1 .2 .3 ..4 ..5 ..6 7"},  // after the deepest node
      {9, false, 6, "1 .2 .3 ..4 5 6 7"},      // beyond the count: appended
      {2, true, 3, "1 .- .- .- .- ..- 2"},     // after a hidden node: hidden
      {1, true, 5, "1 .- .- ..- 2 3 4"},       // after a collapsed visible node
  };
  for (const Case& c : cases) {
    LNodeArrayTree t;
    BuildSample(t);
    if (c.collapseA) t.CollapseNode(1);
    EXPECT_EQ(t.InsertSiblings(2, c.after, false), c.first) << "after " << c.after;
    EXPECT_EQ(Shape(t), c.shape) << "after " << c.after;
    ExpectConsistent(t);
    // The sibling chain stays whole: appending to A lands after its last child.
    if (!c.collapseA) {
      const UInt32 last = t.AppendChild(1, false);
      EXPECT_EQ(t.ParentOf(last), 1u);
      EXPECT_EQ(last, 1 + t.CountDescendants(1));
      ExpectConsistent(t);
    }
  }
  LNodeArrayTree empty;
  EXPECT_EQ(empty.InsertSiblings(3, 7, true), 1u);
  EXPECT_EQ(Shape(empty), "1 2 3");
  EXPECT_TRUE(empty.IsCollapsable(2));
}

TEST(LNodeArrayTreeTest, InsertingChildren) {
  LNodeArrayTree t;
  BuildSample(t);
  t.InsertChildren(2, 5, false);  // B gets first children
  EXPECT_EQ(Shape(t), "1 .2 .3 ..4 5 .6 .7");
  EXPECT_TRUE(t.IsCollapsable(5));
  t.InsertChildren(1, 1, false);  // before A's former first child
  EXPECT_EQ(Shape(t), "1 .2 .3 .4 ..5 6 .7 .8");
  ExpectConsistent(t);

  // Under a collapsed visible parent: no row changes, later nodes move by 2.
  LNodeArrayTree c;
  BuildSample(c);
  c.CollapseNode(3);
  const std::string before = Shape(c);
  c.InsertChildren(2, 3, false);
  EXPECT_EQ(Shape(c), "1 .2 .3 ..- ..- ..- 4");
  EXPECT_EQ(c.GetVisibleCount(), 4u);
  EXPECT_EQ(c.ParentOf(7), 0u);
  EXPECT_EQ(c.LevelOf(7), 0u);  // B is now node 7
  ExpectConsistent(c);
  c.InsertChildren(1, 99, false);
  EXPECT_EQ(c.CountNodes(), 7u);
}

TEST(LNodeArrayTreeTest, RemovingNodes) {
  struct Case {
    UInt32 index;
    bool collapseA;
    UInt32 removed, removedVisible;
    const char* shape;
  } cases[] = {
      {3, false, 2, 2, "1 .2 3"},       // A2 with its child
      {2, false, 1, 1, "1 .2 ..3 4"},   // a first child
      {1, false, 4, 4, "1"},            // a top-level node with its subtree
      {5, false, 1, 1, "1 .2 .3 ..4"},  // the last node
      {3, true, 2, 0, "1 .- 2"},        // hidden nodes
  };
  for (const Case& c : cases) {
    LNodeArrayTree t;
    BuildSample(t);
    if (c.collapseA) t.CollapseNode(1);
    UInt32 removed = 0, removedVisible = 0;
    EXPECT_TRUE(t.RemoveNode(c.index, removed, removedVisible));
    EXPECT_EQ(removed, c.removed) << "node " << c.index;
    EXPECT_EQ(removedVisible, c.removedVisible) << "node " << c.index;
    EXPECT_EQ(Shape(t), c.shape) << "node " << c.index;
    ExpectConsistent(t);
    // Links still hold: a new top-level node lands last, a new child of A after its children.
    const UInt32 top = t.AppendChild(0, false);
    EXPECT_EQ(top, t.CountNodes());
    EXPECT_EQ(t.LevelOf(top), 0u);
    ExpectConsistent(t);
  }
}

}  // namespace
