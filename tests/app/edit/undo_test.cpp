/*
 * Checks that undo and redo bring back the whole song, by turning it into text before and after a
 * command and comparing the texts. The same command, EditUndo, serves both ways: run once it goes
 * back, run again it goes forward. Other tests look at the menu text, at the changes announced to
 * views, and at songs or engines with no room left. Random songs come from a generator with its
 * default seed, so a failure can be repeated.
 */
#include <random>

#include "app/edit/transforms/transforms.h"
#include "app/shell/document/program_events.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/engine/song_time.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using lumarok::UndoFlags;

class UndoTest : public EditTest {
 protected:
  // All that an edit can change, a line for each thing.
  std::string SongText() {
    const HSEQ song = Sequence();
    std::string text = fmt::format("range {} {}, {} fps from {}\n", Song().from, Song().thru,
                                   SEQGETFPS(song), SEQGETFRAMEOFS(song));
    for (int track = 0; track < lumarok::kTrackCount; ++track) {
      if (!Song().StreamOf(track)) continue;
      text += fmt::format("track {} {} {}\n", track, NameOf(Song().StreamOf(track)),
                          Param(track, StreamMute));
      for (const EventRecord& event : EventsOfTrack(track)) {
        // Events defined by the program are compared by the data that belongs to them, not by the
        // record alone.
        text += event.IsProgramDefined()
                    ? fmt::format("{} {}\n", event.Time(), Shell().program_events.DataOf(event))
                    : testing::PrintToString(event) + '\n';
      }
    }
    for (int index = 0; index < SEQGETTEMPOMAPLEN(song); ++index) {
      uint32_t tick = 0;
      const int tempo = SEQGETTEMPOATIX(song, index, &tick);
      // The frame is included so that a wrong time offset or tempo before this tick is noticed
      // even if the entry itself is right.
      text += fmt::format("tempo {} {} at frame {}\n", tick, tempo, SEQTICK2FRAME(song, tick));
    }
    for (uint16_t measure = 1; measure < 40; ++measure) {
      const uint32_t tick = lumarok::MeasureStart(song, measure);
      text += fmt::format("measure {} {} {}\n", tick, SEQGETMETER(song, tick),
                          SEQMETERIXBYTICK(song, tick));
    }
    return text + testing::PrintToString(MarkersOf(song));
  }

  // Coarse times, so that many events share one.
  Events RandomEvents() {
    Events events;
    // Time advances by nothing, a third or two thirds of a beat, so about one event in three
    // shares the tick of its predecessor.
    for (uint32_t time = 0; events.size() < 150; time += Below(3) * Song().Ppq() / 3) {
      EventRecord event = EventRecord::Make(time, 0x90 + Below(0x60), Below(128), Below(128));
      // The record above can have any status from 0x90 to 0xEF; about half of them are replaced by
      // notes with a duration, so that edits of length have enough to work on.
      if (Below(2)) event = Note(time, Below(128), Below(500), Below(128));
      if (Below(20) == 0) {
        event = EventRecord::Make(time, Shell().program_events.TextKind());
        Shell().program_events.SetData(event, std::to_string(time));
      }
      events.push_back(event);
    }
    return events;
  }

  // Tracks 0 and 2 are edited, 3 is selected but blank, and 5 has tapped beats.
  void MakeRandomSong(int ppq) {
    const HSEQ song = Sequence();
    // Must come before RandomEvents, which spaces its events by the resolution of the song.
    SEQSETPPQ(song, ppq);
    SEQSETFPS(song, 25);
    SEQSETFRAMEOFS(song, 1000 + Below(1000));
    for (const int track : {0, 1, 2}) AddTrack(track, RandomEvents());
    Song().tracks[2].selected = Song().tracks[3].selected = true;
    Events taps;
    // Each tap is late by less than an eighth of a beat, so the taps stay in order and no two
    // share a tick, which EditFitImprov would refuse.
    for (int beat = 1; beat < 30; ++beat) taps.push_back(Note(beat * ppq + Below(ppq / 8), 60));
    AddTrack(5, taps);
    for (int entry = 0; entry < 8; ++entry) {
      SEQINSTEMPO(song, Below(40) * ppq, 8000 + Below(4000));
      SEQINSMETER(song, 1 + Below(12), Below(9) - 4, MakeMeter(2 + Below(5), 2));
    }
    for (int marker = 0; marker < 8; ++marker) {
      const bool locked = marker % 2;
      // Markers stand at least three beats apart, so none falls on another's tick. Both kinds are
      // needed, as a change of tempo can treat locked ones differently.
      SEQINSMARKER(song, locked ? "locked" : "free", (marker * 5 + Below(3)) * ppq, locked);
    }
    const int first = 1 + Below(3);
    // Takes three whole measures, and has to follow the meters above because they decide where a
    // measure starts.
    SetRange(lumarok::MeasureStart(song, first), lumarok::MeasureStart(song, first + 3) - 1);
  }

