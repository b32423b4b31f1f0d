/*
 * Drives playback and recording through key presses, commands and a simulated MIDI keyboard, then
 * checks the bytes sent, the events stored and the state left behind. Time moves when a test
 * advances it, and at the tempo used here 600 ms make a beat of 120 ticks, so 5 ms are one tick.
 * Expected event times follow from that: a message played 100 ms after the start lands on tick 20.
 * Reading the sent messages also clears them, so each check sees what came since the last one.
 * Starting can open a modal wait box that holds up the key press, so whatever must happen
 * meanwhile is put on a timer first.
 */
#include "app/shell/transport/transport.h"

#include <QAction>
#include <QApplication>

#include "app/shell/controls/semi_static.h"
#include "app/shell/dialogs/progress.h"
#include "app/shell/document/song_files.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/frame/frame.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "app/shell/transport/auto_shuttle.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using enum SequenceParam;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr EventRecord Control(uint32_t time, uint8_t number, uint8_t value, uint8_t channel = 0) {
  return EventRecord::Make(time, StatusByte(EventKind::Controller, channel), number, value);
}

class TransportTest : public ProgramTest {
 protected:
  Transport& Deck() { return Shell().transport; }

  // The wait comes after the messages, so they land on the current tick and the next call starts
  // from the later one.
  void Perform(std::string_view messages, std::chrono::milliseconds then_wait) {
    midi_.Keyboard().Play(messages);
    Advance(then_wait);
  }
  // Without a count-in there is no wait box to sit through, and recording runs as soon as the key
  // press returns.
  void RecordAtOnce() {
    Song().SetParam(MetroCountIn, 0);
    PressKey(Qt::Key_R);
  }
  void StopAt(uint32_t tick) {
    Song().SetParam(StopAtEnabled, true);
    Song().SetParam(StopAtTime, tick);
  }
  // The stop time is the end of the loop and the rewind time its start; the restart flag joins the
  // two.
  void Loop(uint32_t from, uint32_t to) {
    StopAt(to);
    Song().SetParam(RewindToEnabled, true);
    Song().SetParam(RewindToTime, from);
    Song().SetParam(AutoRestart, true);
  }
  bool IsMuted(int track) { return SEQGETSTREAMPARAM(Song().StreamOf(track), StreamMute); }

  // Notes "caption: text" of the wait box that is up after that time, and may cancel it.
  void LookAtWaitBox(std::chrono::milliseconds delay, bool cancel = false) {
    // The wait box blocks its caller, so it can be looked at only from a timer that fires inside
    // its event loop. If no box is up by then, nothing is noted and the list of captions comes out
    // shorter.
    timer_.After(delay, [this, cancel] {
      if (!QApplication::activeModalWidget()) return;
      Dialog box(QApplication::activeModalWidget());
      seen_.push_back(box.Caption() + ": " + box.Control<SemiStatic>(kOngoingProcessText).Text());
      if (cancel) box.Cancel();
    });
  }

  QStringList seen_;
};

