/*
 * Cuts, copies and pastes through scripts, dialogs and direct calls, and compares the song's
 * events, tempos, meters and markers with what is expected. A cut or copy fills the scrap buffer
 * with times counted from the start of its range; a paste puts the buffer at a new time, as many
 * times over as asked, by blending (0), replacing (1) or sliding (2). Some tests use up the
 * engine's sequences first, to see what a command does when it cannot get one for its undo step or
 * its buffer.
 */
#include <QClipboard>
#include <QMimeData>

#include "app/edit/scrap/scrap_commands.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class ScrapBufferTest : public EditTest {};

TEST_F(ScrapBufferTest, PastesByBlendingReplacingOrSliding) {
  const Events song = {Note(0, 1), Note(99, 2), Note(100, 3), Note(299, 4), Note(300, 5)};
  After("(EditCopy 0 99 1 0 0 0 0)", song);
  // The buffer is 100 ticks long, so two copies cover 100 to 299. Blending puts a pasted note
  // after one already at its time, replacing removes notes 3 and 4 but not 5 at 300, and sliding
  // moves all three on by 200.
  EXPECT_THAT(After("(EditPaste 100 2 0 1 0 0 0)", song),
              ElementsAre(Note(0, 1), Note(99, 2), Note(100, 3), Note(100, 1), Note(199, 2),
                          Note(200, 1), Note(299, 4), Note(299, 2), Note(300, 5)));
  EXPECT_THAT(After("(EditPaste 100 2 1 1 0 0 0)", song),
              ElementsAre(Note(0, 1), Note(99, 2), Note(100, 1), Note(199, 2), Note(200, 1),
                          Note(299, 2), Note(300, 5)));
  EXPECT_THAT(After("(EditPaste 100 2 2 1 0 0 0)", song),
              ElementsAre(Note(0, 1), Note(99, 2), Note(100, 1), Note(199, 2), Note(200, 1),
                          Note(299, 2), Note(300, 3), Note(499, 4), Note(500, 5)));
}

TEST_F(ScrapBufferTest, BlankTracksTakeTheSourcesParametersOnlySlotForSlot) {
  SEQSETSTREAMNAME(AddTrack(0, {Note(20, 1)}), "Bass");
  AddSelectedTrack(255, {Note(10, 2), Note(20, 3)});
  // Gathering both sources in track 7 leaves it unnamed and muted. The paste below goes slot for
  // slot and hands the name Bass and a cleared mute flag on to track 3.
  RunLines({"(EditCopy 0 99 1 0 0 0 0)", "(EditPasteToTrack 0 1 0 1 0 0 0 7)"});
  EXPECT_THAT(EventsOfTrack(7), ElementsAre(Note(10, 2), Note(20, 1), Note(20, 3)));
  EXPECT_EQ(NameOf(Song().StreamOf(7)), "");
  EXPECT_TRUE(Param(7, StreamMute));

  // The slot of the last track has nowhere to go.
  EXPECT_TRUE(Editor().scrap.PasteFromScrap({.to = 100, .track_offset = 3}, {"Drag"}));
  EXPECT_THAT(EventsOfTrack(3), ElementsAre(Note(120, 1)));
  EXPECT_EQ(NameOf(Song().StreamOf(3)), "Bass");
  EXPECT_FALSE(Param(3, StreamMute));
  EXPECT_EQ(EventsOfTrack(255).size(), 2u);
}

TEST_F(ScrapBufferTest, CutsWhatPassesTheFilterOrClosesTheHoleButNotBoth) {
  const Events song = {Note(0, 1),        Note(10, 2), Note(10, 3),
                       Control(10, 7, 4), Note(19, 5), Note(20, 6)};
  RunLines({"(SetFilterKind 0 CONTROL 0)"});
  // With the filter on, the control event stays in the song and does not enter the buffer, as the
  // next paste shows. Such a cut may leave events in the range, so asking for the filter and for
  // closing the hole together is refused with 0 below.
  EXPECT_THAT(After("(EditCut 10 19 1 1 0 0 0 0)", song),
              ElementsAre(Note(0, 1), Control(10, 7, 4), Note(20, 6)));
  EXPECT_THAT(After("(EditPaste 0 1 0 1 0 0 0)", {}),
              ElementsAre(Note(0, 2), Note(0, 3), Note(9, 5)));
  // Both ends belong to the range: 10 to 19 is ten ticks, so the note at 20 moves to 10.
  EXPECT_THAT(After("(EditCut 10 19 1 0 0 0 0 1)", song), ElementsAre(Note(0, 1), Note(10, 6)));
  // A Thru before From counts as From.
  EXPECT_THAT(After("(EditCut 19 0 1 0 0 0 0 1)", song).back(), Note(19, 6));
  EXPECT_EQ(RunScript("(EditCut 0 99 1 1 0 0 0 1)"), "0 ");
  EXPECT_EQ(EventsOfTrack(0).size(), 5u);
}

