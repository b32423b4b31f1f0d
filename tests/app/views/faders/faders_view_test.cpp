/*
 * Drives the faders view by mouse, commands and playback, and checks what is sent as MIDI, what
 * lands in track 0 and what is saved with the song. OpenWith comes first in a test, since it fills
 * track 0 and opens the view that Strip and Handle look up. PullTo leaves the mouse button down
 * and its place in held_at_, so that PushUp can go on from there until LetGo or a cancelled drag
 * ends it.
 */
#include "app/views/faders/faders_view.h"

#include "app/shell/controls/semi_static.h"
#include "app/shell/controls/value_control.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/document/song_files.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_window.h"
#include "tests/support/playback_fixture.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using testing::ElementsAre;

// The first strip of the third sixteen, which by default has the pan of track 0.
constexpr int kPanKnob = 32;
// Counted from 0, so controllers sent on it have the status byte B1.
constexpr uint8_t kChannel = 1;

class FadersViewTest : public ProgramTest {
 protected:
  void OpenWith(const Events& events) {
    SEQSETSTREAMPARAM(AddTrack(0, events), StreamChannel, kChannel);
    RunCommand(CommandId::ViewFaders);
  }

  Dialog Panel() { return Dialog(FindView<FadersView>()); }
  FaderStrip& Strip(int number) { return FindView<FadersView>()->Strip(number); }
  ValueControl& Handle(int number) {
    return Dialog(&Strip(number)).Control<ValueControl>(FaderStrip::kValueControl);
  }
  QString ValueText(int number) {
    return Dialog(&Strip(number)).Control<SemiStatic>(FaderStrip::kValueText).Text();
  }
  void Snapshot() { Panel().Click(FadersView::kSnapshotButton), Settle(); }

  // Takes the first fader at its top and pulls it down to `value`, without letting go.
  void PullTo(int value) {
    ValueControl& fader = Handle(0);
    held_at_ = {0, 0};
    MousePress(&fader, held_at_);
    // Going down pixel by pixel needs no knowledge of the fader's scale. The limit on y ends the
    // loop when the value is never met, and the assertion below then fails.
    while (fader.Value() > value && held_at_.y() < fader.height() + kMaxDataByte) {
      MouseMove(&fader, held_at_ += {0, 1});
    }
    ASSERT_EQ(fader.Value(), value);
  }
  void PushUp(int pixels) { MouseMove(&Handle(0), held_at_ -= {0, pixels}); }
  void LetGo() { MouseRelease(&Handle(0), {}); }

  QPoint held_at_;
};

TEST_F(FadersViewTest, SendsAndTakesSnapshots) {
  OpenWith({Controller(0, 7, 1), Note(480, 60)});
  // Strip 1 stands for a track that was not added, and strip 16 has no controller by default.
  EXPECT_FALSE(Handle(1).isEnabled());
  EXPECT_FALSE(Handle(16).isEnabled());
  PullTo(100), LetGo();
  EXPECT_EQ(Sent().back(), "B1 07 64");
  EXPECT_EQ(Song().ChangeCount(), 0u);

  // At the start of the song a snapshot goes into the volume and pan of the track itself, and the
  // controller 7 event at tick 0 gives way to it.
  Snapshot();
  EXPECT_EQ(SEQGETSTREAMPARAM(Song().StreamOf(0), StreamVolume), 100);
  EXPECT_EQ(SEQGETSTREAMPARAM(Song().StreamOf(0), StreamPan), 64);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(480, 60)));

  SetNow(480);
  PullTo(90), LetGo();
  // The second snapshot must replace the first and not add to it. Both controllers come before the
  // note at the same tick.
  Snapshot(), Snapshot();
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Controller(480, 7, 90, kChannel),
                                            Controller(480, 10, 64, kChannel), Note(480, 60)));
  EXPECT_TRUE(IsEnabled(CommandId::EditUndo));
  RunCommand(CommandId::Rewind);
  Advance(10ms);
  // The 90 counts from tick 480 on, so back at the start the fader shows the track's own 100.
  EXPECT_EQ(ValueText(0), "100");
  EXPECT_EQ(Handle(0).Value(), 100);

  const uint32_t changes = Song().ChangeCount();
  RunCommand(CommandId::Play);
  // While the song plays, a snapshot must leave it unchanged.
  Snapshot();
  EXPECT_EQ(Song().ChangeCount(), changes);
}