TEST_F(TransportTest, SpacePlaysToTheEndAndStartsOverOnlyFromBeyondIt) {
  AddTrack(0, {Note(0, 60), Note(120, 64)});
  // Tick 121 is past the last event, so playing starts over from 0 and both notes are heard. Tick
  // 120 still has a note to play, and playing begins right there.
  SetNow(121);
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(IsEnabled(CommandId::FileOpen));
  Advance(1s);
  EXPECT_FALSE(Song().playing);
  EXPECT_THAT(Sent(), testing::IsSupersetOf({"90 3C 64", "90 40 64"}));

  SetNow(120);
  PressKey(Qt::Key_Space);
  Advance(50ms);
  EXPECT_THAT(Sent(), testing::AllOf(Contains("90 40 64"), Not(Contains("90 3C 64"))));
  PressKey(Qt::Key_W);
  EXPECT_FALSE(Song().playing);
  EXPECT_EQ(Song().Now(), 0u);
  // Playing and rewinding move the position but do not count as changes to the song.
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(TransportTest, RecordsAfterACountInAndTheTakeSurvivesARestart) {
  // The key press below returns only after the count-in of 4 * 600 = 2400 ms. The number drops on
  // each beat: 300 ms is still in the first, 900 ms in the second.
  for (const auto delay : {1ms, 300ms, 900ms, 1500ms, 2100ms}) LookAtWaitBox(delay);
  // This note comes 400 ms before recording starts and is still held then, so it is stored from
  // tick 0 instead of being lost.
  timer_.After(2000ms, [&] { midi_.Keyboard().Play("90 3C 64"); });
  PressKey(Qt::Key_R);
  EXPECT_THAT(seen_, ElementsAre("Count-in: 4", "Count-in: 4", "Count-in: 3", "Count-in: 2",
                                 "Count-in: 1"));
  std::vector<SentMessage> clicks = midi_.Mapper().TakeMessages();
  // Keeps note-ons of the metronome's channel. A note-on with velocity 0 is a note-off and would
  // spoil the count of beats.
  std::erase_if(clicks, [](auto& sent) { return sent.bytes[0] != 0x99 || sent.bytes[2] == 0; });
  ASSERT_GE(clicks.size(), 4u);
  for (int beat = 0; beat < 4; ++beat) {
    EXPECT_THAT(clicks[beat].bytes, ElementsAre(0x99, 0x2A, beat == 0 ? 0x7F : 0x6E));
    EXPECT_EQ(clicks[beat].due - clicks[0].due, beat * 600ms);
  }

  Advance(305ms);
  Perform("80 3C 00", 100ms);
  PressKey(Qt::Key_Space);
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled)*");
  ExpectFileDialog(home_ / "take.wrk");
  RunCommand(CommandId::FileSave);
  Restart();
  RunCommand(CommandId::RecentFile1);
  EXPECT_EQ(EventsOfTrack(0), Events{Note(0, 60, 60)});
  EXPECT_FALSE(IsMuted(0));
}

TEST_F(TransportTest, PunchesAreMergedIntoTheirTracksAsOneUndoStep) {
  QStringList undo_steps;
  // Stands in for the undo store and notes each name, to show that two punches within one run ask
  // for a single step.
  Shell().hooks.undo.save_all_tracks = [&](const QString& name) {
    undo_steps.append(name);
    return true;
  };
  AddTrack(0, {Note(30, 60), Note(960, 62)});
  PressKey(Qt::Key_Space);
  // Messages one and three come while recording is off and must leave no trace; two and four, at
  // ticks 20 and 60, fall inside a punch.
  Perform("B0 01 01", 100ms);
  PressKey(Qt::Key_R);
  Perform("B0 01 02", 100ms);
  PressKey(Qt::Key_R);
  Perform("B0 01 03", 100ms);
  PressKey(Qt::Key_R);
  Perform("B0 01 04", 100ms);
  // The track changes during the second punch, which then goes to track 3, while the first has
  // already gone to track 0.
  SetCurrentTrack(Shell(), 3);
  PressKey(Qt::Key_Space);

  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Control(20, 1, 2), Note(30, 60), Note(960, 62)));
  EXPECT_THAT(EventsOfTrack(3), ElementsAre(Control(60, 1, 4)));
  EXPECT_THAT(undo_steps, ElementsAre("Record"));
}

TEST_F(TransportTest, OverwriteModeSilencesAndReplacesTheRecordedRange) {
  AddTrack(0, {Note(119, 60), Note(120, 61), Note(220, 62), Note(221, 63)});
  RunCommand(CommandId::OverwriteMode);
  EXPECT_EQ(Setting("Lumarok", "SoundOnSound"), "0");
  SetNow(120);
  RecordAtOnce();
  // Recording covers 500 ms, or ticks 120 to 220. The notes on both of these ticks are replaced,
  // and those at 119 and 221 stay. The message played halfway lands on 120 + 50 = 170.
  Advance(250ms);
  Perform("B0 01 01", 250ms);
  PressKey(Qt::Key_Space);

  // Key 61 is 3D in hex. The track is muted while its old notes are being overwritten, and the
  // mute is gone after the take.
  EXPECT_THAT(Sent(), Not(Contains("90 3D 64")));
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(119, 60), Control(170, 1, 1), Note(221, 63)));
  EXPECT_FALSE(IsMuted(0));
}