TEST_F(ScrapBufferTest, UndoingACutKeepsWhatWasEnteredSince) {
  // The hole closes, so the note at 20 waits at 10. Undo puts the cut part back and slides that
  // note to 20 again; going back to a copy of the old song would lose the note entered at 5.
  After("(EditCut 10 19 1 0 0 0 0 1)", {Note(10, 1), Note(20, 2)});
  const EventRecord entered = Note(5, 3);
  SEQSEEK(Song().StreamOf(0), SeekOrigin::Start, 0);
  SEQINSEVT(Song().StreamOf(0), &entered);

  ShowProgressAtOnce();
  ExpectDialog("PCTDONE",
               [](Dialog& box) { EXPECT_FALSE(FindAnyControl(box.Window(), kCancelButton)); });
  RunCommand(CommandId::EditUndo);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(entered, Note(10, 1), Note(20, 2)));
}

TEST_F(ScrapBufferTest, CutTakesOnlyTheMetersInsideWholeMeasures) {
  const auto beats_of_measures = [&] {
    std::vector<int> beats;
    for (const uint16_t measure : {1, 2, 3, 4}) {
      beats.push_back(BeatsOf(SEQGETMETER(Sequence(), SEQMBT2TICK(Sequence(), measure, 1, 0))));
    }
    return beats;
  };
  // Measure 2 has three beats and covers ticks 480 to 839; measure 3 has five and starts at 840. A
  // cut up to 838 is one tick short of the whole measure, so it leaves the meter alone and the
  // buffer empty.
  SEQINSMETER(Sequence(), 2, 0, MakeMeter(3, 2));
  SEQINSMETER(Sequence(), 3, 0, MakeMeter(5, 2));

  RunLines({"(EditCut 480 838 0 0 0 1 0 0)"});
  EXPECT_THAT(beats_of_measures(), ElementsAre(4, 3, 5, 5));
  EXPECT_FALSE(IsEnabled(CommandId::EditPaste));
  RunLines({"(EditCut 480 839 0 0 0 1 0 1)"});
  EXPECT_THAT(beats_of_measures(), ElementsAre(4, 5, 5, 5));
  RunCommand(CommandId::EditUndo);
  RunLines({"(EditCut 480 839 0 0 0 1 0 0)"});
  EXPECT_THAT(beats_of_measures(), ElementsAre(4, 4, 5, 5));
  EXPECT_EQ(SEQGETMETERMAPLEN(Editor().scrap.AsSong()), 1);
  // The two pasted measures become 2 and 3. What slides to measure 4 has no meter entry of its
  // own, so three beats go on there.
  RunLines({"(EditPaste 480 2 2 0 0 1 0)"});
  EXPECT_THAT(beats_of_measures(), ElementsAre(4, 3, 3, 3));
}

TEST_F(ScrapBufferTest, TemposAndMarkersTravelWithTheRange) {
  SEQINSTEMPO(Sequence(), 100, 9000);
  SEQINSTEMPO(Sequence(), 200, 8000);
  SEQINSMARKER(Sequence(), "verse", 150, false);
  ChangeLog changes(Shell());
  // Tempos are inserted in hundredths, 9000 being 90 beats a minute. Closing the hole brings the
  // tempo at 200 to 100. The marker was 50 ticks into the range, so copies at 1000 and 1100 put it
  // at 1050 and 1150.
  RunLines({"(EditCut 100 199 0 0 1 0 1 1)"});
  EXPECT_THAT(changes.Take(), ElementsAre(ChangeCode::Tempos, ChangeCode::Markers));
  EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 100}, {100, 80}}));
  RunLines({"(EditPaste 1000 2 1 0 1 0 1)"});
  EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 100}, {100, 80}, {1000, 90}, {1100, 90}}));
  EXPECT_EQ(MarkersOf(Sequence()), (Markers{{"verse", 1050}, {"verse", 1150}}));
}

