/*
 * Edits songs through the event list as a user would, with keys, mouse and dialogs, and checks the
 * events that end up in the tracks. Each test fills tracks, opens the list over them and acts on a
 * cell. An expected dialog or inline editor has to be announced before the input that opens it,
 * since its handler runs while that input is still being dealt with. Times are in ticks: 120 make
 * a beat and 480 a measure.
 */
#include <fstream>

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest/qtestkeyboard.h>

#include "app/shell/document/program_events.h"
#include "app/shell/document/song_files.h"
#include "app/views/event_list/event_dialogs.h"
#include "platform/paths.h"
#include "tests/app/views/event_list/event_list_fixture.h"
#include "tests/support/wave_image.h"

namespace lumarok {
namespace {

using namespace test;
using testing::ElementsAre;

class EventEditorTest : public EventListFixture {
 protected:
  // Announces the answer and opens nothing itself. The radio buttons are numbered in the order of
  // ListedKind, so a new kind must take the same place in both.
  void ExpectKindDialog(ListedKind kind) {
    ExpectDialog("Kind of Event", [kind](Dialog& dialog) {
      dialog.Click(kFirstKindRadio + static_cast<int>(kind));
      dialog.Ok();
    });
  }
  // Works on row 0, so the event to change must be the first in the list.
  void ChangeKind(ListedKind kind) {
    ClickCell(0, kKindColumn);
    ExpectKindDialog(kind);
    PressKey(Qt::Key_Return);
  }
  // Gives a copy that stays valid when the event changes later; an index past the last event
  // throws.
  std::string DataOf(int track, int index) {
    return std::string(Shell().program_events.DataOf(EventsOfTrack(track).at(index)));
  }
};

TEST_F(EventEditorTest, ANoteIsInsertedMovedAndHeardThroughItsTrack) {
  Open();
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(Row(0), "1, 00:00:00:00, 1:1:000, 1, Note, C 5, 100, 1:000");
  EXPECT_TRUE(Caption().endsWith('*'));
  PressKey(Qt::Key_Right);
  PressKey(Qt::Key_Right);
  // Two steps right of the track column is the measure column. 2:1:1 is 480 + 0 + 1 = tick 481,
  // and Now goes along with the event.
  Enter("2:1:1");
  EXPECT_EQ(Row(0), "1, 00:00:02:12, 2:1:001, 1, Note, C 5, 100, 1:000");
  EXPECT_EQ(Song().Now(), 481u);

  SEQSETSTREAMPARAM(Song().StreamOf(0), StreamKeyOffset, 12);
  SEQSETSTREAMPARAM(Song().StreamOf(0), StreamChannel, 2);
  // Empties the record of what was sent, so that the next check sees the note alone.
  Sent();
  QTest::keyPress(KeyTarget(), Qt::Key_Space, Qt::ShiftModifier);
  Advance(2ms);
  // The track's settings win over the event's: channel 2 gives status 92, and key 60 + 12 is 72,
  // hex 48. The note lasts until the key is released, which also moves the cursor on.
  EXPECT_THAT(Sent(), ElementsAre("92 48 64"));
  QTest::keyRelease(KeyTarget(), Qt::Key_Space, Qt::ShiftModifier);
  Advance(2ms);
  EXPECT_THAT(Sent(), ElementsAre("92 48 00"));
  EXPECT_EQ(State().cursor_row, 1u);
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
}

TEST_F(EventEditorTest, ShiftClickSoundsUntilTheButtonOrTheViewGoes) {
  AddTrack(0, {Note(0, 60), EventRecord::Make(0, 0xB1, 7, 9), EventRecord::Make(0, 0xF0)});
  Open();
  Sent();
  const Mouse shift = {.modifiers = Qt::ShiftModifier};
  MouseClick(Table(), Cell(1, kKindColumn), shift);
  ExpectMessage("Unknown error playing Special event");
  MouseClick(Table(), Cell(2, kKindColumn), shift);
  MouseClick(Table(), Cell(0, kKindColumn), shift);
  // The button stays down here, so the last note off can come from nothing but closing the view.
  MousePress(Table(), Cell(0, kKindColumn), shift);
  List().CloseView();
  Advance(2ms);
  EXPECT_THAT(Sent(), ElementsAre("B1 07 09", "90 3C 64", "90 3C 00", "90 3C 64", "90 3C 00"));
}

TEST_F(EventEditorTest, TypingAndSteppingChangeEachValue) {
  const auto event = [](int status, int data1, int data2 = 0, int duration = 0) {
    return EventRecord::Make(0, status, data1, data2, duration);
  };
  // Channels are typed from 1, so 16 gives status 9F. C 5 is key 60, which makes f#4 48 + 6 = 54.
  // The wheel is centred on 8192: -1 is 8191 = 63 * 128 + 127, low part first. A duration of 2:5
  // is 2 * 120 + 5 = 245. Kinds wrap round at both ends and keep the channel, while channel 16
  // stays put.
  const struct {
    EventRecord before;
    int column;
    QString typed;  // Or else the key.
    QKeyCombination key;
    EventRecord after;
  } cases[] = {
      {event(0x90, 60), kChannelColumn, "16", {}, event(0x9F, 60)},
      {event(0x9F, 60), kChannelColumn, {}, kKeypadPlus, event(0x9F, 60)},
      {event(0x93, 60, 5, 7), kKindColumn, {}, kKeypadMinus, event(0xE3, 60, 5, 7)},
      {event(0xE3, 60), kKindColumn, {}, Qt::Key_BracketRight, event(0x93, 60)},
      {event(0x90, 60), kValueColumn, "f#4", {}, event(0x90, 54)},
      {event(0xA0, 60), kValueColumn, {}, Qt::Key_BracketLeft, event(0xA0, 48)},
      {event(0xB0, 1), kValueColumn, "64", {}, event(0xB0, 64)},
      {event(0xC0, 1), kValueColumn, "19", {}, event(0xC0, 19)},
      {event(0xE0, 0), kValueColumn, "-1", {}, event(0xE0, 127, 63)},
      {event(0xF0, 0), kValueColumn, "255", {}, event(0xF0, 255)},
      {event(0xB0, 1, 5), kData2Column, {}, Qt::Key_BracketRight, event(0xB0, 1, 15)},
      {event(0x90, 60), kDurationColumn, "2:5", {}, event(0x90, 60, 0, 245)},
  };
  Events events;
  for (const auto& one : cases) events.push_back(one.before);
  AddTrack(0, events);
  Open();
  // Every event is at time 0 in one track, so row and case keep the same index while the values
  // change.
  for (int row = 0; const auto& one : cases) {
    ClickCell(row, one.column);
    one.typed.isEmpty() ? PressKey(one.key) : Enter(one.typed);
    EXPECT_EQ(EventsOfTrack(0)[row], one.after) << "row " << row;
    PressKey(Qt::Key_Down);
    ++row;
  }
  EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(EventEditorTest, WhatACellDoesNotTakeOnlyBeeps) {
  const Events events = {EventRecord::Make(0, 0xF0), EventRecord::Make(0, 16, 1, 2),
                         Note(kMaxTime, 60)};
  AddTrack(0, events);
  Open();
  // Rows 0 to 2 are the special event, one of unknown kind and a note at the latest time, which
  // cannot go later. Row 3 is the end row, with no event to edit, delete or play.
  const std::tuple<int, int, QKeyCombination> cases[] = {
      {0, kChannelColumn, Qt::Key_Return}, {0, kData2Column, kKeypadPlus},
      {0, kDurationColumn, Qt::Key_5},     {0, kKindColumn, Qt::Key_N},
      {0, kValueColumn, Qt::Key_Escape},   {1, kValueColumn, kKeypadPlus},
      {2, kMbtColumn, kKeypadPlus},        {3, kValueColumn, Qt::Key_Return},
      {3, kValueColumn, Qt::Key_Delete},   {3, kValueColumn, Qt::SHIFT | Qt::Key_Space}};
  for (const auto& [row, column, key] : cases) {
    ClickCell(row, column);
    PressKey(key);
    EXPECT_EQ(TakeBeeps(), 1) << row << ' ' << column;
  }
  for (const char* too_late : {"40000:1:0", "70000:1:0"}) {
    ClickCell(0, kMbtColumn);
    Enter(too_late);
    EXPECT_EQ(TakeBeeps(), 1) << too_late;
  }
  ClickCell(0, kTrackColumn);
  // With a single track in the list there is no other to step to, and this is told by a message
  // and not by a beep.
  ExpectMessage("Only one track is selected for Event list view");
  PressKey(kKeypadPlus);
  EXPECT_EQ(EventsOfTrack(0), events);
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(EventEditorTest, TheCursorStaysOnAnEventThatChangesItsTimeOrTrack) {
  AddTrack(2, Notes(30));
  AddTrack(7, {Note(0, 99)});
  Open({2, 7});
  ClickCell(1, kMbtColumn);
  // 1:3:10 is 2 * 120 + 10 = tick 250. Track 2 has 26 notes from 0 to 250, and at equal times the
  // lower track comes first, so the moved note lands in row 26.
  Enter("1:3:10");
  EXPECT_EQ(State().cursor_row, 26u);
  EXPECT_EQ(State().top_row, 26u);

  ClickCell(26, kTrackColumn);
  // Stepping up from the last track in the list wraps to the first. The note goes ahead of the one
  // already at 250, hence index 25.
  PressKey(kKeypadPlus);
  EXPECT_TRUE(EventsOfTrack(7).empty());
  EXPECT_EQ(EventsOfTrack(2)[25], Note(250, 99));
  EXPECT_EQ(State().cursor_row, 25u);
  EXPECT_EQ(State().top_row, 25u);

  ClickCell(25, kSmpteColumn);
  Enter("0:0:0:0");
  EXPECT_EQ(EventsOfTrack(2)[0], Note(0, 99));
  EXPECT_EQ(State().cursor_row, 0u);
}

TEST_F(EventEditorTest, DraggingStepsTheValueAndADoubleClickEditsIt) {
  AddTrack(0, {Note(0, 60)});
  Open();
  const QPoint at = Cell(0, kData2Column);
  const auto above = [&](int pixels) { return at - QPoint(0, pixels); };
  // The first move adds nothing. After it each move is one step whatever its length: up at 2, 9
  // and 40, down at 39, so 100 + 3 - 1 = 102.
  MouseDrag(Table(), {at, above(1), above(2), above(9), above(40), above(39)});
  EXPECT_EQ(EventsOfTrack(0)[0].data2, 102);

  // The enum names one button at a time, so the pair has to go through an int.
  const Mouse both_buttons = {Qt::MouseButton((Qt::LeftButton | Qt::RightButton).toInt())};
  MousePress(Table(), at);
  MouseMove(Table(), above(1));
  MousePress(Table(), above(1), {Qt::RightButton});
  // With the right button held as well a step is 10, and after its release 1 again: 102 + 10 + 1 =
  // 113.
  MouseMove(Table(), above(2), both_buttons);
  MouseRelease(Table(), above(2), {Qt::RightButton});
  MouseMove(Table(), above(3));
  MouseRelease(Table(), above(3));
  EXPECT_EQ(EventsOfTrack(0)[0].data2, 113) << "a large step, and then a small one";

  // Tab both takes the value and moves to the next column.
  ExpectInlineEdit([](QLineEdit&) { Type("7"), PressKey(Qt::Key_Tab); });
  MouseDoubleClick(Table(), at);
  EXPECT_EQ(EventsOfTrack(0)[0].data2, 7);
  EXPECT_EQ(State().cursor_column, kDurationColumn);
}

TEST_F(EventEditorTest, InsertAndDeleteKeepTheTrackInOrder) {
  AddTrack(0, {Note(0, 1)});
  AddTrack(1, {Note(10, 2), Note(50, 3)});
  Open({0, 1});
  ClickCell(1, kMbtColumn);
  // Insert on an event makes a copy of it at the same time and leaves the cursor on the copy.
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(State().cursor_row, 1u);

  // The end row puts Now on the last event, and a new note there goes after the ones at Now.
  PressKey(Qt::Key_End);
  PressKey(Qt::Key_Insert);
  EXPECT_THAT(EventsOfTrack(1),
              ElementsAre(Note(10, 2), Note(10, 2), Note(50, 3), Note(50, 60, 120)));
  EXPECT_EQ(State().cursor_row, 4u);

  PressKey(Qt::Key_Up);
  // The first Delete removes Note(50, 3) and the cursor is then on the note that followed. The
  // second removes that one and leaves the cursor on the end row.
  PressKey(Qt::Key_Delete);
  PressKey(Qt::Key_Delete);
  EXPECT_THAT(EventsOfTrack(1), ElementsAre(Note(10, 2), Note(10, 2)));
  EXPECT_EQ(State().cursor_row, State().events.Total());
}

TEST_F(EventEditorTest, ATextStartsEmptyAndItsCopiesAreIndependent) {
  AddTrack(0, {Note(0, 1, 2, 3, 4)});
  Open();
  ChangeKind(ListedKind::KeyAftertouch);
  // Channel, key and velocity carry over from the note, and its duration of 2 stays in the record
  // though this kind does not show one.
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(EventRecord::Make(0, 0xA4, 1, 3, 2)));
  ChangeKind(ListedKind::Text);
  EXPECT_EQ(Row(0), "1, 00:00:00:00, 1:1:000, n/a, Text");
  ClickCell(0, kValueColumn);
  ExpectInlineEdit([](QLineEdit& edit) {
    EXPECT_EQ(edit.text(), "");
    // The brackets step values in the list, but in an open editor they are plain text.
    Type("Intro [soft]\n");
  });
  PressKey(Qt::Key_Return);
  PressKey(Qt::Key_Insert);
  Enter("Coda");
  // The copy stands before its original, so the new text is in index 0. Had the two shared their
  // text, both would read Coda.
  EXPECT_EQ(DataOf(0, 0), "Coda");
  EXPECT_EQ(DataOf(0, 1), "Intro [soft]");

  // Choosing Text again for a text empties it.
  ChangeKind(ListedKind::Text);
  EXPECT_EQ(DataOf(0, 0), "");
  ChangeKind(ListedKind::Controller);
  // A text has no channel or values to hand on, so these are defaults and not those of the first
  // note.
  EXPECT_EQ(EventsOfTrack(0)[0], EventRecord::Make(0, 0xB0, 60, 64, 120));
}

TEST_F(EventEditorTest, ThePatchDialogNamesTheTracksPatches) {
  SEQSETSTREAMPARAM(AddTrack(0, {EventRecord::Make(0, 0xC1, 5)}), StreamChannel, 8);
  Open();
  ClickCell(0, kValueColumn);
  QString chosen;
  ExpectDialog("Patch Change", [&](Dialog& dialog) {
    EXPECT_TRUE(dialog.Field(kPatchChangePortText).startsWith("Port: "));
    // The channel shown is the track's 8, counted from 1, and not the event's own 1.
    EXPECT_EQ(dialog.Field(kPatchChangeChannelText), "Channel: 9");
    EXPECT_EQ(dialog.Items(kPatchChangeList).indexOf(dialog.Field(kPatchChangeList)), 5);
    dialog.SelectRow(kPatchChangeList, 127);
    // Has to be announced before the click, as this dialog opens on top of the first.
    ExpectDialog("Configure Patch Name Lists", [](Dialog& lists) { lists.Ok(); });
    dialog.Click(kPatchChangeNamesButton);
    chosen = dialog.Field(kPatchChangeList);
    dialog.Ok();
  });
  PressKey(Qt::Key_Return);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(EventRecord::Make(0, 0xC1, 127)));
  EXPECT_TRUE(Row(0).endsWith("Patch, " + chosen));
}

TEST_F(EventEditorTest, AWaveIsLoadedCopiedAndPasted) {
  const std::string image = WaveImage{.data = std::string(4410, 'x')}.Text();
  const std::filesystem::path file = platform::ProgramDirectory() / "tone.wav";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // dialog loads it.
  std::ofstream(file) << image;
  QGuiApplication::clipboard()->clear();
  AddTrack(0, {Note(0, 60)});
  Open();
  const auto expect_wave_dialog = [&](int choice, std::vector<bool> enabled) {
    // Captures by value, since the handler runs after this lambda has returned.
    ExpectDialog("Wave Event", [=](Dialog& dialog) {
      // The buttons have consecutive ids from kCopyWaveRadio on. The second follows the clipboard;
      // the first and third need a wave in the event.
      for (int id = kCopyWaveRadio; const bool on : enabled) EXPECT_EQ(dialog.IsEnabled(id++), on);
      if (choice) dialog.Click(choice);
      dialog.Ok();
    });
  };
  ClickCell(0, kKindColumn);
  ExpectKindDialog(ListedKind::Wave);
  // A choice of 0 leaves the button that was preset, which here leads to the file dialog.
  expect_wave_dialog(0, {false, false, false, true});
  ExpectFileDialog(file);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(DataOf(0, 0), image);
  EXPECT_TRUE(Row(0).contains("Wave, 0.10 sec"));

  ClickCell(0, kValueColumn);
  expect_wave_dialog(kCopyWaveRadio, {true, false, true, true});
  PressKey(Qt::Key_X);

  ClickCell(0, kKindColumn);
  ExpectKindDialog(ListedKind::Wave);
  ExpectDialog("Wave Event", [](Dialog& dialog) { dialog.Cancel(); });
  PressKey(kKeypadPlus);
  // Choosing the kind has already emptied the wave, and cancelling the second dialog does not
  // bring it back.
  EXPECT_EQ(DataOf(0, 0), "");
  ClickCell(0, kValueColumn);
  expect_wave_dialog(kPasteWaveRadio, {false, true, false, true});
  PressKey(Qt::Key_Return);
  EXPECT_EQ(DataOf(0, 0), image);
}

TEST_F(EventEditorTest, ANewSongEndsAnOpenEditorOrDialogWithoutAChange) {
  // The new song gets the same note in the same place, so a late write by the old editor would
  // find a target and show up.
  const auto replace_song = [&] {
    Shell().files.NewFromTemplate(kNormalTemplate);
    AddTrack(0, {Note(0, 60)});
  };
  AddTrack(0, {Note(0, 60)});
  for (int round = 0; round < 3; ++round) {
    Open();
    ClickCell(0, round == 0 ? kData2Column : kKindColumn);
    // The handlers do not answer what is open: replacing the song has to end it, and the view too.
    if (round == 0) ExpectInlineEdit([&](QLineEdit&) { Type("1"), replace_song(); });
    if (round == 1) ExpectDialog("Kind of Event", [&](Dialog&) { replace_song(); });
    if (round == 2) {
      ExpectKindDialog(ListedKind::Wave);
      ExpectDialog("Wave Event", [&](Dialog&) { replace_song(); });
    }
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(FindView<EventList>());
    EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 60)));
    EXPECT_EQ(Song().ChangeCount(), 0u);
  }
}

}  // namespace
}  // namespace lumarok