TEST_F(TransportTest, OverwriteModeLeavesEveryMuteAsItFoundIt) {
  AddTrack(0, {Note(0, 60)});
  RunCommand(CommandId::OverwriteMode);
  // Cancelling the count-in must undo the mute as well, although no take has begun.
  LookAtWaitBox(100ms, /*cancel=*/true);
  PressKey(Qt::Key_R);
  EXPECT_FALSE(Song().playing || Song().recording || IsMuted(0));
  EXPECT_EQ(Song().ChangeCount(), 0u);

  // This mute belongs to the user, so the end of playback must not lift it.
  SEQSETSTREAMPARAM(Song().StreamOf(0), StreamMute, true);
  PressKey(Qt::Key_Space);
  Advance(1s);
  EXPECT_FALSE(Song().playing);
  EXPECT_TRUE(IsMuted(0));

  AddTrack(1, {Note(0, 60)});
  SetCurrentTrack(Shell(), 1);
  RecordAtOnce();
  EXPECT_TRUE(IsMuted(1));
  // The mute has to come off the track that was recorded, even though another one is current when
  // the take ends.
  SetCurrentTrack(Shell(), 0);
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(IsMuted(1));
}

TEST_F(TransportTest, ATakeOfOneControllerReplacesOnlyThatAndEndsOverwriteMode) {
  AddTrack(0, {Control(0, 7, 1), Control(10, 7, 2), Control(20, 10, 3), Note(30, 7),
               Control(40, 7, 4), Control(100, 7, 5)});
  Song().SetParam(MetroCountIn, 0);
  StopAt(100);
  // Only controller 7 is replaced: controller 10 and the note with key 7 stay and are still heard.
  // The stop time itself is left out of the range, so the event at tick 100 survives. The new
  // value 63 hex, played after 250 ms, becomes 99 at tick 50.
  ASSERT_TRUE(Deck().StartRecording(0, kVolumeController));
  Advance(250ms);
  EXPECT_THAT(Sent(), testing::AllOf(Contains("B0 0A 03"), Not(Contains("B0 07 02"))));
  Perform("B0 07 63", 250ms);

  EXPECT_FALSE(Song().playing);
  EXPECT_TRUE(Shell().settings.sound_on_sound);
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Control(20, 10, 3), Note(30, 7), Control(50, 7, 99), Control(100, 7, 5)));
  // The limit to one controller ends with the take; -1 means that none is set.
  EXPECT_EQ(SEQGETSTREAMPARAM(Song().StreamOf(0), StreamRecController), -1);
}

TEST_F(TransportTest, AControllerRecordedIntoABlankTrackIsHeardAfterwards) {
  Song().SetParam(MetroCountIn, 0);
  Deck().StartRecording(4, kVolumeController);
  Perform("B0 07 63", 50ms);
  PressKey(Qt::Key_W);
  // Drops what was sent during the take, so that the match below can only come from playback.
  Sent();
  PressKey(Qt::Key_Space);
  Advance(50ms);
  EXPECT_THAT(Sent(), Contains("B0 07 63"));
}

TEST_F(TransportTest, TheChannelTableSplitsATake) {
  AddTrack(5, {Note(0, 60), Note(1, 61)});
  // The position in the list is the channel: channel 0 goes to track 5 and channel 2 to track 8.
  // Track 0 gets no stream at all.
  Song().channel_table = {true, {5, 0, 8}};
  RecordAtOnce();
  Perform("B0 01 01 B2 01 02", 50ms);
  PressKey(Qt::Key_Space);
  EXPECT_THAT(EventsOfTrack(5), ElementsAre(Note(0, 60), Control(0, 1, 1), Note(1, 61)));
  EXPECT_THAT(EventsOfTrack(8), ElementsAre(Control(0, 1, 2, 2)));
  EXPECT_FALSE(IsMuted(8));
  EXPECT_EQ(Song().StreamOf(0), 0);
}

TEST_F(TransportTest, TheLastLoopTakeCanBeRejected) {
  Loop(0, 240);
  RecordAtOnce();
  // One pass lasts 240 ticks, or 1200 ms, so both messages land on tick 20, in the first and
  // second pass. The shortcut is pressed in the third, which is still empty, and removes the
  // second take.
  Advance(100ms);
  Perform("B0 01 01", 1200ms);
  Perform("B0 01 02", 1200ms);
  PressKey(Qt::CTRL | Qt::Key_Space);
  EXPECT_EQ(StatusText(), "Zapped last Loop Record take.");
  PressKey(Qt::Key_Space);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Control(20, 1, 1)));
  EXPECT_EQ(Song().Now(), 0u);
}

