/*
 * Fills a ring of three, checking that a pair which does not fit is refused whole and that order
 * holds when the contents wrap around.
 */
#include "platform/wait_free_ring.h"

#include <array>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WaitFreeRing, RefusesWhatDoesNotFitAndKeepsOrderAcrossTheWrap) {
  WaitFreeRing<int> ring(3);
  EXPECT_TRUE(ring.Push(std::array{1, 2}));
  EXPECT_FALSE(ring.Push(std::array{8, 9}));
  EXPECT_EQ(ring.Pop(), 1);
  EXPECT_TRUE(ring.Push(std::array{3, 4}));
  EXPECT_FALSE(ring.Push(9));

  for (int expected : {2, 3, 4}) EXPECT_EQ(ring.Pop(), expected);
  EXPECT_EQ(ring.Pop(), std::nullopt);
}

}  // namespace
}  // namespace platform