TEST_F(FadersViewTest, EachPixelThatAFaderIsPushedSendsTheNextValue) {
  OpenWith({});
  // Taller than the values are many.
  FindView<FadersView>()->parentWidget()->resize(900, 700);
  Settle();
  ASSERT_GT(Handle(0).height(), 2 * kMaxDataByte);
  PullTo(50);
  // Takes away what the pull has sent, so that just the five pushes are compared.
  Sent();
  for (int step = 0; step < 5; ++step) PushUp(1);
  // With more than two pixels to a value, a plain scaling would repeat values from one pixel to
  // the next. From 50, five pixels must give 51 to 55, which is 0x33 to 0x37.
  EXPECT_THAT(Sent(), ElementsAre("B1 07 33", "B1 07 34", "B1 07 35", "B1 07 36", "B1 07 37"));
  EXPECT_EQ(ValueText(0), "55");
  LetGo();
}

TEST_F(FadersViewTest, FollowsTheSongUnlessItIsHeldOrMinimised) {
  OpenWith({Controller(10, 7, 11), Controller(20, 10, 22), Controller(30, 7, 33),
            Controller(50, 7, 55), Note(1000, 60)});
  RunCommand(CommandId::Play);
  Advance(40 * kTick);
  EXPECT_EQ(Handle(0).Value(), 33);
  EXPECT_EQ(Handle(kPanKnob).Value(), 22);
  // The fader is held while the song passes the 55 at tick 50, which it must ignore. No volume
  // event comes after that, so 120 also stays once it is let go.
  PullTo(120);
  Advance(20 * kTick);
  LetGo();
  Advance(20 * kTick);
  EXPECT_EQ(ValueText(0), "120");
  RunCommand(CommandId::Play);

  SetNow(15);
  EXPECT_EQ(Handle(0).Value(), 11);
  QWidget& window = *FindView<FadersView>()->parentWidget();
  window.showMinimized();
  // Minimised, the view keeps the 11 of tick 10; it catches up with the 55 as soon as it is shown
  // again.
  SetNow(50);
  EXPECT_EQ(Handle(0).Value(), 11);
  window.showNormal();
  EXPECT_EQ(Handle(0).Value(), 55);
}

TEST_F(FadersViewTest, HoldingAFaderRecordsOnlyItsController) {
  OpenWith({Controller(10, 7, 1), Controller(10, 10, 2), Controller(500, 7, 3)});
  Panel().Click(FadersView::kRecordCheck);
  Song().SetParam(SequenceParam::MetroCountIn, 1);
  // A press at the top already gives 127, so no move follows, and holding the fader is enough to
  // start the recording.
  PullTo(127);
  ASSERT_TRUE(Song().recording);
  Advance(22 * kTick);
  MouseMove(&Handle(0), {0, Handle(0).height()});
  Advance(2 * kTick);
  LetGo();
  EXPECT_FALSE(Song().recording);
  EXPECT_TRUE(Shell().settings.sound_on_sound);
  RunCommand(CommandId::Play);
  // The old volume at tick 10 is replaced while the pan at the same tick stays. Tick 500 lies
  // after the end of the recording and keeps its volume too.
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Controller(10, 10, 2), Controller(20, 7, 0, kChannel),
                                            Controller(500, 7, 3)));
}

TEST_F(FadersViewTest, ARecordingGoesOnAfterTheFaderIsLetGoOrItsDragCancelled) {
  OpenWith({Note(1000, 60)});
  Panel().Click(FadersView::kRecordCheck);
  RunCommand(CommandId::Record);
  const std::function<void()> endings[] = {[&] { LetGo(); }, [&] { Shell().views.CancelModes(); }};
  for (const auto& end_drag : endings) {
    PullTo(127);
    // While the fader is held, the record buffer is bound to its controller, 7. Either ending must
    // set that back to -1 without stopping the recording.
    EXPECT_EQ(SEQGETSTREAMPARAM(SEQGETRECORDBUFFER(), StreamRecController), 7);
    end_drag();
    EXPECT_TRUE(Song().recording);
    EXPECT_EQ(SEQGETSTREAMPARAM(SEQGETRECORDBUFFER(), StreamRecController), -1);
  }
}