  // Gives 0 up to limit - 1; the limit must be above zero.
  int Below(int limit) { return random_() % limit; }

  std::minstd_rand random_;
};

TEST_F(UndoTest, GivesRandomSongsBackAfterEveryCommand) {
  // {0} is From and Thru, {1} is From, and {2} is a little after Thru.
  const char* const kCommands[] = {"(EditQuantize {0} 0 17 80 1 1)",
                                   "(EditSlide {0} 0 2 0)",
                                   "(EditTranspose {0} 1 3 1)",
                                   "(EditLength {0} 0 170 1 1)",
                                   "(EditRetrograde {0} 0)",
                                   "(EditControlFill {0} 8 1 0 127)",
                                   "(EditVelocityScale {0} 0 20 90 1)",
                                   "(EditFitToTime {0} {2} 0)",
                                   "(EditFitToTime {0} {2} 1)",
                                   "(EditFitImprov 5)",
                                   "(EditInterpolate 1)",
                                   "(EditCut {0} 1 0 1 1 1 0)",
                                   "(EditCut {0} 1 0 1 1 1 1)",
                                   "(EditCut {0} 1 1 0 0 0 0)",
                                   "(EditCut {1} {1} 1 0 1 0 1 1)",
                                   "(EditPaste {1} 2 0 1 0 0 1)",
                                   "(EditPaste {1} 3 1 1 1 1 1)",
                                   "(EditPaste {1} 2 2 1 1 1 1)",
                                   "(EditPasteToTrack 7 2 2 1 0 0 0 1)",
                                   "(EditPasteToTrack 0 1 0 1 0 0 0 9)"};

  for (const int ppq : {48, 120, 192, 480}) {
    // Starts afresh for each resolution, while the generator runs on, so each one gets a different
    // song.
    Restart();
    MakeRandomSong(ppq);
    RunLines({"(SetFilterRange 0 0 1 0 63)", "(SetFilterRange 2 1 1 90 100)"});
    const std::string range = fmt::format("{} {}", Song().from, Song().thru);
    const std::string before = SongText();
    for (const char* pattern : kCommands) {
      const std::string command =
          fmt::format(fmt::runtime(pattern), range, Song().from, Song().thru + ppq);
      SCOPED_TRACE(fmt::format("{} at {} PPQ", command, ppq));
      // The copy gives the paste commands something to paste and drops the undo step of the round
      // before, so the undo below belongs to this command.
      RunLines({fmt::format("(EditCopy {} 1 0 1 1 1)", range), command});
      const std::string after = SongText();
      // Without a visible change the comparison after the undo would prove nothing.
      ASSERT_NE(after, before);

      RunCommand(CommandId::EditUndo);
      ASSERT_EQ(SongText(), before);
      // A cut can be undone but not redone, so its round ends here with the song already restored.
      ASSERT_EQ(IsEnabled(CommandId::EditUndo), !command.starts_with("(EditCut"));
      if (!IsEnabled(CommandId::EditUndo)) continue;
      RunCommand(CommandId::EditUndo);
      ASSERT_EQ(SongText(), after);
      // Goes back once more, as the next command must start from the same song. A failure here
      // would show in the next round's comparison.
      RunCommand(CommandId::EditUndo);
    }
  }
}

TEST_F(UndoTest, MenuNamesTheStepAndItsDirection) {
  AddTrack(0, {Note(44, 64)});
  EXPECT_FALSE(MenuItem("Edit/Undo")->isEnabled());
  RunLines({"(EditQuantize 0 1919 0 30 50 1 1)"});
  ChooseMenuItem("Edit/Undo 'Quantize'");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(44, 64)));
  ChooseMenuItem("Edit/Redo 'Quantize'");
  // Quantizing moved 44 halfway to 30, so redo has to give 37 again.
  EXPECT_EQ(EventsOfTrack(0).at(0).Time(), 37u);

  Editor().undo.PrepareUndo(UndoFlags::NoTracks, QString(50, 'x'));
  // Long names are cut to 39 characters in the menu.
  EXPECT_EQ(UndoText(), "Undo '" + QString(39, 'x') + "'");
  // A copy discards the undo step, and the menu text goes back to the bare word.
  RunLines({"(EditCopy 0 10 1 0 0 0 0)"});
  EXPECT_EQ(UndoText(), "Undo");
}

