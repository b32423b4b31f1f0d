/*
 * Checks how news of a change travels from the broadcaster to the open views. The active view
 * hears it at once, while the others normally get it later from a queue that drops repeats,
 * follows moved tracks and is cleared of old news when the song changes. The tests send changes,
 * compare what the probe views heard before and after the queue is emptied, and look at the song's
 * change counter.
 */
#include <numeric>

#include "app/shell/settings/settings.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using lumarok::ChangeCode;
using lumarok::ViewNotify;
using testing::ElementsAre;
using testing::IsEmpty;

class ChangeBroadcastTest : public ProbeViewTest {
 protected:
  void SetUp() override {
    ProbeViewTest::SetUp();
    // The view opened last is the active one, so the order of these two lines decides their roles.
    behind_ = &Open(kList);
    active_ = &Open(kList);
  }

  void Broadcast(const ViewNotify& change) { Views().BroadcastViewNotify(change); }

  ProbeView* behind_;
  ProbeView* active_;
};

TEST_F(ChangeBroadcastTest, TheActiveViewHearsAtOnceAndTheOthersLaterAndOnlyOnce) {
  const ViewNotify events{ChangeCode::Events, 3};
  const ViewNotify name{ChangeCode::TrackName, 3};
  for (const ViewNotify& change : {events, events, name}) Broadcast(change);
  // Repeats are dropped only in the queue; what is delivered at once arrives as often as it is
  // sent.
  EXPECT_THAT(active_->heard, ElementsAre(events, events, name));
  EXPECT_THAT(behind_->heard, IsEmpty());
  Settle();
  EXPECT_THAT(behind_->heard, ElementsAre(events, name));
}

TEST_F(ChangeBroadcastTest, WithoutPostRedrawsAllButTheSenderHearAtOnce) {
  Shell().settings.post_redraws = false;
  Views().BroadcastViewNotify({ChangeCode::Tempos}, active_);
  EXPECT_THAT(behind_->heard, ElementsAre(ViewNotify{ChangeCode::Tempos}));
  EXPECT_THAT(active_->heard, IsEmpty());
}

TEST_F(ChangeBroadcastTest, WaitingNewsFollowsItsTrackWhenTracksMove) {
  std::array<uint16_t, lumarok::kTrackCount> reversed;
  // Filling from the back makes entry i equal to 255 - i.
  std::iota(reversed.rbegin(), reversed.rend(), 0);
  const ViewNotify inserted{.code = ChangeCode::TracksShifted, .track = 2, .shift = 1};
  const ViewNotify sorted{.code = ChangeCode::TracksRenumbered, .new_numbers = &reversed};

  Broadcast({ChangeCode::Events, 1});
  Broadcast({ChangeCode::Events, 2});
  Broadcast(inserted);
  Broadcast(sorted);
  // Moves of tracks are delivered at once, while waiting news is renumbered in place. Track 1
  // stays 1 after the insertion and becomes 254; track 2 shifts to 3 and becomes 252.
  EXPECT_THAT(std::exchange(behind_->heard, {}), ElementsAre(inserted, sorted));
  Settle();
  EXPECT_THAT(behind_->heard, ElementsAre(ViewNotify{ChangeCode::Events, 254},
                                          ViewNotify{ChangeCode::Events, 252}));
}

TEST_F(ChangeBroadcastTest, NewsOfTheOldSongNeverReachesAViewOfTheNewOne) {
  Broadcast({ChangeCode::Events, 1});
  Broadcast({ChangeCode::Colors});
  Broadcast({ChangeCode::DocumentClosing});
  Broadcast({ChangeCode::NewDocument});
  Settle();
  // The news about track 1 is dropped with its song, but the colors do not depend on a song and
  // are still announced.
  EXPECT_THAT(behind_->heard,
              ElementsAre(ViewNotify{ChangeCode::DocumentClosing},
                          ViewNotify{ChangeCode::NewDocument}, ViewNotify{ChangeCode::Colors}));
}

TEST_F(ChangeBroadcastTest, OnlyThePollAnnouncesNowAndOnlyWhenItHasMoved) {
  // A position sent by hand is ignored, and the first poll finds nothing moved.
  Broadcast({.code = ChangeCode::NowMoved, .tick = 7});
  Views().PollNow();
  SEQSETNOW(Sequence(), 480);
  Views().PollNow();
  Views().PollNow();
  const ViewNotify moved{.code = ChangeCode::NowMoved, .tick = 480};
  EXPECT_THAT(active_->heard, ElementsAre(moved));

  // What waited must not come after what is newer.
  Views().Activate(*behind_);
  SEQSETNOW(Sequence(), 600);
  Views().PollNow();
  Settle();
  EXPECT_THAT(behind_->heard,
              ElementsAre(moved, ViewNotify{.code = ChangeCode::NowMoved, .tick = 600}));
}

TEST_F(ChangeBroadcastTest, OnlyChangesOfTheSongAreCounted) {
  using enum ChangeCode;
  for (const ChangeCode code : {Selection, Colors, NewDocument, CurrentTrack, TransportState}) {
    Broadcast({code});
  }
  EXPECT_EQ(Song().ChangeCount(), 0u);

  Song().SetParam(SequenceParam::ChasePending, 0);
  Broadcast({ChangeCode::Events, 0});
  EXPECT_TRUE(Caption().endsWith('*'));
  // A change to the events also asks for a new chase, which was cleared just above.
  EXPECT_EQ(Song().Param(SequenceParam::ChasePending), 1);

  Broadcast({Timebase});
  EXPECT_EQ(Song().ChangeCount(), 2u);
  // The sender gave only the code; the old and new resolution are filled in before the views hear
  // of it.
  EXPECT_EQ(active_->heard.back(), (ViewNotify{.code = Timebase, .old_ppq = 120, .new_ppq = 120}));
}

TEST_F(ChangeBroadcastTest, ALongRunOfChangesNeverLooksLikeNone) {
  // This makes 65536 changes, which would bring a plain 16-bit counter back to 0 and make the song
  // look unchanged.
  for (int change = 0; change <= UINT16_MAX; ++change) Song().CountChange();
  EXPECT_NE(Song().ChangeCount(), 0u);
  EXPECT_TRUE(Caption().endsWith('*'));
}

TEST_F(ChangeBroadcastTest, AViewThatIsClosedMeanwhileHearsNoMore) {
  Broadcast({ChangeCode::Markers});
  // Closes both views in the middle of a broadcast, while one of them still has news waiting.
  active_->on_change = [this](const ViewNotify&) { behind_->CloseView(), active_->CloseView(); };
  Broadcast({ChangeCode::StreamDestroyed, 0});
  Broadcast({ChangeCode::Tempos});
  Settle();
  EXPECT_THAT(behind_->heard, IsEmpty());
  EXPECT_EQ(active_->heard.size(), 2u);
  EXPECT_EQ(Views().ActiveView(), nullptr);
}

}  // namespace
}  // namespace test