TEST_F(ScrapBufferTest, ReplacingSparesTheEntriesOfTheMeasureThatFollows) {
  SEQINSMARKER(Sequence(), "verse", 0, false);
  SEQINSMARKER(Sequence(), "old", 959, false);
  SEQINSMARKER(Sequence(), "chorus", 960, false);
  SEQINSTEMPO(Sequence(), 959, 9000);
  SEQINSTEMPO(Sequence(), 960, 8000);
  SEQINSMETER(Sequence(), 3, -2, MakeMeter(3, 2));
  const uint32_t meter = SEQGETMETER(Sequence(), 960);

  // The pasted measure replaces 480 to 959, so the entries at 959 go and those at 960 stay.
  RunLines({"(EditCopy 0 479 0 0 1 1 1)", "(EditPaste 480 1 1 0 1 1 1)"});
  EXPECT_EQ(MarkersOf(Sequence()), (Markers{{"verse", 0}, {"verse", 480}, {"chorus", 960}}));
  EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 100}, {480, 100}, {960, 80}}));
  EXPECT_EQ(SEQGETMETER(Sequence(), 960), meter);
}

TEST_F(ScrapBufferTest, AMergedSongIsBroughtToTheSongsResolution) {
  const HSEQ other = SEQCREATESEQ(0, 0);
  SEQSETPPQ(other, 240);
  AddStream(other, {Note(0, 1, 240), Note(480, 2, 240)}, 6);
  ASSERT_TRUE(SEQSAVEQUORVANEFILE(other, (home_ / "other.wrk").c_str(), nullptr));
  ExpectFileDialog(home_ / "other.wrk");
  RunCommand(CommandId::FileMerge);
  // The file has 240 ticks a beat and the song 120, so times and lengths are halved: 480 becomes
  // 240. The second copy starts 240 ticks after the first, at 250, where the first copy's last
  // note also falls.
  RunLines({"(EditPaste 10 2 0 1 0 0 0)"});
  EXPECT_THAT(EventsOfTrack(6), ElementsAre(Note(10, 1, 120), Note(250, 2, 120), Note(250, 1, 120),
                                            Note(490, 2, 120)));
}

TEST_F(ScrapBufferTest, RefusalsAndFailuresLoseNothing) {
  const Events song = {Note(0, 1), Note(kMaxTime - 10, 2)};
  After("(EditCopy 0 99 1 0 0 0 0)", song);
  ExpectRuxError("(EditPaste 0 0 0 1 0 0 0)", kValueOutOfRange, "0");
  ExpectRuxError("(EditPasteToTrack 0 1 0 1 0 0 0 256)", kValueOutOfRange, "256");
  // Sliding by 100 would push the note at kMaxTime - 10 over the limit. In the second call one
  // copy still fits at 16777200, but the next would start at 16777300.
  for (const char* paste : {"(EditPaste 50 1 2 1 0 0 0)", "(EditPaste 16777200 2 0 1 0 0 0)"}) {
    ExpectMessage("The song would become too long.");
    EXPECT_EQ(RunScript(paste), "0 ");
  }

  // The engine fails twice: first for the undo step, which the user agrees to do without, and then
  // for the cut itself. The cut must get what it needs before it deletes anything, or the song
  // would lose notes here.
  UseUpSequences();
  ExpectEngineToRunOut();  // For the script's undo step.
  ExpectMessage("Cannot 'Undo' this command later.  Proceed anyway?");
  ExpectEngineToRunOut();
  ExpectMessage("Out of memory.");
  EXPECT_EQ(RunScript("(EditCut 0 99 1 0 0 0 0 1)"), "0 ");
  EXPECT_EQ(EventsOfTrack(0), song);
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
}

// Only the undo step of a paste needs a sequence, and the user may go on without it.
TEST_F(ScrapBufferTest, PastesAndCutsWithoutASpareSequence) {
  AddTrack(0, {Note(0, 1), Note(10, 2)});
  RunLines({"(EditCopy 0 9 1 0 0 0 0)"});
  FillSequenceTable(/*but=*/1);
  EXPECT_EQ(RunScript("(EditPaste 5 2 0 1 0 0 0)"), "1 ");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 1), Note(5, 1), Note(10, 2), Note(15, 1)));
  RunCommand(CommandId::EditUndo);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 1), Note(10, 2)));

  // The undo step of the paste holds a sequence, so it is dropped first to let the table fill up
  // completely.
  Editor().undo.Discard();
  FillSequenceTable();
  // For the script's undo step, and for the paste's.
  for (int step = 0; step < 2; ++step) {
    ExpectEngineToRunOut();
    ExpectMessage("Cannot 'Undo' this command later.  Proceed anyway?");
  }
  EXPECT_EQ(RunScript("(EditPaste 5 1 0 1 0 0 0)"), "1 ");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 1), Note(5, 1), Note(10, 2)));
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));

  // The undo step of a Cut only pastes back.
  EXPECT_TRUE(Editor().scrap.CutToScrap({.from = 0, .thru = 9}, {"Cut"}));
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(10, 2)));
  RunCommand(CommandId::EditUndo);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 1), Note(5, 1), Note(10, 2)));
}

