/*
 * Drives the track commands through dialogs, menu commands and script lines, then compares the
 * names, mutes, events and stream parameters of the song. Names packs several tracks into one
 * string, so a single comparison shows order, blanks and mutes together. Replies to a dialog or
 * message are set up before the command that opens it, as they are needed while that command is
 * still running. Within a test the steps build on each other: each command starts from the tracks
 * that the one before it left.
 */
#include "app/edit/tracks/track_commands.h"

#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/document/song_files.h"
#include "app/shell/document/track_selection.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class TrackCommandsTest : public EditTest {
 protected:
  // The notes are equal copies of one note at tick 0, so tracks made here differ in size but not
  // in the kind of their events.
  void AddNamedTrack(int track, const char* name, size_t notes = 0, bool muted = false) {
    const HSTREAM stream = AddTrack(track, Events(notes, Note(0, 60)));
    SEQSETSTREAMNAME(stream, name);
    SEQSETSTREAMPARAM(stream, StreamMute, muted);
  }

  // Of the first tracks: "-" for a blank one, and a muted one in brackets.
  std::string Names(int count) {
    std::string names;
    for (int track = 0; track < count; ++track) {
      const std::string name = Song().StreamOf(track) ? NameOf(Song().StreamOf(track)) : "-";
      names += Param(track, StreamMute) ? "[" + name + "]" : name;
    }
    return names;
  }

  void Sort(SortKey key, TrackDialogControl order) {
    ExpectDialog("TRACKSORT", [=](Dialog& dialog) {
      // The radio buttons follow the order of SortKey, so a key's value is its distance from the
      // first button.
      dialog.Click(kFirstSortKeyRadio + static_cast<int>(key));
      dialog.Click(order);
      dialog.Ok();
    });
    RunCommand(CommandId::TrackSort);
  }

  void RunOnTrack(int track, CommandId id) {
    SetCurrentTrack(Shell(), track);
    RunCommand(id);
  }
};

TEST_F(TrackCommandsTest, AskForAParameterAndRecordItAsScriptsCountIt) {
  AddTrack(0);
  AddTrack(1);
  AddSelectedTrack(2, {});
  RecordCommands();
  const struct {
    CommandId id;
    const char* caption;
    const char* start;
    const char* typed;
    const char* line;
    StreamParam param;
    // What the stream holds afterwards. Ports and channels are typed counting from one but
    // recorded and stored counting from zero: typing 16 gives channel 15.
    int value;
  } kCases[] = {
      {CommandId::TrackLoop, "Loop", "1", "9", "(TrackLoop 9 -1)", StreamLoopCount, 9},
      {CommandId::TrackTimePlus, "Time+", "0", "-40000", "(TrackTime+ -40000 -1)", StreamTimeOffset,
       -40000},
      {CommandId::TrackKeyPlus, "Key+", "0", "-12", "(TrackKey+ -12 -1)", StreamKeyOffset, -12},
      {CommandId::TrackVelPlus, "Vel+", "0", "5", "(TrackVel+ 5 -1)", StreamVelOffset, 5},
      {CommandId::TrackPort, "Port", "1", "2", "(TrackPort 1 -1)", StreamPort, 1},
      {CommandId::TrackChannel, "Channel", "0", "16", "(TrackChannel 15 -1)", StreamChannel, 15},
      {CommandId::TrackPatch, "Patch", "-1", "3", "(TrackPatch 3 -1)", StreamPatch, 3},
      {CommandId::TrackVolume, "Volume", "-1", "90", "(TrackVolume 90 -1)", StreamVolume, 90},
      {CommandId::TrackPan, "Pan", "-1", "64", "(TrackPan 64 -1)", StreamPan, 64},
  };
  for (const auto& item : kCases) {
    SCOPED_TRACE(item.line);
    ExpectDialog(item.caption, [&](Dialog& dialog) {
      EXPECT_EQ(dialog.Field(kInputField), item.start);
      dialog.SetField(kInputField, item.typed);
      dialog.Ok();
    });
    RunCommand(item.id);
    // Taking the list also empties it, so each row is compared with its own line alone.
    EXPECT_THAT(std::exchange(recorded_, {}), ElementsAre(item.line));
    EXPECT_EQ(Param(2, item.param), item.value);
    EXPECT_NE(Param(1, item.param), item.value);

    // The -1 in the recorded line stands for no fixed track. Replayed with track 1 current, the
    // same line now changes track 1, which the dialog had passed by.
    SetCurrentTrack(Shell(), 1);
    RunLines({item.line});
    EXPECT_EQ(Param(1, item.param), item.value);
    // Track 1 must not stay current, or the next row's command would change it and fail the check
    // that it was passed by.
    SetCurrentTrack(Shell(), 0);
    recorded_.clear();
  }
}

