/*
 * Checks the defaults of the 48 fader strips and how they are packed into a block of bytes and
 * read back within bounds.
 */
#include "app/views/faders/fader_control.h"

#include <gtest/gtest.h>

namespace lumarok {
namespace {

using namespace std::string_literals;

TEST(FaderControlTest, WithoutABlockEachColumnHasTheVolumeAndPanOfATrack) {
  const FaderControls controls = DecodeFaders("");
  EXPECT_EQ(controls[3], (FaderControl{3, 7, 127}));
  EXPECT_EQ(controls[19], (FaderControl{3, -1, 64}));
  EXPECT_EQ(controls[47], (FaderControl{15, 10, 64}));
}

TEST(FaderControlTest, TheBlockHoldsEveryStrip) {
  FaderControls controls = DecodeFaders("");
  controls[0] = {255, -1, 5};
  const std::string block = EncodeFaders(controls);
  // A count of two bytes, 0x30 = 48, is followed by four bytes a strip: the track with its low
  // byte first, the controller with FF for -1, and the value. That makes 2 + 48 * 4 = 194.
  EXPECT_EQ(block.size(), 194u);
  EXPECT_EQ(block.substr(0, 10), "\x30\0\xFF\0\xFF\x05\x01\0\x07\x7F"s);
  EXPECT_EQ(DecodeFaders(block), controls);
}

TEST(FaderControlTest, WildValuesAreBoundedAndWhatIsMissingHasTheDefaults) {
  FaderControls expected = DecodeFaders("");
  expected[0] = {255, 120, 127};
  expected[1] = {0, -1, 0};
  // Track 0x7F00 is held to 255, controller 0x7D = 125 to 120 and value 0xC8 = 200 to 127. In the
  // second strip, track 0xFFFF becomes 0 and controller 0x80 becomes -1.
  const std::string strips = "\0\x7F\x7D\xC8\xFF\xFF\x80\0"s;
  // One block promises 48 strips but breaks off within the third; the other holds four but
  // promises two.
  EXPECT_EQ(DecodeFaders("\x30\0"s + strips + "\x09\0\x01"s), expected);
  EXPECT_EQ(DecodeFaders("\x02\0"s + strips + strips), expected);
}

}  // namespace
}  // namespace lumarok
