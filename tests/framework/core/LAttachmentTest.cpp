/*
 * Tests attachments hosted by an LAttachable. Recorder logs its number into gActed each time its
 * trigger fires, so each test can check which attachments ran, in what order, and what
 * RunAttachments returned. The tests also cover ownership: owned attachments die with the host,
 * while free ones outlive it and remove themselves from every host when deleted. They also cover
 * inserting before another attachment, and building an attachment from a stream record that
 * attaches itself to the newest attachable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/LAttachment.h"
#include "framework/core/LDataStream.h"

namespace {

// Shared log of Recorder numbers in firing order; it outlives every test, so each test clears it
// first.
std::vector<int> gActed;

class Recorder : public LAttachment {
 public:
  // When alive is given it mirrors the object's lifetime, set true here and false in the
  // destructor, so a test can tell whether a host deleted the Recorder.
  Recorder(int number, SInt32 trigger, bool hostRunsToo, bool* alive = nullptr)
      : LAttachment(trigger, hostRunsToo), fNumber(number), fAlive(alive) {
    if (fAlive) *fAlive = true;
  }
  ~Recorder() override {
    if (fAlive) *fAlive = false;
  }
  void OnTrigger(SInt32, void*) override { gActed.push_back(fNumber); }
  int fNumber;
  bool* fAlive;
};

TEST(LAttachment, EveryAttachmentIsAskedAndAnswersCombine) {
  gActed.clear();
  LAttachable host;
  host.Attach(new Recorder(1, kAttachKey, false));
  host.Attach(new Recorder(2, kAttachKey, true));
  host.Attach(new Recorder(3, kAttachDraw, false));
  // Attachments 1 and 2 fire for kAttachKey and 3 waits for a draw message; one attachment that
  // bars the host makes the combined answer false even though attachment 2 allows it.
  EXPECT_FALSE(host.RunAttachments(kAttachKey, nullptr));  // the host does not handle it
  EXPECT_EQ(gActed, (std::vector<int>{1, 2}));
  gActed.clear();
  // With no matching trigger nothing runs and the host may handle the message; an attachable with
  // no attachments answers the same way.
  EXPECT_TRUE(host.RunAttachments(kAttachClick, nullptr));  // nobody answers 812
  EXPECT_TRUE(gActed.empty());
  LAttachable empty;
  EXPECT_TRUE(empty.RunAttachments(kAttachKey, nullptr));
}

TEST(LAttachment, AnyMessageTriggerSeesCommandsToo) {
  gActed.clear();
  LAttachable host;
  // kAttachAnyMessage fires for an arbitrary number such as 104 and also for the command-state
  // message.
  auto* any = new Recorder(9, kAttachAnyMessage, true);
  host.Attach(any);
  EXPECT_TRUE(host.RunAttachments(104, nullptr));
  // Changing the flag after attaching takes effect on the next run, so the command-state run now
  // reports that the host must not run.
  any->SetHostRunsToo(false);
  EXPECT_FALSE(host.RunAttachments(kAttachCommandState, nullptr));
  EXPECT_EQ(gActed, (std::vector<int>{9, 9}));
}

TEST(LAttachment, OwnedGoWithTheHostFreeOnesStayAndLeaveOnTheirOwn) {
  bool ownedAlive = false, freeAlive = false;
  Recorder* free = nullptr;
  {
    LAttachable host;
    LAttachable other;
    // Attach with default arguments gives ownership to the host; passing nullptr and false
    // attaches a free one that the host never deletes.
    host.Attach(new Recorder(1, kAttachAnyMessage, true, &ownedAlive));
    free = new Recorder(2, kAttachAnyMessage, true, &freeAlive);
    host.Attach(free, nullptr, false);
    // A free attachment can sit in two hosts at once, and then reports no single host.
    other.Attach(free, nullptr, false);
    EXPECT_EQ(free->GetHost(), nullptr);
    delete free;  // a free attachment leaves every list it is in
    EXPECT_FALSE(host.HasAttachment(free));
    EXPECT_FALSE(other.HasAttachment(free));
    // After the deletion only the owned Recorder is left, and it lets the host run.
    EXPECT_TRUE(host.RunAttachments(1, nullptr));
    free = new Recorder(3, kAttachAnyMessage, true, &freeAlive);
    host.Attach(free, nullptr, false);
  }
  // Leaving the scope deleted the owned Recorder but not the second free one, which the test
  // deletes itself.
  EXPECT_FALSE(ownedAlive);
  EXPECT_TRUE(freeAlive);
  delete free;
}

TEST(LAttachment, AttachBeforeAndDetach) {
  gActed.clear();
  LAttachable host;
  auto* a = new Recorder(1, kAttachAnyMessage, true);
  auto* b = new Recorder(2, kAttachAnyMessage, true);
  Recorder stranger(9, kAttachAnyMessage, true);
  host.Attach(a);
  // Inserting b before a puts it first, so a run gives 2, 1, 3.
  host.Attach(b, a);  // before a
  auto* c = new Recorder(3, kAttachAnyMessage, true);
  // An insertion point that is not in the list falls back to appending.
  host.Attach(c, &stranger);  // not in the list: at the end
  host.RunAttachments(1, nullptr);
  EXPECT_EQ(gActed, (std::vector<int>{2, 1, 3}));
  // Detach only unlinks: b keeps living with no host and is deleted by hand.
  host.Detach(b);
  EXPECT_EQ(b->GetHost(), nullptr);
  host.Detach(&stranger);  // not there: nothing changes
  delete b;
  // Each new LAttachable becomes the default, which is where stream-built attachments attach.
  LAttachable newest;
  EXPECT_EQ(GetDefaultAttachable(), &newest);
}

TEST(LAttachment, StreamRecordAttachesToTheDefaultAttachable) {
  const unsigned char record[] = {0x00, 0x00, 0x03, 0x2E, 0x00, 0x01};  // 814, no, owned
  // const_cast only because LDataStream takes a non-const pointer; the stream reads this fixed
  // buffer.
  LDataStream stream(const_cast<unsigned char*>(record), sizeof record);
  LAttachable host;  // the newest attachable is the default
  // The stream constructor reads trigger, host-runs-too flag and ownership, then attaches to
  // GetDefaultAttachable(), here host; no delete follows because the record marks it owned.
  auto* a = new LAttachment(&stream);
  EXPECT_EQ(a->GetTriggerMessage(), kAttachKey);
  EXPECT_FALSE(a->GetHostRunsToo());
  EXPECT_EQ(a->GetHost(), &host);
  EXPECT_FALSE(host.RunAttachments(kAttachKey, nullptr));
}

}  // namespace