TEST_F(TrackCommandsTest, ScriptsNameATrackOrMeanThoseWithStreams) {
  ChangeLog changes(Shell());
  // Without a track number and with no stream to name, the change is announced but no stream is
  // made. Naming blank track 1 or 2 by its number does make one.
  RunLines({R"((TrackName "none"))"});
  EXPECT_THAT(changes.Take(), ElementsAre(ChangeCode::TrackParams, ChangeCode::TrackName));
  RunLines({R"((TrackName "A" 1))", R"((TrackName "B" 2))", "(TrackActive 1 2)"});
  EXPECT_EQ(Names(3), "-[A]B");
  RunLines({"(TrackSelect 1 -1)", "(TrackSelect 7 -1)", "(TrackActive)"});
  EXPECT_EQ(Names(3), "-A[B]");
  RunCommand(CommandId::TrackArchive);
  EXPECT_TRUE(Param(1, StreamArchive));

  ExpectRuxError("(TrackChannel 99 0)", kValueOutOfRange, "99");
  ExpectRuxError("(TrackPort 200 0)", kValueOutOfRange, "200");
  ExpectRuxError("(TrackPan 1 256)", kValueOutOfRange, "256");
  ExpectRuxError("(TrackSelect 1 -2)", kValueOutOfRange, "-2");
  ExpectRuxError("(TrackPan 1 2 3)", 3, "TrackPan");
  // A refused value must not leave a stream on blank track 0, although a command that names a
  // blank track can create one, as the names A and B did.
  EXPECT_EQ(Song().StreamOf(0), 0);
}

TEST_F(TrackCommandsTest, MidiThruFollowsOnlyTheCurrentTrack) {
  Song().SetParam(SequenceParam::ThruMode, kThruAutomatic);
  // Track 1 gets its channel last, so a thru channel that followed whichever track changed last
  // would be 5.
  RunLines({"(TrackChannel 3 0)", "(TrackChannel 5 1)"});
  EXPECT_EQ(Song().Param(SequenceParam::ThruChannel), 3);
}

TEST_F(TrackCommandsTest, CloneNeverDestroysEvents) {
  EXPECT_FALSE(IsEnabled(CommandId::TrackClone));
  AddNamedTrack(0, "A", 1);
  AddNamedTrack(1, "B", 2);
  AddNamedTrack(2, "C");
  RecordCommands();
  ExpectDialog("Clone", [](Dialog& dialog) { dialog.Ok(); });
  RunCommand(CommandId::TrackClone);
  // The arguments are events, parameters and destination, the last counted from one: 3 is the
  // track at index 2. Its stream C has no events, so it may be overwritten.
  EXPECT_THAT(recorded_, ElementsAre("(TrackClone 1 1 3)"));
  RunLines({"(TrackClone 1 0 4)"});
  // The fourth track was cloned without parameters, so its new stream has no name and is muted.
  EXPECT_EQ(Names(4), "ABA[]");
  EXPECT_EQ(EventsOfTrack(3), EventsOfTrack(0));

  ExpectMessage("Cannot clone events to a nonempty track.");
  // The first line is refused as a whole because B holds two notes. The second copies parameters
  // alone, so the name becomes A while the notes stay.
  RunLines({"(TrackClone 1 1 2)", "(TrackClone 0 1 2)"});
  EXPECT_EQ(Names(2), "AA");
  EXPECT_EQ(EventsOfTrack(1).size(), 2u);
  // The track number belongs to the place and is not copied along with the other parameters.
  EXPECT_EQ(Param(1, StreamTrackNumber), 1);
  ExpectRuxError("(TrackClone 1 1 0)", kValueOutOfRange, "0");
}

