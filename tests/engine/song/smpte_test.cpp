/*
 * Checks the conversions between ticks, SMPTE frame numbers, hour-minute-second-frame labels and
 * their text. The expected values are worked out by hand from the song's tempo, resolution, frame
 * rate and frame offset. Where a test leaves these alone, the song has 100 beats a minute and 120
 * ticks a beat, so 200 ticks a second, at 30 frames a second. LabelOf and FrameOf wrap the two
 * label conversions so that a label can be compared as one value.
 */
#include <array>
#include <string>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

using Label = std::array<uint16_t, 4>;

class SmpteTest : public EngineTest {
 protected:
  Label LabelOf(uint32_t frame) const {
    Label label = {};
    SEQFRAME2HMSF(song_, frame, &label[0], &label[1], &label[2], &label[3]);
    return label;
  }
  uint32_t FrameOf(Label label, bool clamp = false) const {
    return SEQHMSF2FRAME(song_, label[0], label[1], label[2], label[3], clamp);
  }
};

TEST_F(SmpteTest, ConvertsAcrossTempoChangesAtEachRate) {
  SEQINSTEMPO(song_, 7200, 12000);  // After 36 seconds; tick 22560 is 64 seconds later.
  // Tick 22560 lies 36 + 64 = 100 seconds in, so the frame is 100 times the true rate. The rate
  // called 29 runs at 29.97, hence 2997.
  const std::pair<uint16_t, uint32_t> kCases[] = {{24, 2400}, {25, 2500}, {29, 2997}, {30, 3000}};
  for (const auto& [fps, frame] : kCases) {
    EXPECT_TRUE(SEQSETFPS(song_, fps));
    // A refused rate must leave the one just set in force.
    EXPECT_FALSE(SEQSETFPS(song_, 27));
    EXPECT_EQ(SEQGETFPS(song_), fps);
    EXPECT_EQ(SEQTICK2FRAME(song_, 22560), frame);
    EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, frame, Rounding::Up), 22560);
  }
}

TEST_F(SmpteTest, UsesTheResolutionOfTheSongItself) {
  SEQSETPPQ(song_, 480);
  // 1920 ticks at 480 a beat are 4 beats, or 2.4 seconds. At 120 a beat they would give 288
  // frames.
  EXPECT_EQ(SEQTICK2FRAME(song_, 1920), 72);
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 72, Rounding::Nearest), 1920);
}

TEST_F(SmpteTest, RoundsAsAsked) {
  // A frame is 6 2/3 ticks.
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 1, Rounding{-5}), 6);
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 1, Rounding::Nearest), 7);
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 2, Rounding::Nearest), 13);
  // Frame 2 is 13 1/3 ticks, so nearest gives 13 while a positive rounding value goes up to 14.
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 2, Rounding{5}), 14);
  EXPECT_EQ(SEQTICK2FRAME(song_, 9), 1);
  EXPECT_EQ(SEQTICK2FRAME(song_, 10), 2);  // Exactly half way.
}

TEST_F(SmpteTest, TheOffsetIsTheFrameOfTickZero) {
  SEQSETFRAMEOFS(song_, 300);
  // 7200 ticks last 36 seconds, or 1080 frames, and the offset adds 300.
  EXPECT_EQ(SEQTICK2FRAME(song_, 7200), 1380);
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 1380, Rounding::Down), 7200);
  // A frame before the offset has no tick of its own and becomes tick 0.
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 299, Rounding::Nearest), 0);
  EXPECT_EQ(FrameOf({0, 0, 1, 0}), 30);
  // With clamp set, a label earlier than the offset is raised to it.
  EXPECT_EQ(FrameOf({0, 0, 1, 0}, true), 300);

  SEQSETFPS(song_, kDropFrameFps);
  SEQSETFRAMEOFS(song_, UINT32_MAX);
  EXPECT_EQ(LabelOf(SEQGETFRAMEOFS(song_)), (Label{23, 59, 59, 29}));
}

TEST_F(SmpteTest, ExtremeTimesAreExactOrSaturate) {
  SEQSETPPQ(song_, 480);
  SEQSETTEMPO(song_, 0, kMinTempo);  // A tick is 3/8 of a frame.
  EXPECT_EQ(SEQTICK2FRAME(song_, 4'000'000'000), 1'500'000'000);
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 1'500'000'000, Rounding::Nearest), 4'000'000'000);
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, UINT32_MAX, Rounding::Up), UINT32_MAX);
  EXPECT_EQ(FrameOf({UINT16_MAX, 0, 0, 0}), UINT32_MAX);

  char text[12];
  // This is frame 1,500,000,003, or 13888 hours, 53 minutes, 20 seconds and 3 frames. The hours
  // stop at 23; wrapping at 24 would show 16.
  EXPECT_STREQ(SEQTICK2HMSFSTR(song_, 4'000'000'008, text), "23:53:20:03");
}

TEST_F(SmpteTest, DropFrameLeavesOutTwoLabelsInNineMinutesOfTen) {
  SEQSETFPS(song_, kDropFrameFps);
  uint32_t frame = 0;
  for (uint16_t second = 0; second < 21 * 60; ++second) {
    const uint16_t minute = second / 60;
    for (uint16_t number = 0; number < 30; ++number) {
      const Label label = {0, minute, static_cast<uint16_t>(second % 60), number};
      // A left-out label converts to the frame of the next label that exists: 0:01:00:00,
      // 0:01:00:01 and 0:01:00:02 all give 1800. So frame advances only past labels that are kept.
      ASSERT_EQ(FrameOf(label), frame);
      const bool left_out = second % 60 == 0 && number < 2 && minute % 10 != 0;
      if (left_out) continue;
      ASSERT_EQ(LabelOf(frame), label);
      ++frame;
    }
  }
}

TEST_F(SmpteTest, ParsesText) {
  // At most five digits of a field count, so 000002 reads as 0. Larger values stop at 65535, hours
  // at 23, and a fifth field is ignored.
  const std::pair<std::string, Label> kCases[] = {
      {"", {0, 0, 0, 0}},
      {"1:2", {1, 2, 0, 0}},
      {"25:00:00:00", {23, 0, 0, 0}},
      {" 1 | 2.3:4:5", {1, 2, 3, 4}},
      {"1:000002:3x:y", {1, 0, 3, 0}},
      {"-1:99999", {0, UINT16_MAX, 0, 0}},
  };
  for (auto [text, expected] : kCases) {
    Label label = {9, 9, 9, 9};
    EXPECT_TRUE(SEQHMSFSTR2HMSF(text.data(), &label[0], &label[1], &label[2], &label[3]));
    EXPECT_EQ(label, expected) << text;
  }
  EXPECT_FALSE(SEQHMSFSTR2HMSF(nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(SmpteTest, TextBecomesAPositionNoEarlierThanTheStart) {
  using Position = std::array<uint16_t, 3>;
  const auto position_of = [&](std::string text) {
    Position position = {};
    EXPECT_TRUE(SEQHMSFSTR2MBT(song_, text.data(), &position[0], &position[1], &position[2]));
    return position;
  };
  SEQSETFRAMEOFS(song_, 30);
  // This is frame 121, 91 past the offset, or 606 2/3 ticks. Tick 607 is one measure of 480, one
  // beat of 120, and 7.
  EXPECT_EQ(position_of("0:0:4:1"), (Position{2, 2, 7}));
  EXPECT_EQ(position_of("0:0:0:5"), (Position{1, 1, 0}));
}

}  // namespace
}  // namespace test
