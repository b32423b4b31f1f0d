/*
 * Plays sets of very short songs through the play list view, and checks which ones sound, which
 * one is open and how the rows mark them. SetUp writes the songs a to d, opens the view and
 * switches the list on; LoadSet then fills it, and Play also starts it. While one song plays, the
 * next is already loaded into a sequence of its own, and SequencesInUse shows whether that is
 * given back. Dialog answers are queued before the step that opens the dialog, and time spent
 * inside a dialog comes from the running Advance or the handler.
 */
#include "app/views/play_list/play_list_view.h"

#include <QTreeWidget>
#include <fmt/format.h>

#include "app/shell/document/song_files.h"
#include "app/shell/frame/frame.h"
#include "app/views/play_list/play_list_dialogs.h"
#include "tests/support/playback_fixture.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using enum PlayListView::Control;

constexpr auto kSongLength = 250ms;  // With a margin, and well short of two songs.

class PlayListViewTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    for (const char name : {'a', 'b', 'c', 'd'}) WriteSong(std::string(1, name), name);
    RunCommand(CommandId::ViewPlayList);
    // The key o switches the list on and f turns full paths off, so that Rows shows bare names.
    Type("of");
  }

  // One note, which tells the songs apart: "a" plays the key 0x61.
  void WriteSong(const std::string& name, uint8_t key, const std::function<void(HSEQ)>& edit = {}) {
    const OwnedSequence song(SEQCREATESEQ(0, 0));
    // Channel 0 gives the status byte 0x90, which Heard looks for.
    SEQSETSTREAMPARAM(AddStream(song, {Note(0, key, 40)}), StreamChannel, 0);
    if (edit) edit(song);
    ASSERT_TRUE(SEQSAVEQUORVANEFILE(song, (home_ / (name + ".wrk")).c_str(), nullptr));
  }
  void LoadSet(const std::string& text) {
    // The file dialog opens within Type, so its answer has to be waiting by then.
    ExpectFileDialog(home_.Write("gig.set", text));
    Type("l");
  }
  void Play(const std::string& set) { LoadSet(set), PressKey(Qt::Key_Space); }

  Dialog Panel() { return Dialog(FindView<PlayListView>()); }
  QTreeWidget& Table() { return Panel().Control<QTreeWidget>(kSongList); }
  int Selection() { return Table().currentIndex().row(); }
  void Select(int row) { Table().setCurrentItem(Table().topLevelItem(row)); }
  QPoint PlaceOf(int row) { return Table().visualItemRect(Table().topLevelItem(row)).center(); }
  void Drag(int from, int to, Mouse mouse = {}) {
    MouseDrag(Table().viewport(), {PlaceOf(from), PlaceOf(to), PlaceOf(to)}, mouse);
  }
  // Without the end line: "PLAYING a, READY b, c".
  QString Rows() {
    QStringList rows;
    // The last row is the end line, which has no song, hence the + 1.
    for (int row = 0; row + 1 < Table().topLevelItemCount(); ++row) {
      const QTreeWidgetItem& item = *Table().topLevelItem(row);
      rows.append(
          (item.text(PlayListView::kStateColumn) + ' ' + item.text(PlayListView::kSongColumn))
              .simplified());
    }
    return rows.join(", ");
  }

  // The songs that have sounded since the last call.
  std::string Heard() {
    std::string names;
    for (const std::string& message : Sent()) {
      const MidiBytes bytes = FromHex(message);
      // A note-on with velocity 0 is a note-off and does not count. The key is the letter of the
      // song: 0x61 gives "a". Sent hands out its messages once, so a test that reads it directly
      // takes them from here.
      if (bytes[0] == 0x90 && bytes[2] > 0) names += static_cast<char>(bytes[1]);
    }
    return names;
  }
  std::string DocumentName() { return Song().DocumentPath().stem(); }
  int SequencesInUse() {
    int count = 0;
    // A handle without an open sequence answers a PPQ of 0.
    for (HSEQ sequence = 1; sequence <= kMaxSequences; ++sequence)
      count += SEQGETPPQ(sequence) != 0;
    return count;
  }
};

// ---- Playing