TEST_F(TransportTest, AShortLoopRestartsAndAnEmptyOneEnds) {
  AddTrack(0, {Note(60, 60, 10)});
  Loop(60, 100);
  // This shortcut rewinds to the loop start and plays at once. A pass of 40 ticks takes 200 ms, so
  // the note sounds at 0, 200 and 400 ms, three times within the 500.
  PressKey(Qt::SHIFT | Qt::Key_W);
  Advance(500ms);
  EXPECT_THAT(Sent(), Contains("90 3C 64").Times(3));
  PressKey(Qt::Key_Space);

  Loop(60, 60);
  PressKey(Qt::Key_Space);
  Advance(500ms);
  EXPECT_FALSE(Song().playing);
}

// A restart from there would end at once, for ever.
TEST_F(TransportTest, ARestartWithNothingLeftToPlayStopsInstead) {
  AddTrack(0, {Note(0, 60, 10), Note(50, 62, 10)});
  // Each case leaves nothing to play from the point of restart: the end of the song, a stop time
  // without a rewind, a rewind past the last note, and a controller as the last event. The added
  // track is not taken away again, so that case comes last.
  const std::function<void()> shuttles[] = {
      [] {}, [this] { StopAt(30); },
      [this] { Song().SetParam(RewindToEnabled, true), Song().SetParam(RewindToTime, 70); },
      [this] { AddTrack(1, {Control(60, 7, 100)}); }};
  for (const auto& shuttle : shuttles) {
    SCOPED_TRACE(&shuttle - shuttles);
    // The cases share one song, so the settings of the previous one have to be cleared first.
    for (const SequenceParam param : {RewindToEnabled, StopAtEnabled}) Song().SetParam(param, 0);
    Song().SetParam(AutoRestart, true);
    shuttle();
    SetNow(0);
    PressKey(Qt::Key_Space);
    Advance(1s);
    EXPECT_FALSE(Song().playing);
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT(sent, Contains("90 3C 64").Times(1));
    // A restart that ended and began again without pause would flood the output, even if the first
    // note sounded only once.
    EXPECT_LT(sent.size(), 100u);
  }
}

TEST_F(TransportTest, TheShuttleDialogFollowsItsChecksAndTheClock) {
  ExpectDialog("Auto Shuttle", [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kStopAtField));
    dialog.SetChecked(kStopAtCheck);
    // Measure 3, beat 1 is two full measures in: 2 * 4 * 120 = 960 ticks.
    dialog.SetField(kStopAtField, "3:1:0");
    dialog.Ok();
  });
  RunCommand(CommandId::AutoShuttle);
  EXPECT_EQ(Song().Param(StopAtTime), 960);
  EXPECT_EQ(Song().ChangeCount(), 1u);
  EXPECT_TRUE(MenuItem("Realtime/Auto Shuttle")->isChecked());

  for (const SourceClock clock : {SourceClock::Internal, SourceClock::MidiClock}) {
    SEQSETSRCCLOCK(Sequence(), clock);
    ExpectDialog("Auto Shuttle", [&](Dialog& dialog) {
      const bool internal = clock == SourceClock::Internal;
      // With an external clock the stop time cannot be set, so the focus moves to the first check
      // that still works.
      EXPECT_EQ(dialog.IsEnabled(kStopAtCheck), internal);
      EXPECT_EQ(dialog.IsEnabled(kStopAtField), internal);
      EXPECT_EQ(dialog.Control(kRestartCheck).hasFocus(), !internal);
      dialog.Cancel();
    });
    RunCommand(CommandId::AutoShuttle);
  }
}

