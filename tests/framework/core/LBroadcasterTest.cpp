/*
 * Tests the two-way broadcaster and listener links. Probe records every message it hears into
 * gHeard, remembers the broadcaster named in a broadcaster-gone message, and can run an action
 * during delivery, so tests can unsubscribe, delete or throw while a broadcast is walking the
 * list. Deleting either side must leave the other with no dangling link. Listening pauses nest,
 * and an exception ends a broadcast before later listeners hear it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/core/LBroadcaster.h"

namespace {

std::vector<std::pair<int, SInt32>> gHeard;  // listener number, message number

class Probe : public LListener {
 public:
  explicit Probe(int number) : fNumber(number) {}
  void OnMessage(const TMessage& message) override {
    gHeard.push_back({fNumber, message.GetMessageNumber()});
    // Only the gone message carries a broadcaster, so the cast picks it out among plain messages.
    if (auto* gone = dynamic_cast<const TBraodcasterMessage*>(&message))
      lastGone = gone->GetBroadcaster();
    // Runs inside the broadcast loop, which is what lets a test change the listener list while it
    // is being walked.
    if (action) action();
  }
  int fNumber;
  std::function<void()> action;
  LBroadcaster* lastGone = nullptr;
};

TEST(LBroadcaster, WalkSurvivesUnsubscribingAndDeletingDuringABroadcast) {
  gHeard.clear();
  LBroadcaster b;
  Probe p1(1), p2(2), p4(4);
  auto* p3 = new Probe(3);
  for (LListener* l : std::initializer_list<LListener*>{&p1, &p2, p3, &p4}) b.Subscribe(l);
  // p1 removes itself and p2 deletes p3 before p3's turn; the walk must skip p3 instead of calling
  // into freed memory, and still reach p4.
  p1.action = [&] { b.Unsubscribe(&p1); };  // leaves itself
  p2.action = [&] { delete p3; };           // deletes a later listener
  b.Broadcast(TMessage(500));
  EXPECT_EQ(gHeard, (std::vector<std::pair<int, SInt32>>{{1, 500}, {2, 500}, {4, 500}}));
  EXPECT_FALSE(b.HasListener(&p1));
  EXPECT_FALSE(p1.IsListeningTo(&b));
  p2.action = nullptr;
  gHeard.clear();
  b.Broadcast(TMessage(501));
  EXPECT_EQ(gHeard, (std::vector<std::pair<int, SInt32>>{{2, 501}, {4, 501}}));
}

TEST(LBroadcaster, DestructionSendsGoneToListenersStillListeningAndUnlinks) {
  gHeard.clear();
  Probe on(1), off(2);
  auto* b = new LBroadcaster;
  b->Subscribe(&on);
  b->Subscribe(&off);
  b->Subscribe(&on);  // twice is once
  // A disabled listener stays linked but hears nothing, so only on receives kMsgBroadcasterGone.
  off.DisableListening();
  delete b;
  EXPECT_EQ(gHeard, (std::vector<std::pair<int, SInt32>>{{1, kMsgBroadcasterGone}}));
  // b is only compared as an address here; it is already deleted and never dereferenced.
  EXPECT_EQ(on.lastGone, b);
  EXPECT_FALSE(on.IsListeningTo(b));
  EXPECT_FALSE(off.IsListeningTo(b));

  // With broadcasting off nothing is sent, but the links still go.
  gHeard.clear();
  auto* quiet = new LBroadcaster;
  quiet->Subscribe(&on);
  // With broadcasting stopped the destructor sends no gone message but still removes the link from
  // on.
  quiet->StopBroadcasting();
  delete quiet;
  EXPECT_TRUE(gHeard.empty());
  EXPECT_FALSE(on.IsListeningTo(quiet));
}

TEST(LBroadcaster, ListenerDestructionLeavesEveryBroadcaster) {
  LBroadcaster a, b;
  auto* p = new Probe(1);
  a.Subscribe(p);
  b.Subscribe(p);
  // Deleting the listener removes it from both broadcasters' lists, so the broadcast below reaches
  // no one.
  delete p;
  EXPECT_FALSE(a.HasListener(p));
  EXPECT_FALSE(b.HasListener(p));
  a.Broadcast(TMessage(1));  // nothing dangles
}

TEST(LBroadcaster, PausesNestAndExceptionsEndTheBroadcast) {
  gHeard.clear();
  LBroadcaster b;
  Probe p1(1), p2(2);
  b.Subscribe(&p1);
  b.Subscribe(&p2);
  {
    ListeningPause outer(&p1);
    { ListeningPause inner(&p1); }
    EXPECT_FALSE(p1.IsListeningEnabled());  // still off until the outer pause ends
    b.Broadcast(TMessage(7));
  }
  EXPECT_TRUE(p1.IsListeningEnabled());
  EXPECT_EQ(gHeard, (std::vector<std::pair<int, SInt32>>{{2, 7}}));
  // The throw escapes Broadcast from p1's turn, so p2, subscribed after p1, is never reached.
  p1.action = [] { throw 5; };
  gHeard.clear();
  EXPECT_THROW(b.Broadcast(TMessage(8)), int);
  EXPECT_EQ(gHeard.size(), 1u);  // p2 never heard it
}

TEST(TMessage, SubclassesCarryTheirData) {
  int control = 0;
  // The sender doubles as the control, while the param and part are kept separately.
  TScrollerMessage scroll(kMsgScrollStep, 12, &control, 21);
  EXPECT_EQ(scroll.GetParam(), 12);
  EXPECT_EQ(scroll.GetSender(), &control);
  EXPECT_EQ(scroll.GetControl(), &control);
  EXPECT_EQ(scroll.GetPart(), 21);
  int a = 0, c = 0;
  TSelectionMessage selection(10019, &a, &c);
  EXPECT_EQ(selection.GetSecond(), &c);
  // A selection message carries two pointers but no sender.
  EXPECT_EQ(selection.GetSender(), nullptr);
}

}  // namespace