TEST_F(PlayListViewTest, SongsFollowAtOnceAfterACountdownAndAfterAQuestion) {
  WriteSong("d", 'd', [](HSEQ song) {
    SEQSETSYSXBANKPARAM(AddBank(song, FromHex("F0 01 F7")), BankAutoSend, true);
  });
  Play("a 0\nb 0\nc 2\nd -1\n");
  EXPECT_EQ(Rows(), "PLAYING a, READY b, c (wait 2 sec.), d (wait for keypress)");
  Advance(kSongLength);
  EXPECT_EQ(Heard(), "ab");
  EXPECT_EQ(DocumentName(), "b");
  EXPECT_EQ(Rows(), "a, PLAYING b, READY c (wait 2 sec.), d (wait for keypress)");

  // The handler presses nothing, so the box must close by itself once the two seconds are over.
  // Nothing plays in the meantime.
  ExpectDialog("Wait 2 seconds", [this](Dialog&) { EXPECT_FALSE(Song().playing); });
  Advance(kSongLength);
  EXPECT_TRUE(AllDialogsCame());
  EXPECT_EQ(Heard(), "c");

  // Song d is opened and its bank of system exclusive data sent before the question is answered,
  // so the devices have it when OK starts the song.
  ExpectDialog("Quorvane Professional", [this](Dialog& question) {
    EXPECT_TRUE(question.Text().contains("Start next song"));
    EXPECT_EQ(DocumentName(), "d");
    EXPECT_THAT(Sent(), Contains("F0 01 F7"));
    question.Ok();
  });
  Advance(2 * kSongLength);
  EXPECT_EQ(Heard(), "d");
  EXPECT_FALSE(Song().playing);
  EXPECT_EQ(Rows(), "a, b, c (wait 2 sec.), d (wait for keypress)");
  EXPECT_EQ(Selection(), 3);
}

TEST_F(PlayListViewTest, CancellingTheWaitStopsTheListWithTheNextSongOpen) {
  Play("a\nb -1\nc 600\n");
  ExpectMessage("Start next song", Answer::Cancel);
  Advance(kSongLength);
  // The next song is already the open document when the question comes, so Cancel leaves b open
  // and not a.
  EXPECT_EQ(DocumentName(), "b");
  EXPECT_EQ(Selection(), 0);

  Select(1);
  // Started by hand, b plays without its question although its delay is -1.
  PressKey(Qt::Key_Space);
  ExpectDialog("Wait 600 seconds", [](Dialog& box) { box.Cancel(); });
  Advance(2 * kSongLength);
  EXPECT_EQ(Heard(), "ab");
  EXPECT_EQ(DocumentName(), "c");
}

TEST_F(PlayListViewTest, TheOrderCanBeChangedWhileASongPlays) {
  Play("a\nb\nc\nd\n");
  // A double click during playback makes c the next song, so it is loaded in place of b.
  MouseDoubleClick(Table().viewport(), PlaceOf(2));
  EXPECT_EQ(Rows(), "PLAYING a, b, READY c, d");
  Select(1);
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(Rows(), "PLAYING a, READY c, d");
  // The selection stays at row 1, which is now c. Deleting the song that was ready makes the list
  // load the one after it.
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(Rows(), "PLAYING a, READY d");
  // Dropping d on the row of the playing song leaves the order as it was, so n goes on to d. The
  // second n finds no further song and stops.
  Drag(1, 0);
  Advance(10ms);
  Type("n");
  EXPECT_EQ(Rows(), "a, PLAYING d");
  Advance(10ms);
  Type("n");
  EXPECT_FALSE(Song().playing);
  EXPECT_EQ(Heard(), "ad");
}

TEST_F(PlayListViewTest, ADelayGivenToTheLoadedSongHolds) {
  Play("a\nb\n");
  Select(1);
  ExpectDialog("Song Delay", [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kSecondsField));
    dialog.Click(kKeyPressRadio), dialog.Ok();
  });
  // Song b is already loaded with no delay when it gets its key press. The question must come all
  // the same.
  Type("y");
  ExpectMessage("Start next song", Answer::Cancel);
  Advance(kSongLength);
  EXPECT_EQ(Heard(), "a");
}

TEST_F(PlayListViewTest, SwitchingOffClearingOrClosingLetsTheSongPlayToItsEndAlone) {
  const int at_rest = SequencesInUse();
  const std::function<void()> ways[] = {[] { Type("o"); }, [] { Type("c"); },
                                        [] { PressKey(Qt::CTRL | Qt::Key_F4); }};
  for (const auto& give_up : ways) {
    // The first way leaves the list switched off, so it has to be switched on again for the next.
    Panel().SetChecked(kOnCheck);
    Play("a\nb\n");
    give_up();
    // Song b, loaded ahead, must be released at once and not just when a ends.
    EXPECT_EQ(SequencesInUse(), at_rest);
    EXPECT_TRUE(Song().playing);
    Advance(2 * kSongLength);
    EXPECT_EQ(Heard(), "a");
    EXPECT_EQ(DocumentName(), "a");
    RunCommand(CommandId::Rewind);
  }
  EXPECT_EQ(Setting("Play List view", "ShowFullPath"), "0");
}

