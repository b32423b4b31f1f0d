/*
 * Runs scripts whose body is carried out once per event, and checks what becomes of the tracks. A
 * program's first expression runs once beforehand, the second is the body, and the rest follow
 * when the visits are over; forEachEvent runs a body from within an expression. The visits cover
 * the marked range on the current and the selected tracks. Changes are made through variables such
 * as Event.Time and Note.Vel.
 */
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/document/program_events.h"
#include "app/shell/engine/song_access.h"
#include "tests/app/edit/rux/rux_fixture.h"

namespace test {
namespace {

using testing::ElementsAre;
// A lambda rather than a function pointer, so that Make's default arguments still apply when
// fields are left out.
constexpr auto Event = [](auto... fields) { return EventRecord::Make(fields...); };

class EventBodyTest : public RuxTest {
 protected:
  void SetUp() override {
    RuxTest::SetUp();
    // Events beyond 1000 lie outside the visits unless a test sets another range.
    SetRange(0, 1000);
  }
};

TEST_F(EventBodyTest, VisitsTheRangeOfTheCurrentAndSelectedTracksAndCanBeUndone) {
  const Events notes = {Note(9, 60), Note(10, 61), Note(20, 62), Note(21, 63)};
  for (const int track : {0, 1, 2}) AddTrack(track, notes);
  Song().tracks[2].selected = true;
  // Both ends belong to the range, so the notes at 9 and 21 stay as they are.
  SetRange(10, 20);

  // The index starts again at 1 on each track, hence 1 2 twice. Moving an event by -5 must not
  // upset the visits, and the track is in order of time again afterwards.
  EXPECT_EQ(RunScript("(string seen)\n"
                      "(do (= seen (format seen (index))) (+= Note.Vel 1) (-= Event.Time 5))\n"
                      "seen\n(exit)"),
            "1 2 1 2 ");
  const Events changed = {Note(5, 61, 60, 101), Note(9, 60), Note(15, 62, 60, 101), Note(21, 63)};
  EXPECT_EQ(EventsOfTrack(0), changed);
  EXPECT_EQ(EventsOfTrack(1), notes);
  EXPECT_EQ(EventsOfTrack(2), changed);

  // One undo takes back the changes on both tracks.
  RunCommand(CommandId::EditUndo);
  EXPECT_EQ(EventsOfTrack(0), notes);
  EXPECT_EQ(EventsOfTrack(2), notes);
}

TEST_F(EventBodyTest, TheReadmeExampleMakesTheNotesLouder) {
  AddTrack(0, {Note(0, 60), Event(5, 0xC0, 7), Note(10, 61, 60, 120)});
  ExpectDialog("RUX", [](Dialog& box) {
    EXPECT_EQ(box.Field(lumarok::kInputField), "10");
    box.SetField(lumarok::kInputField, "5");
    box.Ok();
  });
  // The first line asks once, and the second is the body. Its check of the kind leaves the patch
  // alone.
  RunScript(R"((do (int boost 10) (getInt boost "Louder by:" 1 64))
(if (== Event.Kind NOTE) (+= Note.Vel boost)))");
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(0, 60, 60, 105), Event(5, 0xC0, 7), Note(10, 61, 60, 125)));
}

TEST_F(EventBodyTest, EachKindHasItsVariables) {
  EventRecord text = Event(6, Shell().program_events.TextKind());
  Shell().program_events.SetData(text, "words");
  AddTrack(0, {Note(0, 60, 7), Event(1, 0xA1, 1, 2), Event(2, 0xB2, 3, 4), Event(3, 0xC3, 5),
               Event(4, 0xD4, 6), Event(5, 0xE5, 0x7F, 0x3F), text, Event(7, 0xF0, 9)});
  // Each event runs through the whole list, but a variable of another kind leaves it unchanged.
  // Keys and velocities keep their low seven bits: 300 - 256 = 44, and -1 becomes 127. The wheel
  // data 0x7F, 0x3F stand for 8191 - 8192 = -1, and adding 2 gives 1, stored as 1, 0x40.
  RunScript(R"(NIL
    (do (++ Event.Time) (++ Event.Chan) (= Note.Key 300) (= Note.Vel -1) (*= Note.Dur 2)
      (+= KeyAft.Key 10) (+= KeyAft.Val 20) (+= Control.Num 30) (+= Control.Val 40)
      (+= Patch.Num 50) (+= ChanAft.Val 60) (+= Wheel.Val 2)))");

  // Text and 0xF0 events have no channel to raise, so just their time moves.
  text.SetTime(7);
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(1, 44, 14, 127, 1), Event(2, 0xA2, 11, 22), Event(3, 0xB3, 33, 44),
                          Event(4, 0xC4, 55), Event(5, 0xD5, 66), Event(6, 0xE6, 1, 0x40), text,
                          Event(8, 0xF0, 9)));
  EXPECT_EQ(Shell().program_events.DataOf(text), "words");
}

TEST_F(EventBodyTest, AnEventCanChangeItsKind) {
  AddTrack(0, {Note(0, 60)});
  // The variables of the new kind work at once. The wheel stops at its highest value instead of
  // wrapping: 20000 becomes 8191, stored as 127, 127.
  RunScript("(forEachEvent (do (= Event.Kind WHEEL) (= Wheel.Val 20000)))");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Event(0, 0xE0, 127, 127)));
  ExpectRuxError("(forEachEvent (= Event.Kind 145))", 14, "Event.Kind");
}

