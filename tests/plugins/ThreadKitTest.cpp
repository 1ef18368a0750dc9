// The thread kit: the bounded queue, the semaphore and the queue reader's stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "plugins/TSemaphore.h"
#include "utilities/TQueueReaderThread.h"
#include "utilities/TThreadSafeQueue.h"

namespace {

using namespace std::chrono_literals;

// Waits up to two seconds for the condition.
template <class F>
bool Eventually(F condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return condition();
}

std::atomic<int> gItemsAlive{0};
struct Item {
  Item() { ++gItemsAlive; }
  ~Item() { --gItemsAlive; }
};

class Reader : public TQueueReaderThread<Item*> {
 public:
  bool ProcessQueueItem(Item* item) override {
    ++processed;
    delete item;
    return true;
  }
  // What a subclass that ends its own loop does: the flag only, no stop of the queue.
  void ClearKeepRunning() { fKeepRunning = false; }
  std::atomic<int> processed{0};
};

TEST(ThreadSafeQueue, FullQueueRefusesAndAbortNeedsAWaitingReader) {
  TThreadSafeQueue<int> queue;
  queue.SetMaxSize(3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(queue.TryPush(i));
  EXPECT_FALSE(queue.TryPush(99));
  EXPECT_EQ(queue.Size(), 3);
  int front = -1;
  EXPECT_TRUE(queue.TryPop(front));
  EXPECT_EQ(front, 0);
  EXPECT_TRUE(queue.TryPush(3));
  while (queue.TryPop(front)) {
  }
  EXPECT_EQ(front, 3);

  // An abort while nobody waits has no effect: the next wait still blocks until an item comes.
  queue.Abort();
  std::atomic<bool> popped{false};
  int got = 0;
  std::thread reader([&] { popped = queue.WaitPop(got); });
  ASSERT_TRUE(Eventually([&] { return queue.IsReaderWaiting(); }));
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(popped);
  EXPECT_TRUE(queue.TryPush(7));
  reader.join();
  EXPECT_TRUE(popped);
  EXPECT_EQ(got, 7);

  // An abort while a reader waits releases it with nothing.
  std::atomic<int> result{-1};
  std::thread aborted([&] { result = queue.WaitPop(got) ? 1 : 0; });
  ASSERT_TRUE(Eventually([&] { return queue.IsReaderWaiting(); }));
  queue.Abort();
  aborted.join();
  EXPECT_EQ(result, 0);
}

TEST(Semaphore, DecrementedOnceBlocksUntilSignalled) {
  TSemaphore semaphore;
  EXPECT_EQ(semaphore.Decrement(), 0);
  std::atomic<int> passed{0};
  std::thread waiter([&] {
    semaphore.Wait();
    ++passed;
    semaphore.Wait();
    ++passed;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(passed, 0);
  semaphore.Signal();
  semaphore.Signal();
  waiter.join();
  EXPECT_EQ(passed, 2);
}

TEST(QueueReaderThread, ProcessesItemsAndEndsWhenStoppedWhileWaiting) {
  TThreadSafeQueue<Item*> queue;
  Reader reader;
  reader.SetName("texture reader thread");
  reader.SetQueue(&queue);
  reader.Start();
  ASSERT_TRUE(Eventually([&] { return reader.IsRunning(); }));
  EXPECT_TRUE(queue.TryPush(new Item));
  EXPECT_TRUE(queue.TryPush(new Item));
  ASSERT_TRUE(Eventually([&] { return reader.processed == 2; }));
  ASSERT_TRUE(Eventually([&] { return queue.IsReaderWaiting(); }));
  reader.Stop();
  EXPECT_TRUE(Eventually([&] { return !reader.IsRunning(); }));
  EXPECT_EQ(gItemsAlive, 0);
}

// A stop that lands at any moment, also just before the reader waits, is never lost.
TEST(QueueReaderThread, StopJustBeforeTheWaitIsNeverLost) {
  for (int round = 0; round < 200; ++round) {
    TThreadSafeQueue<Item*> queue;
    Reader reader;
    reader.SetQueue(&queue);
    reader.Start();
    ASSERT_TRUE(Eventually([&] { return reader.IsRunning(); })) << "round " << round;
    if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(round % 7));
    reader.Stop();
    ASSERT_TRUE(Eventually([&] { return !reader.IsRunning(); })) << "round " << round;
  }
}

TEST(QueueReaderThread, ItemTakenAfterTheFlagIsClearedIsFreedNotProcessed) {
  TThreadSafeQueue<Item*> queue;
  Reader reader;
  reader.SetQueue(&queue);
  reader.Start();
  ASSERT_TRUE(Eventually([&] { return queue.IsReaderWaiting(); }));
  reader.ClearKeepRunning();
  EXPECT_TRUE(queue.TryPush(new Item));
  ASSERT_TRUE(Eventually([&] { return !reader.IsRunning(); }));
  EXPECT_EQ(reader.processed, 0);
  EXPECT_EQ(gItemsAlive, 0);
}

}  // namespace