TEST_F(TrackCommandsTest, WipeAndKillAskFirst) {
  AddNamedTrack(0, "A", 1);
  AddNamedTrack(1, "B", 1);
  // Selected but blank, so the messages below still count one track.
  Song().tracks[2].selected = true;
  ExpectMessage("Delete the 1 selected track(s)?\nCannot Undo later!", Answer::Cancel);
  RunCommand(CommandId::TrackKill);
  ExpectMessage("Clear all events from the 1 selected track(s)?");
  RunCommand(CommandId::TrackWipe);
  // A wipe keeps the stream and its name; a kill leaves a blank track.
  EXPECT_EQ(Names(3), "AB-");
  EXPECT_THAT(EventsOfTrack(0), IsEmpty());
  EXPECT_EQ(EventsOfTrack(1).size(), 1u);

  ChangeLog changes(Shell());
  ExpectMessage("Delete the 1 selected track(s)?");
  RunCommand(CommandId::TrackKill);
  EXPECT_EQ(Names(3), "-B-");
  // The kill clears the selection even where there was no stream to delete.
  EXPECT_FALSE(Song().tracks[2].selected);
  EXPECT_THAT(changes.Take(), ElementsAre(ChangeCode::StreamDestroyed, ChangeCode::TrackParams));
}

TEST_F(TrackCommandsTest, SortPutsBlankTracksLastInEitherOrder) {
  // The lower-case b shows that case is ignored, since by character code C would come before it.
  AddNamedTrack(1, "b", 0);
  AddNamedTrack(3, "C", 1, true);
  AddNamedTrack(200, "A", 2);
  Song().tracks[3].selected = true;
  // Provides an undo step, so that the check after the first sort shows that sorting discards it.
  RunLines({"(EditRetrograde 0 0 0)"});

  Sort(SortKey::Name, kAscendingRadio);
  EXPECT_EQ(Names(4), "Ab[C]-");
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
  Sort(SortKey::Size, kDescendingRadio);
  EXPECT_EQ(Names(4), "A[C]b-");
  // A and b tie here and keep the order that the sort by size gave them, so equal tracks must not
  // be swapped.
  Sort(SortKey::Selected, kDescendingRadio);
  EXPECT_EQ(Names(4), "[C]Ab-");
  Sort(SortKey::Muted, kAscendingRadio);
  EXPECT_EQ(Names(4), "Ab[C]-");
  // Streams are renumbered to their new places: C began on track 3 and ends on track 2.
  EXPECT_EQ(Param(2, StreamTrackNumber), 2);
}

TEST_F(TrackCommandsTest, InsertNeedsTheLastTrackToBeBlank) {
  AddNamedTrack(254, "Z");
  RunCommand(CommandId::InsertTrack);
  EXPECT_EQ(TakeBeeps(), 0);
  // Z has reached 255, the last track. Another insert would push it off the end, so the command
  // beeps and moves nothing.
  RunCommand(CommandId::InsertTrack);
  EXPECT_EQ(TakeBeeps(), 1);
  ExpectMessage("Cannot 'Undo' this command later.", Answer::Cancel);
  RunOnTrack(255, CommandId::DeleteTrack);
  EXPECT_EQ(NameOf(Song().StreamOf(255)), "Z");
}

TEST_F(TrackCommandsTest, SoloRemembersMutesThroughEveryRenumbering) {
  AddNamedTrack(0, "D");
  AddNamedTrack(1, "C", 0, true);
  AddNamedTrack(2, "B");
  AddNamedTrack(3, "A", 0, true);
  EXPECT_FALSE(IsEnabled(CommandId::TrackUnsolo));
  // The mutes to bring back later are those from before this solo: C and A muted, D and B heard.
  RunOnTrack(1, CommandId::TrackSolo);
  EXPECT_EQ(Names(4), "[D]C[B][A]");

  Sort(SortKey::Name, kAscendingRadio);
  RunOnTrack(0, CommandId::InsertTrack);
  ExpectMessage("Cannot 'Undo' this command later.");
  // After the sort and the insert the tracks are blank, A, B, C, D, so index 2 is B.
  RunOnTrack(2, CommandId::DeleteTrack);
  EXPECT_EQ(Names(5), "-[A]C[D]-");
  // Soloing again must not record the mutes anew, as C is heard now just because it was soloed.
  // Unsolo therefore mutes A and C and lets D sound.
  RunOnTrack(1, CommandId::TrackSolo);
  EXPECT_EQ(Names(5), "-A[C][D]-");
  RunCommand(CommandId::TrackUnsolo);
  EXPECT_EQ(Names(5), "-[A][C]D-");
}

TEST_F(TrackCommandsTest, SoloEndsWithTheSong) {
  RunCommand(CommandId::TrackSolo);
  EXPECT_TRUE(MenuItem("Track/Solo")->isChecked());
  Shell().files.NewFromTemplate("Normal");
  EXPECT_FALSE(IsEnabled(CommandId::TrackUnsolo));
}

}  // namespace
}  // namespace test
