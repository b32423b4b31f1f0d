/*
 * Checks how SEQCACHEPATCHES fills the cache of one output from a song's tracks. AddTrack builds
 * streams with a port, channel and patch, and Used reduces the resulting channel masks to small
 * maps that are easy to compare.
 */
#include <map>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using Masks = std::map<int, int>;

Masks Used(const platform::PatchCache::ChannelMasks& masks) {
  Masks used;
  for (size_t number = 0; number < masks.size(); ++number) {
    if (masks[number]) used[number] = masks[number];
  }
  return used;
}

class PatchCacheTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    Configure("", {platform::kMidiMapperName, "Card"});
  }

  void AddTrack(int port, int channel, int patch, const Events& events) const {
    const HSTREAM track = AddStream(song_, events);
    SEQSETSTREAMPARAM(track, StreamPort, port);
    SEQSETSTREAMPARAM(track, StreamChannel, channel);
    SEQSETSTREAMPARAM(track, StreamPatch, patch);
  }

  // Built with the fixture, ahead of SetUp, so Card already exists when Configure names it.
  SmallPatchCache& card_ = midi_.AddOutput("Card").cache.emplace();
};

TEST_F(PatchCacheTest, LoadsWhatTheSongPlaysOnThatPort) {
  AddTrack(0, 0, 1, {});
  AddTrack(3, 2, 5, {EventRecord::Make(0, 0xC0, 6), Note(0, 30)});
  AddTrack(1, -1, -1, {EventRecord::Make(0, 0xC0, 7)});
  AddTrack(1, 9, 8, {Note(0, 36)});
  Set(SequenceParam::MetroPort, 1);
  card_.patches[5] = card_.patches[100] = 1;

  EXPECT_TRUE(SEQCACHEPATCHES(song_, kAllPorts, true));
  // Bit n stands for channel n. Patch 5 had bit 0 and gains bit 2 from the port 3 track, 1 | 4 =
  // 5; the track without a channel marks all sixteen.
  EXPECT_EQ(Used(card_.patches), (Masks{{5, 5}, {6, 4}, {7, 0xFFFF}, {8, 0x200}, {100, 1}}));
  EXPECT_EQ(Used(card_.drum_keys), (Masks{{36, 0x200}, {42, 0x200}}));
  EXPECT_EQ(card_.bank, 9);

  card_.room = 4;
  EXPECT_FALSE(SEQCACHEPATCHES(song_, 1, true));
  EXPECT_TRUE(SEQCACHEPATCHES(song_, 1, false));
  // The bits set by hand are gone: patch 5 falls to 4 and patch 100 vanishes, leaving four patches
  // for a room of 4.
  EXPECT_EQ(Used(card_.patches), (Masks{{5, 4}, {6, 4}, {7, 0xFFFF}, {8, 0x200}}));
}

TEST_F(PatchCacheTest, NeverCountsTheMapperAsCaching) {
  EXPECT_TRUE(SEQCACHEPATCHES(0, kAllPorts, true));
  midi_.Mapper().cache.emplace();
  Configure("");
  EXPECT_FALSE(SEQCACHEPATCHES(0, kAllPorts, true));
}

}  // namespace
}  // namespace test
