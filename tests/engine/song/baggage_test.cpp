/*
 * Stores named blocks of bytes with a song and reads them back by copy, by pointer and as text.
 * Names match in any case, and setting a name again replaces its block. A size of -1 means that no
 * such block exists, which differs from an empty block of size 0.
 */
#include <string>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

using BaggageTest = EngineTest;

TEST_F(BaggageTest, SettingReplacesTheBlockOfThatNameInAnyCase) {
  SEQSETBAGGAGE(song_, "Title", "old", 3);
  SEQSETBAGGAGE(song_, "TITLE", "newer", 5);
  // The dots show how far a copy reaches: asking for 3 of 5 bytes must leave the last three
  // untouched.
  std::string bytes = "......";
  EXPECT_EQ(SEQGETBAGGAGE(song_, "title", bytes.data(), 0), 0);
  EXPECT_EQ(SEQGETBAGGAGE(song_, "title", bytes.data(), 3), 3);
  EXPECT_EQ(bytes, "new...");
  EXPECT_EQ(SEQGETBAGGAGE(song_, "title", bytes.data(), 6), 5);

  // A null pointer deletes the block, whatever size goes with it.
  EXPECT_TRUE(SEQSETBAGGAGE(song_, "Title", nullptr, 9));
  EXPECT_EQ(SEQGETBAGGAGESIZE(song_, "Title"), -1);
  EXPECT_EQ(SEQGETBAGGAGE(song_, "Title", bytes.data(), 6), -1);
  EXPECT_EQ(SEQGETBAGGAGEDATAPTR(song_, "Title"), nullptr);
}

TEST_F(BaggageTest, ALongNameIsCutAndStillMakesOnlyOneBlock) {
  const std::string name(40, 'n');
  const std::string cut(31, 'n');
  SEQSETBAGGAGE(song_, name.c_str(), "a", 1);
  SEQSETBAGGAGE(song_, name.c_str(), "bc", 2);
  // Names are cut to 31 characters when set but not when looked up, so the 40 character name finds
  // nothing while its first 31 do.
  EXPECT_EQ(SEQGETBAGGAGESIZE(song_, name.c_str()), -1);
  EXPECT_EQ(SEQGETBAGGAGESIZE(song_, cut.c_str()), 2);
  SEQSETBAGGAGE(song_, cut.c_str(), nullptr, 0);
  EXPECT_EQ(SEQGETBAGGAGESIZE(song_, cut.c_str()), -1);
}

TEST_F(BaggageTest, ThePointerOutlastsOtherBlocksAndCanFeedItsOwn) {
  SEQSETBAGGAGESTRING(song_, "Text", "abcdef");
  const auto* data = static_cast<const char*>(SEQGETBAGGAGEDATAPTR(song_, "Text"));
  SEQSETBAGGAGE(song_, "Empty", "", 0);
  EXPECT_NE(SEQGETBAGGAGEDATAPTR(song_, "Empty"), nullptr);

  // The new text lies inside the block it replaces, so it has to be copied before the old bytes
  // are released.
  SEQSETBAGGAGESTRING(song_, "Text", data + 3);
  EXPECT_STREQ(static_cast<const char*>(SEQGETBAGGAGEDATAPTR(song_, "Text")), "def");
}

TEST_F(BaggageTest, StringsAreCutToFitOrFallBack) {
  SEQSETBAGGAGESTRING(song_, "Text", "abcde");
  SEQSETBAGGAGE(song_, "Empty", "", 0);
  const struct {
    const char* name;
    uint32_t size;
    const char* text;
    uint32_t result;
  } kCases[] = {
      {"Text", 7, "abcde", 6}, {"Text", 6, "abcd", 5}, {"Text", 1, "", 0},
      {"None", 7, "none", 4},  {"Empty", 3, "no", 2},  {"Text", 0, "?", 0},
  };
  for (const auto& [name, size, text, result] : kCases) {
    char buffer[8] = "?";
    EXPECT_EQ(SEQGETBAGGAGESTRING(song_, name, "none", buffer, size), result);
    EXPECT_STREQ(buffer, text);
  }
}

TEST_F(BaggageTest, RefusesMissingPointersAndBadHandles) {
  SEQSETBAGGAGESTRING(song_, "Text", "abc");
  EXPECT_FALSE(SEQSETBAGGAGE(song_, nullptr, "a", 1));
  EXPECT_FALSE(SEQSETBAGGAGESTRING(song_, "Text", nullptr));
  EXPECT_FALSE(SEQSETBAGGAGE(song_ + 1, "Text", "a", 1));
  EXPECT_EQ(SEQGETBAGGAGESIZE(song_, nullptr), -1);
  EXPECT_EQ(SEQGETBAGGAGE(song_, "Text", nullptr, 4), -1);
  // Still "abc" with its terminator, so the refused calls changed nothing.
  EXPECT_EQ(SEQGETBAGGAGESIZE(song_, "Text"), 4);
}

}  // namespace
}  // namespace test