TEST_F(PlayListViewTest, SwitchedOffItStillMarksThePlayingAndTheNextSong) {
  Play("a\nb\nc\n");
  EXPECT_EQ(Rows(), "PLAYING a, READY b, c");
  Type("o");
  // Once switched off, the list gives up the loaded song, so READY turns into Loading, but b is
  // still marked as the next.
  EXPECT_EQ(Rows(), "PLAYING a, Loading b, c");
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(Song().playing);
  EXPECT_EQ(Rows(), "PLAYING a, Loading b, c");
}

TEST_F(PlayListViewTest, TheViewMenuOffersItOnlyWhileStopped) {
  Play("a\nb\n");
  EXPECT_FALSE(IsEnabled(CommandId::ViewPlayList));
  PressKey(Qt::Key_Space);
  EXPECT_TRUE(IsEnabled(CommandId::ViewPlayList));
}

TEST_F(PlayListViewTest, ASongThatCannotBeLoadedSwitchesTheListOffButNotThePlayingSong) {
  Play("a\nb\nmissing\n");
  // The missing file is noticed when b starts and the list tries to load the song after it. Behind
  // the box b must play on to its end.
  ExpectDialog("Error", [this](Dialog& box) {
    EXPECT_TRUE(box.Text().contains("Cannot load file."));
    EXPECT_TRUE(Song().playing);
    Advance(kSongLength);
    EXPECT_FALSE(Song().playing);
    box.Ok();
  });
  Advance(kSongLength);
  EXPECT_EQ(Heard(), "ab");
  EXPECT_FALSE(Panel().IsChecked(kOnCheck));
}

TEST_F(PlayListViewTest, PreloadingFindsFilesAsOpenDoesAndLeavesThePlayingSongAlone) {
  {
    const OwnedSequence song(SEQLOADQUORVANEFILE((home_ / "b.wrk").c_str(), 0));
    SEQSAVEMIDIFILE(song, (home_ / "My Song.MID").c_str(), nullptr);
  }
  WriteSong("odd.mid", 'o', [](HSEQ song) {
    // These settings differ from those of the song before it. Loading odd.mid ahead must not let
    // its resolution, tempo ratio, frame rate or clock reach the song that is playing.
    SEQSETPPQ(song, 480);
    SEQSETFPS(song, 24);
    SEQSELECTTEMPORATIO(song, 2);
    SEQSETSRCCLOCK(song, SourceClock::Smpte);
  });
  // The set says "my song.mid" while the file is "My Song.MID", so the name has to be found
  // whatever its case.
  Play("a\nmy song.mid\nodd.mid.wrk\n");
  Advance(kSongLength);
  EXPECT_EQ(Heard(), "ab");
  EXPECT_EQ(Rows(), "a, PLAYING my song, READY odd.mid");
  const uint32_t now = Song().Now();
  Advance(20 * kTick);
  // Twenty ticks of time must still move Now by exactly 20.
  EXPECT_EQ(Song().Now(), now + 20);
  EXPECT_EQ(SEQGETFPS(Sequence()), 30);
  EXPECT_EQ(SEQGETSRCCLOCK(Sequence()), SourceClock::Internal);
}

TEST_F(PlayListViewTest, TheLoadedSongKeepsItsFileWhenTheSongDirectoryChanges) {
  std::filesystem::create_directory(home_ / "other");
  WriteSong("other/b", 'x');
  Play("a\nb\n");
  // Choosing a song there changes the song directory, where the plain name "b" would now mean the
  // file with the key x.
  ExpectFileDialog(home_ / "other/b.wrk");
  Type("a");
  Advance(kSongLength);
  EXPECT_EQ(Heard(), "ab");
  EXPECT_EQ(Song().DocumentPath(), home_ / "b.wrk");
}

