/*
 * Drives the markers view by keys, mouse and playback, and compares its rows with the markers
 * stored in the song. Add queues the answer to the marker dialog before it presses Insert, because
 * the key opens the dialog. At the default tempo a measure of 480 ticks takes 2.4 seconds, so at
 * 30 frames a second 2:1:0 is shown as 00:00:02:12. A locked marker keeps its time when the tempo
 * changes, an unlocked one its measure.
 */
#include "app/views/markers/markers_view.h"

#include <gmock/gmock.h>

#include "app/views/markers/marker_dialog.h"
#include "tests/support/button_list_fixture.h"
#include "tests/support/pixels.h"
#include "tests/support/song_markers.h"

namespace test {
namespace {

using namespace lumarok;
using testing::ElementsAre;
using testing::Key;

class MarkersViewTest : public ButtonListTest<MarkersView> {
 protected:
  void Add(const QString& name, const QString& time, bool locked = false) {
    ExpectDialog("Marker", [=](Dialog& dialog) {
      dialog.SetField(kMarkerNameField, name);
      dialog.SetField(kMarkerTimeField, time);
      dialog.SetChecked(kMarkerLockCheck, locked);
      dialog.Ok();
    });
    PressKey(Qt::Key_Insert);
  }
};

TEST_F(MarkersViewTest, AddsChangesAndDeletesByKeysAndKeepsTheOrder) {
  EXPECT_FALSE(View().IsEnabled(MarkersView::kChangeButton));
  PressKey(Qt::Key_Delete);
  Type("c");
  // With no marker to work on, Delete and c beep once each and open no dialog.
  EXPECT_EQ(TakeBeeps(), 2);

  Add("Chorus", "3:1:0");
  Add("Verse", "2:1:0");
  EXPECT_THAT(Rows(), ElementsAre("00:00:02:12||2:01:000|Verse", "00:00:04:24||3:01:000|Chorus"));
  EXPECT_TRUE(Caption().endsWith('*'));

  ExpectDialog("Marker", [](Dialog& dialog) {
    dialog.SetField(kMarkerTimeField, "6:1:0");
    dialog.SetChecked(kMarkerLockCheck);
    // Measure 6 starts after five measures of 2.4 seconds, which is 12 seconds.
    EXPECT_EQ(dialog.Field(kMarkerTimeField), "00:00:12:00");
    dialog.SetField(kMarkerNameField, "locked");
    dialog.Ok();
  });
  MouseDoubleClick(List().viewport(), Row(0));
  // The former Verse now lies behind Chorus, so the two change places, and the D below deletes
  // Chorus.
  EXPECT_THAT(MarkersOf(Sequence()), ElementsAre(Key("Chorus"), Key("locked")));
  Type("D");
  EXPECT_THAT(Rows(), ElementsAre("00:00:12:00||6:01:000|locked"));
}

TEST_F(MarkersViewTest, TheSelectionAndNowFollowEachOtherButPlaybackIsNotDisturbed) {
  AddTrack(0, {Note(9000, 60)});
  for (const char* time : {"2:1:0", "3:1:0", "3:1:0", "4:1:0"}) Add("Cue", time);
  ClickRow(0);
  EXPECT_EQ(Song().Now(), 480u);
  PressKey(Qt::Key_Down);
  Advance(10ms);
  EXPECT_EQ(Song().Now(), 960u);
  // Two cues share tick 960. The selection must stay on the one that Down chose and not jump to
  // the other when it follows Now.
  EXPECT_EQ(List().currentIndex().row(), 1);
  SetNow(2000);
  // Row 3, at 1440, is the last marker before 2000. Selecting it must not pull Now back to its
  // time.
  EXPECT_EQ(List().currentIndex().row(), 3);
  EXPECT_EQ(Song().Now(), 2000u);

  RunCommand(CommandId::Play);
  ClickRow(0);
  PressKey(Qt::Key_Home);
  EXPECT_EQ(TakeBeeps(), 1);
  // Playback began at 2000, so a jump to the marker clicked would have set Now back to 480.
  EXPECT_GT(Song().Now(), 1440u);
}

TEST_F(MarkersViewTest, ALockedMarkerFirstLeavesEveryRowALineHighAndShowsItsLockInside) {
  Add("locked", "2:1:0", true);
  Add("Verse", "3:1:0");
  Add("Chorus", "4:1:0", true);
  SetNow(960);  // Verse is chosen, and so the locks are drawn as they are.
  ASSERT_EQ(List().currentIndex().row(), 1);
  const int line = QFontMetrics(List().font()).height();
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(List().visualItemRect(List().topLevelItem(row)).height(), line) << row;
  }
  const QImage picture = List().viewport()->grab().toImage();
  const auto lock_pixels = [&](int row) {
    const QColor lock_body(0xf7, 0xb8, 0x4b);
    // Counts within column 1 of the row alone, so a lock drawn outside its own cell is missed.
    return CountPixels(picture, List().visualRect(List().model()->index(row, 1)), lock_body);
  };
  EXPECT_GT(lock_pixels(0), 0);
  EXPECT_EQ(lock_pixels(1), 0);
  EXPECT_GT(lock_pixels(2), 0);
}

TEST_F(MarkersViewTest, ATempoChangeSortsLockedMarkersWhetherOrNotTheViewIsOpen) {
  const auto set_tempo = [this](uint16_t tempo) {
    SEQSETTEMPO(Sequence(), 0, tempo);
    Shell().views.BroadcastViewNotify({ChangeCode::Tempos});
    Settle();
  };
  Add("locked", "2:1:0", true);
  Add("Verse", "2:3:0");
  set_tempo(2 * kDefaultTempo);
  // A measure now takes 1.2 seconds. The locked marker stays at 2.4 seconds and so moves to 3:1:0,
  // while Verse at 2:3:0 comes after 1.8 seconds, or 1 second and 24 frames.
  EXPECT_THAT(Rows(), ElementsAre("00:00:01:24||2:03:000|Verse", "00:00:02:12||3:01:000|locked"));

  FindView<MarkersView>()->CloseView();
  // The old tempo puts the locked marker first again, and the song's own list must be sorted
  // without a view to do it.
  set_tempo(kDefaultTempo);
  EXPECT_THAT(MarkersOf(Sequence()), ElementsAre(Key("locked"), Key("Verse")));
}

}  // namespace
}  // namespace test