TEST_F(TransportTest, WaitsForAMasterUntilCancelled) {
  SEQSETFPS(Sequence(), kDropFrameFps);
  for (const SourceClock clock : {SourceClock::MidiClock, SourceClock::Smpte}) {
    SEQSETSRCCLOCK(Sequence(), clock);
    // With no master running, the key press would not return unless the box is cancelled from the
    // timer.
    LookAtWaitBox(100ms, /*cancel=*/true);
    PressKey(Qt::Key_Space);
    EXPECT_FALSE(Song().playing);
  }
  EXPECT_THAT(seen_, ElementsAre("MIDI Sync: Waiting for MIDI Sync",
                                 "SMPTE/MTC Sync: Waiting for 30 Drop-frame SMPTE/MTC"));
}

TEST_F(TransportTest, PlayAndExitEndsOnlyAnUndisturbedSong) {
  AddTrack(0, {Note(0, 60)});
  Shell().files.SaveAs(home_ / "song.wrk");
  // Starts the program with the play option, lets the disturbance act while the song plays, and
  // tells whether the program has ended by itself afterwards. Stopping and restarting, a changed
  // song or a play list that takes over each keep it open.
  const auto exits_after = [&](const std::function<void()>& disturbance) {
    Restart({"-PLAY", home_ / "song.wrk"});
    disturbance();
    Advance(1s);
    return Shell().frame.HasEnded();
  };
  EXPECT_TRUE(exits_after([] {}));
  EXPECT_FALSE(exits_after([] { PressKey(Qt::Key_Space), PressKey(Qt::Key_Space); }));
  EXPECT_FALSE(exits_after([&] { Song().CountChange(); }));
  EXPECT_FALSE(exits_after([&] { Shell().hooks.play_list = [](TransportStep) { return true; }; }));
}

TEST_F(TransportTest, PanicStopsAndResetsEveryChannel) {
  AddTrack(0, {Note(9600, 60)});
  PressKey(Qt::Key_Space);
  // A note that hangs without belonging to the song; panic has to end it too. The pattern accepts
  // a true note-off as well as a note-on with velocity 0.
  SEQTXMIDIMSG(0, 3, StatusByte(EventKind::Note), 72, 100);
  Sent();
  RunCommand(CommandId::Panic);
  EXPECT_FALSE(Song().playing);
  const std::vector<std::string> sent = Sent();
  EXPECT_THAT(sent, Contains(testing::MatchesRegex("[89]3 48 00")));
  std::vector<std::string> last_channel;
  // Panic ends with nine kinds of message, each sent to the 16 channels in turn. Starting at the
  // 16th message of the first block and stepping by 16 picks the one for the last channel from
  // each block.
  for (size_t i = sent.size() - 9 * kMidiChannels + 15; i < sent.size(); i += kMidiChannels) {
    last_channel.push_back(sent[i]);
  }
  EXPECT_THAT(last_channel, ElementsAre("EF 00 40", "BF 01 00", "BF 07 7F", "BF 0A 40", "BF 40 00",
                                        "BF 42 00", "BF 43 00", "BF 79 00", "BF 7B 00"));
}

TEST_F(TransportTest, ThruFollowsTheCurrentTrack) {
  const HSTREAM stream = AddTrack(1);
  SEQSETSTREAMPARAM(stream, StreamChannel, 4);
  SEQSETSTREAMPARAM(stream, StreamKeyOffset, -12);
  SetCurrentTrack(Shell(), 1);
  Perform("90 3C 64", 10ms);
  // The track's channel and key offset apply to live playing: channel 4 gives status 94, and 60 -
  // 12 = 48 is 30 hex.
  EXPECT_THAT(Sent(), ElementsAre("94 30 64"));
}

TEST_F(TransportTest, ASoundCardWithoutRoomForThePatchesIsReported) {
  EXPECT_FALSE(IsEnabled(CommandId::UpdatePatchCache));
  midi_.AddOutput("Card").cache.emplace().room = 0;
  WriteSettings("", {"Card"});
  // The card was added after the program had started, so a restart is needed before it is used.
  Restart();
  SEQSETSTREAMPARAM(AddTrack(0, {Note(0, 60)}), StreamPatch, 5);
  ExpectMessage("Not enough memory on your sound card");
  RunCommand(CommandId::UpdatePatchCache);

  // With caching switched off, the same command brings up no message.
  Shell().settings.cache_patches = false;
  RunCommand(CommandId::UpdatePatchCache);
}

}  // namespace
}  // namespace lumarok