TEST_F(PlayListViewTest, TheNextSongInheritsNoUndoStepSoloOrOpenDialog) {
  LoadSet("a\nb\n");
  PressKey(Qt::Key_Return);
  Shell().hooks.undo.save_all_tracks("Edit");
  RunCommand(CommandId::TrackSolo);
  ASSERT_TRUE(IsEnabled(CommandId::EditUndo) && IsEnabled(CommandId::TrackUnsolo));
  PressKey(Qt::Key_Space);
  ExpectDialog("Song Delay", [this](Dialog& dialog) {
    // Song a ends while the dialog is open. The change to b has to close it, as no button is
    // pressed here.
    Advance(kSongLength);
    EXPECT_FALSE(dialog.IsOpen());
  });
  Type("y");
  EXPECT_EQ(DocumentName(), "b");
  // Stopped first, so that playback cannot be the reason why the two commands are disabled.
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
  EXPECT_FALSE(IsEnabled(CommandId::TrackUnsolo));
}

TEST_F(PlayListViewTest, CancelledWaitsForSyncLeaveNoBoxAndNoLoadedSong) {
  WriteSong("b", 'b', [](HSEQ song) { SEQSETSRCCLOCK(song, SourceClock::MidiClock); });
  const auto expect_wait = [this] { ExpectDialog("MIDI Sync", [](Dialog& box) { box.Cancel(); }); };
  const int at_rest = SequencesInUse();
  Play("a\nb\nc\n");
  expect_wait();
  Advance(kSongLength);
  EXPECT_FALSE(Song().playing);
  // Unlike a cancelled question or countdown, a cancelled wait for sync leaves the old song open.
  EXPECT_EQ(DocumentName(), "a");

  Select(1);
  // One start more than there are sequences: if a cancelled start kept its sequence, the handles
  // would run out before the end.
  for (int start = 0; start <= kMaxSequences; ++start) expect_wait(), PressKey(Qt::Key_Space);
  EXPECT_FALSE(Shell().frame.IsBlocked());
  EXPECT_EQ(SequencesInUse(), at_rest);
}

TEST_F(PlayListViewTest, TheBoxClosesWhenAChainedSongGetsItsSync) {
  WriteSong("b", 'b', [](HSEQ song) { SEQSETSRCCLOCK(song, SourceClock::MidiClock); });
  Play("a\nb\n");
  // FA is MIDI Start and F8 the first clock. The handler presses no button, so the sync itself has
  // to close the box.
  ExpectDialog("MIDI Sync", [this](Dialog&) { midi_.Keyboard().Play("FA F8"); });
  Type("n");
  EXPECT_EQ(DocumentName(), "b");
  EXPECT_TRUE(Song().playing);
  EXPECT_FALSE(Shell().frame.IsBlocked());
}

TEST_F(PlayListViewTest, ASongThatWasRecordedIntoStopsTheListAndKeepsItsTake) {
  // The second set would ask a question before its next song. None is expected here, because a
  // take in the first song must stop the list before that.
  for (const char* set : {"a\nb 0\n", "c\nd -1\n"}) {
    Play(set);
    Type("r");
    midi_.Keyboard().Play("90 30 40 80 30 00");
    Advance(50ms);
    Type("r");
    Advance(kSongLength);
    EXPECT_FALSE(Song().playing);
    // The constructor takes the first character of the set, which is the name of its first song.
    EXPECT_EQ(DocumentName(), std::string(set, 1));
    // The note of the song and the one recorded make two.
    EXPECT_EQ(EventsOfTrack(0).size(), 2u);

    Select(1);
    // Both keys would replace the open song, so both must ask first, and Cancel must keep the
    // take.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
      ExpectMessage("has changed. Save it?", Answer::Cancel);
      PressKey(key);
    }
    EXPECT_FALSE(Song().playing);
    EXPECT_EQ(EventsOfTrack(0).size(), 2u);
    // Otherwise the next round would be asked about saving when it opens its own song.
    Song().ClearChanges();
  }
}

TEST_F(PlayListViewTest, FiftySongsRunInARowWithEveryViewOpen) {
  constexpr int kSongs = 50;
  std::string set;
  std::string names;
  for (int song = 0; song < kSongs; ++song) {
    names += "abcd"[song % 4];
    set += fmt::format("{}\n", names.back());
  }
  LoadSet(set);
  // Counted after loading the set and before playing, so a sequence left over from one of the
  // fifty changes shows at the end.
  const int at_rest = SequencesInUse();
  PressKey(Qt::Key_Space);
  using enum CommandId;
  const auto open = [this](std::initializer_list<CommandId> views) {
    for (const CommandId view : views) {
      if (IsEnabled(view)) RunCommand(view);
    }
  };
  open({ViewTempo, ViewMeter, ViewMarkers, ViewFaders, ViewSysx, ViewRux, ViewBigTime});
  // The loop also ends when playback stops early; the comparison of names then tells how far it
  // came.
  for (int song = 0; song < kSongs && Song().playing; ++song) {
    // These may close along with their song.
    if (song % 10 == 0) open({ViewEventList, ViewPianoRoll, ViewControllers, ViewStaff});
    Advance(kSongLength);
  }
  EXPECT_EQ(Heard(), names);
  EXPECT_FALSE(Song().playing);
  EXPECT_EQ(SequencesInUse(), at_rest);
}