TEST_F(FadersViewTest, AssignmentsMoveWithTheirTracksAndAreSavedWithTheSong) {
  OpenWith({});
  SEQSETSTREAMNAME(Song().StreamOf(0), "Bass");
  EXPECT_EQ(Strip(17).Caption(), "<none>\nTrack 2");
  ExpectDialog("Fader", [](Dialog& dialog) {
    // The entry for none and the controllers 0 to 120 make 122 rows, so row 8 is controller 7. The
    // track field counts from 1, so "1" means track 0.
    EXPECT_EQ(dialog.Items(FaderStrip::kControllerCombo).size(), 122);
    dialog.SetField(FaderStrip::kTrackField, "1");
    dialog.SelectRow(FaderStrip::kControllerCombo, 8);
    dialog.Ok();
  });
  MouseClick(&Strip(17), Strip(17).rect().bottomLeft());
  EXPECT_EQ(Strip(17).Caption(), "7/Volume\n1:Bass");
  EXPECT_TRUE(Handle(17).isEnabled());
  EXPECT_EQ(Song().ChangeCount(), 1u);

  Shell().views.Activate(*Shell().views.Views(CommandId::ViewTracks).at(0));
  // A track inserted at the top moves Bass from track 0 to 1, and the strip has to follow it
  // there.
  PressKey(Qt::Key_Insert);
  const FaderControl moved = {1, 7, 64};
  EXPECT_EQ(Strip(17).Assignment(), moved);
  ASSERT_TRUE(Shell().files.SaveAs(home_ / "mix.wrk"));
  // The new song puts the strip back to its default, so the assignment found after reopening can
  // come from nowhere but the file.
  Shell().files.NewFromTemplate(kNormalTemplate);
  EXPECT_EQ(Strip(17).Assignment(), DefaultFaderControl(17));
  Shell().files.OpenDocumentFile("mix");
  EXPECT_EQ(ReadBaggage(Sequence(), kFadersBlock).value_or("").size(), 194u);
  EXPECT_EQ(Strip(17).Assignment(), moved);
  EXPECT_TRUE(Handle(17).isEnabled());
}

// As on a screen at 200 %, where the view opens too narrow for the captions of its strips.
TEST_F(FadersViewTest, NarrowStripsKeepTheirCaptionsApart) {
  OpenWith({});
  SEQSETSTREAMNAME(Song().StreamOf(0), "Bass");
  QWidget& view = *FindView<FadersView>();
  QWidget& window = *ViewWindow::Of(&view);
  // The view itself is to get 28 pixels a strip, so what the window adds around it is put on top.
  window.resize(kStripsPerRow * 28 + window.width() - view.width(), window.height());
  Settle();
  // QRect's bottom() is the last row inside the handle, hence the 1: in a strip 100 high with a
  // bottom of 79, the caption has rows 80 to 99, which is 20.
  const int caption_height = Strip(0).height() - Handle(0).geometry().bottom() - 1;
  for (const int number : {0, 16, 17, kPanKnob}) {
    FaderStrip& strip = Strip(number);
    const QImage image = strip.grab().toImage();
    const QRgb face = strip.palette().color(QPalette::Button).rgb();
    const int frame = strip.frameWidth();
    const auto clear = [&](int x) {
      for (int y = strip.height() - caption_height; y < strip.height() - frame; ++y) {
        if (image.pixel(x, y) != face) return false;
      }
      return true;
    };
    // Text in the column next to the frame would run into the caption of the neighbour. The middle
    // column must have some, or an empty caption would pass as well.
    EXPECT_TRUE(clear(frame) && clear(strip.width() - frame - 1)) << strip.Caption().toStdString();
    EXPECT_FALSE(clear(strip.width() / 2)) << "something of it shows";
  }
}

}  // namespace
}  // namespace lumarok