TEST_F(ScrapBufferTest, CancellingAPasteLeavesTheSongAsItWas) {
  AddTrack(0, {Note(0, 1)});
  RunLines({"(EditCopy 0 9 1 0 0 0 1)"});
  ShowProgressAtOnce();
  ExpectDialog("PCTDONE", [](Dialog& box) { box.Cancel(); });
  // A cancelled paste yields 0 and has to take back its own changes, since it leaves no undo step
  // that could do so.
  EXPECT_EQ(RunScript("(EditPaste 0 5 2 1 0 0 1)"), "0 ");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 1)));
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
}

TEST_F(ScrapBufferTest, IsOnTheSystemClipboardAsBothKindsOfFile) {
  AddSelectedTrack(2, {Note(100, 60)});
  RunLines({"(EditCopy 90 199 1 0 0 0 0)"});
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  for (const auto& [format, load] :
       {std::pair("CF_QEZSEQ", &SEQLOADQUORVANEFILE), {"Standard MIDI File", &SEQLOADMIDIFILE}}) {
    const QByteArray file = clipboard.mimeData()->data(format);
    // Copying started at 90, so the note at 100 is at 10 in both kinds of file.
    const HSEQ loaded = load(nullptr, SEQMEMCREATE(file.data(), file.size()));
    ASSERT_TRUE(loaded) << format;
    EXPECT_THAT(EventsOf(test::StreamsOf(loaded).back()), ElementsAre(Note(10, 60))) << format;
  }
  Quit();
  EXPECT_FALSE(clipboard.mimeData() && clipboard.mimeData()->hasFormat("CF_QEZSEQ"));
}

TEST_F(ScrapBufferTest, CutDialogKeepsItsChoicesConsistent) {
  AddTrack(0, {Note(0, 1)});
  SetRange(0, 479);
  RecordCommands();
  ExpectDialog("Cut", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kEventsCheck), "&Events - 1 selected track");
    dialog.SetChecked(kMetersCheck);
    // 1:3:0 is tick 240, in the middle of a measure, so the meters can no longer be cut and their
    // check is not recorded. Closing the hole excludes the filter: the later check wins, and the
    // call records filter 0 and hole 1.
    dialog.SetField(kThruField, "1:3:0");
    EXPECT_FALSE(dialog.IsEnabled(kMetersCheck));
    dialog.SetChecked(kUseFilterCheck);
    dialog.SetChecked(kDeleteHoleCheck);
    dialog.Ok();
  });
  RunCommand(CommandId::EditCut);
  EXPECT_THAT(recorded_, ElementsAre("(EditCut 0 240 1 0 0 0 0 1)"));
  EXPECT_EQ(UndoText(), "Undo 'Cut'");
}

TEST_F(ScrapBufferTest, PasteDialogOffersWhatTheBufferHolds) {
  AddTrack(0, {Note(0, 1)});
  AddSelectedTrack(1, {});
  SEQINSTEMPO(Sequence(), 100, 9000);
  RunLines({"(EditCopy 0 479 1 0 1 1 1)"});
  SetNow(960);
  RecordCommands();
  ExpectDialog("Paste to One Track", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kEventsCheck), "&Events - 1 unblank track");
    // The two tempos are the one in force from time 0 and the one at 100. Checking them selects
    // Replace; choosing Blend afterwards drops them, as the recorded 0 shows.
    EXPECT_EQ(dialog.Field(kTemposCheck), "Tem&po Changes - 2");
    EXPECT_FALSE(dialog.IsChecked(kTemposCheck) || dialog.IsEnabled(kMarkersCheck));
    dialog.SetChecked(kTemposCheck);
    EXPECT_TRUE(dialog.IsChecked(kReplaceRadio) && dialog.IsEnabled(kMetersCheck));
    dialog.Click(kBlendRadio);
    // 3:2:0 is 960 + 120 = 1080, inside a measure, where meters cannot go.
    dialog.SetField(kToTimeField, "3:2:0");
    EXPECT_FALSE(dialog.IsEnabled(kMetersCheck));
    EXPECT_EQ(dialog.Field(kToTrackField), "1");
    dialog.SetField(kToTrackField, "256");
    dialog.Ok();
  });
  RunCommand(CommandId::EditPasteToTrack);
  EXPECT_THAT(recorded_, ElementsAre("(EditPasteToTrack 1080 1 0 1 0 0 0 255)"));
  EXPECT_THAT(EventsOfTrack(255), ElementsAre(Note(1080, 1)));
}

}  // namespace
}  // namespace test