// ---- Keeping the list

TEST_F(PlayListViewTest, SongsAreAddedBeforeTheSelectionAndSavedAsASet) {
  EXPECT_FALSE(Panel().IsEnabled(kDeleteButton));
  EXPECT_FALSE(Panel().IsEnabled(kClearButton));
  PressKey(Qt::Key_Return);
  EXPECT_EQ(TakeBeeps(), 1);
  WriteSong("Two Words", 'w');
  ExpectFileDialog(home_ / "Two Words.wrk");
  PressKey(Qt::Key_Insert);
  // While the list is on, a song opened in the usual way joins it, but a new song from a template
  // does not.
  Shell().files.OpenDocumentFile("b");
  Shell().files.NewFromTemplate(kNormalTemplate);
  EXPECT_EQ(Rows(), "Two Words, b");

  Select(1);
  ExpectDialog("PLAYLISTDELAY", [](Dialog& dialog) {
    dialog.Click(kWaitRadio);
    Type("15\n");
  });
  // The keys below ask for the delay, the song to add and the name to save under, in this order,
  // so their answers are queued the same way.
  ExpectFileDialog(home_ / "a.wrk");
  ExpectFileDialog(home_ / "saved");
  Type("yas");
  // Song a stands before b, which was selected. A set holds full paths and a delay for each song,
  // and "saved" has been given its extension.
  EXPECT_EQ(home_.Read("saved.set"),
            fmt::format("{0}/Two Words.wrk 0\n{0}/a.wrk 0\n{0}/b.wrk 15\n", home_.Path().native()));

  // c empties the list first, so the rows that follow come from the file alone.
  ExpectFileDialog(home_ / "saved.set");
  Type("cl");
  EXPECT_EQ(Rows(), "Two Words, a, b (wait 15 sec.)");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(DocumentName(), "Two Words");
  Type("f");
  EXPECT_EQ(Rows().section(", ", 1, 1).toStdString(), home_ / "a.wrk");
}

TEST_F(PlayListViewTest, ASetThatCannotBeReadLeavesTheListEmpty) {
  LoadSet("a\n");
  // Two million characters are too much for a set. The song from the set before is gone as well.
  ExpectFileDialog(home_.Write("huge.set", std::string(2'000'000, 'a')));
  ExpectMessage("Cannot load file.");
  Type("l");
  EXPECT_EQ(Rows(), "");
}

TEST_F(PlayListViewTest, DraggingMovesOrCopiesASong) {
  LoadSet("a\nb\nc\n");
  // A song is put in front of the row it is dropped on. In front of row 1 is where a already
  // stands, so nothing moves.
  Drag(0, 1);
  EXPECT_EQ(Rows(), "a, b, c");
  // Row 3 is the end line, so a goes to the end, and the selection moves with it to row 2.
  Drag(0, 3);
  EXPECT_EQ(Rows(), "b, c, a");
  EXPECT_EQ(Selection(), 2);
  Drag(1, 0, {.modifiers = Qt::ControlModifier});
  EXPECT_EQ(Rows(), "c, b, c, a");
  EXPECT_EQ(Selection(), 0);

  MousePress(Table().viewport(), PlaceOf(3));
  MouseMove(Table().viewport(), PlaceOf(0));
  // Cancelling ends the drag, so the release that follows must not drop anything.
  Shell().views.CancelModes();
  MouseRelease(Table().viewport(), PlaceOf(0));
  EXPECT_EQ(Rows(), "c, b, c, a");
  EXPECT_EQ(Selection(), 3);
}

TEST_F(PlayListViewTest, AFullListTakesNoMoreSongsButCanBeReordered) {
  ExpectFileDialog(home_.Write("long.set", "a\n" + QString("b\n").repeated(127).toStdString()));
  ExpectMessage("Out of memory.");
  Type("l");
  Drag(0, 2);
  EXPECT_TRUE(Rows().startsWith("b, a, b"));
  // The set has 128 songs. With the end line among the 128 rows, 127 of them were taken, and the
  // drag before this needed no further room.
  EXPECT_EQ(Table().topLevelItemCount(), 128);
}

}  // namespace
}  // namespace lumarok
