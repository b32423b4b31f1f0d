/*
 * Checks how lines of a set file are read as songs with their delays, and written back.
 */
#include "app/views/play_list/play_list.h"

#include <gtest/gtest.h>

namespace lumarok {
namespace {

using Entries = std::vector<PlayListEntry>;

TEST(SetFileTest, TakesTheNumbersFromTheRight) {
  const std::pair<const char*, PlayListEntry> cases[] = {
      {"a.wrk", {"a.wrk", 0}},
      {"  /my songs/a b.wrk   -1\r\n", {"/my songs/a b.wrk", -1}},
      {"\r\n \na.mid 12 7\r\n\r\n", {"a.mid", 12}},
      {"Take 5.mid 3", {"Take 5.mid", 3}},
      {"1999", {"1999", 0}},
      {"a 99999999999", {"a", 32767}},
      {"a -7", {"a", -1}},
  };
  // Of the two numbers in "12 7" the first is the delay. Delays are held between -1 and 32767, and
  // a line with nothing but a number is a name.
  for (const auto& [text, entry] : cases) EXPECT_EQ(ParseSet(text), Entries{entry}) << text;
}

TEST(SetFileTest, WhatIsWrittenComesBack) {
  // Names that end in numbers are the hard case, as their own 5 or 1 2 must not come back as a
  // delay.
  const Entries entries = {{"/a b/c.wrk", -1}, {"/x/Take 5", 2}, {"/x/Op 1 2", 0}};
  EXPECT_EQ(FormatSet({entries[0]}), "/a b/c.wrk -1\n");
  EXPECT_EQ(ParseSet(FormatSet(entries)), entries);
}

}  // namespace
}  // namespace lumarok
