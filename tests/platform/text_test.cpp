/*
 * Checks caseless comparison and the conversions between the ANSI and OEM code pages and UTF-8.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Text, OnlyTheLettersAToZMatchInAnyCase) {
  EXPECT_TRUE(EqualsIgnoringCase("Song.WRK", "sONG.wrk"));
  EXPECT_FALSE(EqualsIgnoringCase("song", "songs"));
  // These pairs differ by 0x20, just as upper and lower case letters do, but are not letters from
  // A to Z.
  EXPECT_FALSE(EqualsIgnoringCase("[", "{"));
  EXPECT_FALSE(EqualsIgnoringCase("\xC4", "\xE4"));
}

TEST(Text, CodePagesShareTheirAccentsAndApproximateTheRest) {
  EXPECT_EQ(AnsiToOem("Gr\xFC\xDF \xC9t\xE9 \xBD"), "Gr\x81\xE1 \x90t\x82 \xAB");
  EXPECT_EQ(OemToAnsi("Gr\x81\xE1 \x90t\x82 \xAB"), "Gr\xFC\xDF \xC9t\xE9 \xBD");
  EXPECT_EQ(AnsiToOem("\xC0 \xA9 \x93x\x94 \x95"), "A c \"x\" \xFA");
  EXPECT_EQ(OemToAnsi("\xDA\xC4\xB3"), "+-|");
}

TEST(Text, EveryAnsiByteSurvivesUtf8) {
  std::string all;
  // This includes the bytes to which the code page assigns no character.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUtf8("a\xE9\x80\x9F"), "aé€Ÿ");
}

TEST(Text, ForeignOrBrokenUtf8BecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("a♯b🎹c"), "a?b?c");
  // A lead byte without its continuation costs only itself, so the x after it survives.
  EXPECT_EQ(Utf8ToAnsi("\xC3x\xA9\xC0\xAF\xE2\x82"), "?x???");
}

}  // namespace
}  // namespace platform
