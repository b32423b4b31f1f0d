/*
 * Checks the arithmetic behind the two axes of a graph: where a scroll code takes the left time or
 * the top value, and which ticks belong to a pixel column.
 */
#include "app/views/graph/axes.h"

#include <gtest/gtest.h>

namespace lumarok {
namespace {

using enum ScrollCode;

TEST(TimeAxis, ScrollsByBeatsAndPagesAndNeverBeforeTheStart) {
  const struct {
    uint32_t left;
    ScrollCode code;
    uint32_t expected;
  } kCases[] = {
      {119, LineUp, 119}, {120, LineUp, 0},   {5, LineDown, 125}, {599, PageUp, 0},
      {700, PageUp, 100}, {5, PageDown, 605}, {119, Top, 0},      {5, Bottom, 805},
  };
  for (const auto& [left, code, expected] : kCases) {
    // A beat has 120 ticks here and a page 600. LineUp with less than a beat to its left does
    // nothing, so 119 stays, whereas PageUp from 599 stops at 0.
    EXPECT_EQ((TimeAxis{left, 50, 120, 400}.LeftTimeAfter(code)), expected) << left;
  }
}

// A partial repaint relies on these bounds to find every event that it must draw.
TEST(TimeAxis, EveryTickLiesWithinTheBoundsOfItsColumn) {
  for (const int ppq : {24, 48, 120, 168, 480}) {
    for (const int xres : {10, 30, 50, 70, 95, 100}) {
      // The left edge, 1001, is not a multiple of any ppq tried, so the columns do not begin on a
      // beat.
      const TimeAxis axis = {1001, xres, ppq, 400};
      for (uint32_t tick = axis.left_time; tick < axis.RightTime(); ++tick) {
        ASSERT_LE(axis.TickAt(axis.XOf(tick)), tick) << ppq << ' ' << xres;
        ASSERT_GE(axis.LastTickAt(axis.XOf(tick)), tick) << ppq << ' ' << xres;
      }
    }
  }
}

TEST(ValueAxis, TheTopStaysBetweenTheSpanAndTheMaximum) {
  const struct {
    int top, span;
    ScrollCode code;
    int expected;
  } kCases[] = {
      {126, 40, LineUp, 127},  {127, 40, LineUp, 127},  {41, 40, LineDown, 40},
      {40, 40, LineDown, 40},  {30, 40, LineDown, 30},  {90, 40, PageUp, 127},
      {127, 40, PageDown, 87}, {79, 40, PageDown, 40},  {127, 190, PageDown, 127},
      {90, 40, Bottom, 40},    {127, 190, Bottom, 127}, {50, 40, Top, 127},
      {50, 40, Thumb, 117},    {127, 190, Thumb, 127},
  };
  for (const auto& [top, span, code, expected] : kCases) {
    // Thumb counts down from the maximum: 127 - 10 = 117. PageDown from 79 would reach 39 and is
    // held at the span, 40, but a top of 30 that is already below the span is not raised. A span
    // of 190 exceeds the maximum, and the top stays at 127.
    EXPECT_EQ((ValueAxis{top, 127, 1, span}.TopAfter(code, 10)), expected) << top << ' ' << span;
  }
}

}  // namespace
}  // namespace lumarok
