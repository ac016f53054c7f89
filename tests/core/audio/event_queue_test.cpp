// The voice queue between the interface thread and the audio thread.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/audio/event_queue.h"

namespace tw {
namespace {
TEST(SpscQueue, RefusesWhenFullAndKeepsOrder) {
  SpscQueue<int, 4> q;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.push(i));
  // All four slots are usable, and a refused push changes nothing: 99 never comes out.
  EXPECT_FALSE(q.push(99));
  EXPECT_EQ(q.pop(), 0);
  // One pop frees one slot, and the order holds when it is used again.
  EXPECT_TRUE(q.push(4));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(q.pop(), i);
  EXPECT_EQ(q.pop(), std::nullopt);
}

TEST(SpscQueue, HandsOverEverythingBetweenTwoThreads) {
  SpscQueue<std::shared_ptr<int>, 64> q;
  constexpr int kCount = 100000;
  std::thread producer([&] {
    // i advances only after a successful push, so a full queue means another try with the same
    // number.
    for (int i = 0; i < kCount;)
      if (q.push(std::make_shared<int>(i))) ++i;
  });
  long long sum = 0;
  int next = 0;
  bool ordered = true;
  while (next < kCount) {
    if (auto v = q.pop()) {
      ordered = ordered && **v == next;
      sum += **v;
      ++next;
    }
  }
  producer.join();
  EXPECT_TRUE(ordered);
  // The sum is 4999950000, too large for 32 bits.
  EXPECT_EQ(sum, static_cast<long long>(kCount) * (kCount - 1) / 2);
}
}  // namespace
}  // namespace tw
