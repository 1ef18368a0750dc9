// Tab groups: the focus moves among the fields below the group with Tab and Shift+Tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/LTabGroup.h"

namespace {

class Field : public LCommander {
 public:
  Field(LCommander* superior, char name, bool accepts = true)
      : LCommander(superior), fName(name), fAccepts(accepts) {}
  bool HandleCommand(SInt32 command, void* param) override {
    if (command != kCmdKeyboardFocusQuery) return LCommander::HandleCommand(command, param);
    lastBackward = *static_cast<bool*>(param);
    return fAccepts;
  }
  char fName;
  bool fAccepts;
  bool lastBackward = false;
};

SEventRecord TabKey(UInt16 modifiers) {
  SEventRecord e;
  e.what = kKeyDownEvent;
  e.message = 9;
  e.modifiers = modifiers;
  return e;
}

char TargetName() {
  auto* field = dynamic_cast<Field*>(LCommander::GetActiveTarget());
  return field ? field->fName : '-';
}

// Counts the keys that reach it from below.
class KeySink : public LCommander {
 public:
  KeySink() : LCommander(nullptr) {}
  bool HandleKey(const SEventRecord&) override {
    ++keys;
    return true;
  }
  int keys = 0;
};

// top > group > a, b (> b1, b2), c.  Forward order: a, b1, b2, b, c, group.
struct Tree {
  KeySink top;
  LTabGroup* group = new LTabGroup(&top);
  Field* a = new Field(group, 'a');
  Field* b = new Field(group, 'b');
  Field* b1 = new Field(b, '1');
  Field* b2 = new Field(b, '2');
  Field* c = new Field(group, 'c');
  Tree() { LCommander::SetTarget(&top); }
  ~Tree() { LCommander::SetTarget(nullptr); }
};

TEST(TabGroup, StepsThroughTheCommandersBelowInBothDirections) {
  Tree t;
  std::vector<char> forward;
  LCommander* current = t.group;
  SInt32 index = 1;
  do {
    current = t.group->NextCommander(current, index);
    auto* f = dynamic_cast<Field*>(current);
    forward.push_back(f ? f->fName : 'G');
  } while (current != t.group && forward.size() < 20);
  EXPECT_EQ(std::string(forward.begin(), forward.end()), "a12bcG");

  std::vector<char> backward;
  current = t.group;
  index = 1;
  do {
    current = t.group->PrevCommander(current, index);
    auto* f = dynamic_cast<Field*>(current);
    backward.push_back(f ? f->fName : 'G');
  } while (current != t.group && backward.size() < 20);
  EXPECT_EQ(std::string(backward.begin(), backward.end()), "cb21aG");
}

TEST(TabGroup, TabAndShiftTabMoveAndWrapTheFocus) {
  Tree t;
  t.b->fAccepts = false;  // skipped
  // Coming on as target hands the focus to the first field.
  LCommander::SetTarget(t.group);
  EXPECT_EQ(TargetName(), 'a');

  const char forward[] = {'1', '2', 'c', 'a'};  // wraps after the last field
  for (char expected : forward) {
    EXPECT_TRUE(t.group->HandleKey(TabKey(0)));
    EXPECT_EQ(TargetName(), expected);
  }
  const char backward[] = {'c', '2', '1', 'a', 'c'};
  for (char expected : backward) {
    EXPECT_TRUE(t.group->HandleKey(TabKey(0x0200)));
    EXPECT_EQ(TargetName(), expected);
  }
  EXPECT_TRUE(t.c->lastBackward);
}

TEST(TabGroup, NoAcceptingFieldOrForeignModifiersLeaveTheTarget) {
  Tree t;
  LCommander::SetTarget(t.b2);
  for (Field* f : {t.a, t.b, t.b1, t.b2, t.c}) f->fAccepts = false;
  EXPECT_TRUE(t.group->HandleKey(TabKey(0)));
  EXPECT_EQ(TargetName(), '2');

  t.a->fAccepts = true;
  // Tab with Alt or Control goes up the chain and moves nothing.
  for (UInt16 modifiers : {0x0100, 0x0800, 0x1000}) {
    SCOPED_TRACE(modifiers);
    const int before = t.top.keys;
    EXPECT_TRUE(t.group->HandleKey(TabKey(modifiers)));
    EXPECT_EQ(t.top.keys, before + 1);
    EXPECT_EQ(TargetName(), '2');
  }
  // A lone accepting field keeps the focus round the whole cycle.
  LCommander::SetTarget(t.a);
  EXPECT_TRUE(t.group->HandleKey(TabKey(0)));
  EXPECT_EQ(TargetName(), 'a');
}

}  // namespace