TEST_F(UndoTest, RestoresPlacesAndTellsTheViewsOfATrackThatGoesBlank) {
  SetRange(10, 20);
  SetNow(30);
  // The snapshot must be taken before the changes, and the flags choose what it holds beyond the
  // tracks. Everything altered below is covered by one of them.
  Editor().undo.PrepareUndo(UndoFlags::AllTracks | UndoFlags::Selection | UndoFlags::FromAndThru |
                                UndoFlags::CurrentTrack | UndoFlags::Now,
                            "Drag Move");
  AddSelectedTrack(4, {Note(0, 60)});
  lumarok::SetCurrentTrack(Shell(), 4);
  SetRange(100, 200);
  SetNow(300);

  // Created after the setup, so that it collects just the changes announced by the undo.
  ChangeLog changes(Shell());
  Editor().undo.PerformUndo();
  EXPECT_THAT(changes.Take(),
              ElementsAre(ChangeCode::StreamDestroyed, ChangeCode::CurrentTrack, ChangeCode::Events,
                          ChangeCode::Selection, ChangeCode::TrackParams));
  EXPECT_EQ(Song().StreamOf(4), 0);
  // False only if both the current track and the selection were restored.
  EXPECT_FALSE(Song().IsCurrentOrSelected(4));
  EXPECT_THAT((std::vector{Song().from, Song().thru, Song().Now()}), ElementsAre(10, 20, 30));
}

TEST_F(UndoTest, LosesNoStreamOfASongWithEveryTrackInUse) {
  for (int track = 0; track < lumarok::kTrackCount; ++track) {
    // Each note starts at the tick of its track's number, so streams that got mixed up would show
    // in the text. All tracks are selected, so the paste changes every one of them.
    Song().tracks[track] = {AddStream(Sequence(), {Note(track, 60)}, track), true};
  }
  const std::string before = SongText();
  RunLines({"(EditCopy 0 999 1 0 0 0 0)", "(EditPaste 1000 1 0 1 0 0 0)"});
  // The paste moves copied ticks by 1000, so 255 appears again at 1255.
  EXPECT_THAT(EventsOfTrack(255), ElementsAre(Note(255, 60), Note(1255, 60)));
  RunCommand(CommandId::EditUndo);
  EXPECT_EQ(SongText(), before);
}

// Only the snapshot needs a sequence, and the song's may be full of streams.
TEST_F(UndoTest, ExchangesTracksWithoutASpareSequence) {
  constexpr int kLastTrack = lumarok::kTrackCount - 1;
  // Leaves just the last track blank, and the paste below then uses it up as well.
  for (int track = 0; track < kLastTrack; ++track) AddTrack(track, {Note(0, 60)});
  RunLines({"(EditCopy 0 9 1 0 0 0 0)", "(EditPasteToTrack 0 1 0 1 0 0 0 255)"});
  // Filled after the paste has taken its snapshot, so undo and redo have to manage with the
  // sequences that exist.
  FillSequenceTable();
  RunCommand(CommandId::EditUndo);
  EXPECT_EQ(Song().StreamOf(kLastTrack), 0);
  RunCommand(CommandId::EditUndo);
  EXPECT_THAT(EventsOfTrack(kLastTrack), ElementsAre(Note(0, 60)));

  RunLines({"(EditTranspose 0 9 0 2 0)"});
  // Undo, redo and undo again, starting from the transposed 62. The step was recorded after the
  // sequence table had been filled.
  for (const int key : {60, 62, 60}) {
    RunCommand(CommandId::EditUndo);
    EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, key)));
  }
  EXPECT_THAT(EventsOfTrack(1), ElementsAre(Note(0, 60)));
}

TEST_F(UndoTest, AsksWhenThereIsNoRoomForASnapshot) {
  AddTrack(0, {Note(0, 60)});
  UseUpSequences();
  // Cancel comes first because it leaves the note at 60, so the second round transposes from the
  // same key and ends at 62. Neither answer leaves anything to undo.
  for (const auto& [answer, key] : {std::pair(Answer::Cancel, 60), {Answer::Ok, 62}}) {
    ExpectDialog("Transpose",
                 [](Dialog& dialog) { dialog.SetField(lumarok::kAmountField, "2"), dialog.Ok(); });
    // Expected after the dialog is set up, as the shortage appears once its Ok starts the command,
    // and the question about going on follows from it.
    ExpectEngineToRunOut();
    ExpectMessage("Cannot 'Undo' this command later.  Proceed anyway?", answer);
    RunCommand(CommandId::EditTranspose);
    EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, key)));
    EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
  }
}

}  // namespace
}  // namespace test