TEST_F(EventBodyTest, AnEventStopsAtEitherEndOfTheSong) {
  AddTrack(0, {Note(3, 60), Note(10, 61)});
  RunScript("NIL\n(-= Event.Time 5)");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 60), Note(5, 61)));
  // The first note lands on 0 + 16777214 = kMaxTime - 1. The second would pass the end, and stops
  // at kMaxTime.
  RunScript("NIL\n(+= Event.Time 16777214)");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(kMaxTime - 1, 60), Note(kMaxTime, 61)));
}

TEST_F(EventBodyTest, InsertedEventsAreNotVisitedAndAVisitDeletesOnlyItsOwn) {
  AddTrack(0, {Note(0, 60), Note(10, 61), Note(20, 62)});
  // The second delete must not take the following note. The deleted event's time and key can still
  // be read, so key 60 yields 72 at time 10. If that new note were visited in turn, a note with
  // key 84 would appear.
  RunScript(
      "NIL\n(do (if (== Note.Key 60) (do (delete) (delete)))"
      " (insert (+ Event.Time 10) 0 NOTE (+ Note.Key 12) 100 60))");
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(10, 61), Note(10, 72), Note(20, 62), Note(20, 73), Note(30, 74)));
  RunScript("NIL\n(delete)");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre());
}

TEST_F(EventBodyTest, WhatWasDoneBeforeAnErrorIsSortedAndCountsAsAChange) {
  AddTrack(0, {Note(0, 60), Note(10, 61), Note(20, 62)});
  // The first note is moved to 15, then the second one fails on channel 16. The move stays and the
  // track is sorted all the same.
  ExpectRuxError("NIL\n(if (== Note.Key 60) (= Event.Time 15) (= Event.Chan 16))", 14,
                 "Event.Chan");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(10, 61), Note(15, 60), Note(20, 62)));
  EXPECT_GT(Song().ChangeCount(), 0u);

  // Here the note at 10 is deleted and a patch inserted before the program exits. The next script
  // finds both changes settled.
  ExpectRuxError("NIL\n(do (delete) (insert 0 0 PATCH 5) (exit))", 21);
  RunScript("NIL\n(++ Note.Key)");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Event(0, 0xC0, 5), Note(15, 61), Note(20, 63)));
}

TEST_F(EventBodyTest, ARepaintDuringAPauseDoesNotMisplaceTheEvent) {
  const HSTREAM stream = AddTrack(0, {Note(0, 60), Note(10, 70), Note(2000, 80)});
  for (int visit = 0; visit < 2; ++visit) {
    // Reading another event of the stream stands in for a repaint, which moves the engine's
    // position. The visit has to return to its own event before the next one. There are two
    // pauses, since the note at 2000 is out of range.
    ExpectDialog("RUX (pause)", [=](Dialog& box) { lumarok::EventAt(stream, 2), box.Ok(); });
  }
  RunScript("NIL\n(pause (++ Note.Key))");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 61), Note(10, 71), Note(2000, 80)));
}

TEST_F(EventBodyTest, SomeWordsAreOnlyForABodyAndSomeNotForIt) {
  AddTrack(0, {Note(0, 60)});
  AddTrack(1, {Note(0, 60)});
  ExpectRuxError("(index)", 15, "(index)");
  // The third expression comes after the body, so it counts as outside it.
  ExpectRuxError("NIL\nNIL\n(delete)", 15, "(delete)");
  ExpectRuxError("NIL\n(GotoSearch)", 16, "GotoSearch");
  ExpectRuxError("NIL\n(forEachEvent NIL)", 16, "forEachEvent");
  // Track 1 is selected while the body is already at work and is still visited, which brings the
  // count to 2.
  EXPECT_EQ(RunScript("(int n)\n(do (TrackSelect 1 1) (ResetFilter 0 1) (++ n))\nn"), "0 2 ");
}

TEST_F(EventBodyTest, OutsideABodyInsertGoesToTheCurrentTrack) {
  AddTrack(0, {Note(10, 60)});
  // An inserted event goes in front of one already there at the same time. Wheel value -8191 is
  // stored as 1, 0, and a note takes key, velocity and duration in that order.
  RunScript("(do (insert 10 1 WHEEL -8191) (insert 20 2 NOTE 61 90 120) (insert 0 3 CONTROL 7 8))");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Event(0, 0xB3, 7, 8), Event(10, 0xE1, 1, 0),
                                            Note(10, 60), Note(20, 61, 120, 90, 2)));
  EXPECT_GT(Song().ChangeCount(), 0u);

  // This track has no stream yet. The refused inserts must not leave an empty one behind, while
  // the first valid insert creates it.
  Song().current_track = 5;
  ExpectRuxError("(insert 0 0 NOTE 60 100)", 3);
  ExpectRuxError("(insert 0)", 3);
  // 16777216 is one past the last time that an event can have.
  ExpectRuxError("(insert 16777216 0 PATCH 1)", 14, "16777216");
  ExpectRuxError("(insert 0 0 KEYAFT 128 129)", 14, "129");
  ExpectRuxError("(insert 0 0 240 1)", 14, "Event.Kind");
  EXPECT_EQ(Song().StreamOf(5), 0);
  RunScript("(insert 0 0 CHANAFT 9)");
  EXPECT_THAT(EventsOfTrack(5), ElementsAre(Event(0, 0xD0, 9)));
}

}  // namespace
}  // namespace test
