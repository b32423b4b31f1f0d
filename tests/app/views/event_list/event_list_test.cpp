/*
 * Checks how the event list shows, scrolls, follows and prints a song, mostly without editing it.
 * Tests fill tracks, open the list at ten rows and compare its state (top row, cursor, columns)
 * with the song's position and range. Changes made directly to the song have to be announced with
 * Tell before the list is read again. Below the last event comes an end row, so 35 events make
 * rows 0 to 35.
 */
#include <numeric>

#include <QScrollBar>
#include <QtCore/qtestsupport_core.h>

#include "app/shell/document/program_events.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/document/song_files.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/printing/print_dialogs.h"
#include "tests/app/views/event_list/event_list_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using EventListTest = EventListFixture;

TEST_F(EventListTest, ABlankTrackGetsAMutedStreamAndTheCaptionFollowsItsName) {
  Open({4});
  // The track had no stream before; opening the list gave it one.
  EXPECT_EQ(SEQGETSTREAMPARAM(Song().StreamOf(4), StreamMute), 1);
  EXPECT_EQ(List().windowTitle(), "Event List - Track 5");
  SEQSETSTREAMNAME(Song().StreamOf(4), "Bass");
  Tell({ChangeCode::TrackName, 4});
  EXPECT_EQ(List().windowTitle(), "Event List - Track 5: Bass");

  RunCommand(CommandId::DosTrackPane);
  EXPECT_FALSE(FindView<EventList>());
  Song().tracks[1].selected = true;
  // Track 5 is still selected from the first opening, so with track 2 there are now two.
  RunCommand(CommandId::DosEventList);
  EXPECT_EQ(List().windowTitle(), "Event List - multiple tracks");
}

TEST_F(EventListTest, ShowsEveryKindOfEvent) {
  EventRecord text = EventRecord::Make(121, Shell().program_events.TextKind());
  // The line break is shown as a space, so that the text stays on one line.
  Shell().program_events.SetData(text, "Verse\r1");
  const HSTREAM stream =
      AddTrack(1, {Note(0, 61, 130), EventRecord::Make(0, 0xA1, 60, 9),
                   EventRecord::Make(0, 0xB2, 7, 99), EventRecord::Make(0, 0xC3, 200),
                   EventRecord::Make(0, 0xD4, 33, 1), EventRecord::Make(0, 0xEF, 127, 63),
                   EventRecord::Make(0, 0xF0, 255), text, EventRecord::Make(121, 16)});
  SEQSETSTREAMPARAM(stream, StreamPort, 200);
  Open({1});
  // Channels are shown from 1. A duration of 130 is one beat and 10 ticks, and wheel data 127, 63
  // is 63 * 128 + 127 - 8192 = -1.
  const char* const values[] = {
      "1, Note, Db5, 100, 1:010", "2, KeyAft, C 5, 9", "3, Contrl, 7, 99", "4, Patch, -none-",
      "5, ChanAft, 33",           "16, Wheel, -1",     "n/a, Sysx, 255"};
  for (int row = 0; const char* value : values) {
    EXPECT_EQ(Row(row++), QString("2, 00:00:00:00, 1:1:000, ") + value);
  }
  // Tick 121 is one tick into beat 2. At 0.6 seconds a beat that is 0.605 seconds, or frame 18 of
  // 30.
  EXPECT_EQ(Row(7), "2, 00:00:00:18, 1:2:001, n/a, Text, Verse 1");
  EXPECT_TRUE(Row(8).contains("n/a, ???"));

  // The offset alters the spelling and not the key shown: 61 goes from Db5 to C#5.
  SEQSETSTREAMPARAM(stream, StreamKeyOffset, -2);
  EXPECT_TRUE(Row(0).contains("C#5"));
}

TEST_F(EventListTest, KeysMoveTheCursorAndNow) {
  AddTrack(0, Notes(35));
  SetNow(75);
  Open();
  // The notes are 10 ticks apart, so the first one not before 75 is row 8, at 80.
  EXPECT_EQ(State().top_row, 8u);
  const struct {
    Qt::Key key;
    int presses;
    // The highest top row reached is 26, where rows 26 to 35 fill the window and the end row is at
    // its foot.
    uint32_t top, cursor;
  } steps[] = {{Qt::Key_Up, 1, 7, 7},         {Qt::Key_Down, 9, 7, 16},
               {Qt::Key_Down, 1, 8, 17},      {Qt::Key_PageDown, 1, 18, 18},
               {Qt::Key_PageDown, 1, 26, 35}, {Qt::Key_Down, 1, 26, 35},
               {Qt::Key_PageUp, 1, 16, 25},   {Qt::Key_PageUp, 2, 0, 0},
               {Qt::Key_End, 1, 26, 35},      {Qt::Key_Home, 1, 0, 0}};
  for (const auto& step : steps) {
    for (int press = 0; press < step.presses; ++press) PressKey(step.key), Advance(1ms);
    EXPECT_EQ(State().top_row, step.top);
    EXPECT_EQ(State().cursor_row, step.cursor);
    // The end row has no time of its own, so Now stays on the last note, at 340.
    EXPECT_EQ(Song().Now(), 10 * std::min(step.cursor, 34u));
  }

  // The first arrow only brings the cursor back.
  ClickCell(8, kMbtColumn);
  List().ScrollBar(Qt::Vertical).setValue(20);
  PressKey(Qt::Key_Down);
  EXPECT_EQ(State().top_row, 3u);
  EXPECT_EQ(State().cursor_row, 8u);
  EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(EventListTest, ANarrowWindowScrollsByColumns) {
  Open();
  QScrollBar& bar = List().ScrollBar(Qt::Horizontal);
  EXPECT_FALSE(bar.isVisible());
  QWidget& window = *List().parentWidget();
  const QSize size = window.size();
  window.resize(size.width() * 3 / 4, size.height());
  // Seven presses lead from the track column to the last one. The other two show that the cursor
  // stops there and does not wrap.
  for (int press = 0; press < 9; ++press) PressKey(Qt::Key_Tab);
  EXPECT_EQ(State().cursor_column, kDurationColumn);
  EXPECT_TRUE(bar.isVisible());
  EXPECT_GT(bar.value(), 0);
  PressKey(Qt::SHIFT | Qt::Key_Backtab);
  EXPECT_EQ(State().cursor_column, kData2Column);
  window.resize(size);
  Settle();
  EXPECT_FALSE(bar.isVisible());
  // Once all columns fit again the list goes back to its first column by itself.
  EXPECT_EQ(State().first_column, kMarginColumn);
}

TEST_F(EventListTest, TheMarginMarksFromAndThru) {
  AddTrack(0, Notes(30));
  Open();
  const auto range = [&] { return std::pair<int, int>(Song().from, Song().thru); };
  // Reads the middle of the margin cell, where a marked row is dark.
  const auto is_inverted = [&](int row) {
    return Table()->grab().toImage().pixelColor(Cell(row, 0)).lightness() < 100;
  };
  MouseDrag(Table(), {Cell(0, 0), Cell(1, 0), Cell(2, 0)});
  EXPECT_EQ(range(), std::pair(0, 20));
  MouseDrag(Table(), {Cell(3, 0), Cell(8, 0), Cell(2, 0), Cell(5, 0)});
  // The row where the drag began is no fixed anchor. Going up to row 2 sets From to 20, and coming
  // back to row 5 moves Thru to 50 and leaves From there.
  EXPECT_EQ(range(), std::pair(20, 50));
  EXPECT_TRUE(is_inverted(2) && is_inverted(5) && !is_inverted(1) && !is_inverted(6));

  for (const int row : {4, 1, 7}) {
    MouseClick(Table(), Cell(row, 0), {.modifiers = Qt::ShiftModifier});
  }
  // Row 1 sets From to 10 and row 7 sets Thru to 70, both outside the former range.
  EXPECT_EQ(range(), std::pair(10, 70));

  const QPoint below(2, Table()->height() + 20);
  MousePress(Table(), Cell(4, 0));
  MouseMove(Table(), below);
  // The pointer rests below the table and the list scrolls on by itself, so the test has to let
  // events run until it has.
  EXPECT_TRUE(QTest::qWaitFor([&] { return State().top_row >= 3; }));
  MouseRelease(Table(), below);
  // Thru is on the row just below the ten in view. How far the list got depends on timing, so the
  // value is worked out from the top row.
  EXPECT_EQ(range(), (std::pair<int, int>(40, 10 * (State().top_row + 10))));
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(EventListTest, FollowsPlaybackAndRefusesEditsMeanwhile) {
  AddTrack(0, Notes(100));
  Open();
  PressKey(Qt::Key_Space);
  // Rounds up to the first note not before Now: 75 gives 84 / 10 = 8, and 80 gives 8 as well.
  const auto is_at_now = [&] { return State().cursor_row == (Song().Now() + 9) / 10; };
  // At 5 ms a tick this is about 50 ticks, so the cursor is near row 5 and nothing needs to scroll
  // yet.
  Advance(250ms);
  EXPECT_TRUE(is_at_now() && State().cursor_row > 0);
  EXPECT_EQ(State().top_row, 0u);

  for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_End, Qt::Key_Right}) {
    PressKey(key);
  }
  PressKey(Qt::Key_Return);
  ClickCell(1, kKindColumn);
  QScrollBar& bar = List().ScrollBar(Qt::Vertical);
  MouseClick(&bar, bar.rect().center());
  // Seven inputs give three beeps; the others are silent. Moving right is still allowed, which is
  // why the cursor is one column on, while the click and the scroll bar change nothing.
  EXPECT_EQ(TakeBeeps(), 3);
  EXPECT_EQ(State().cursor_column, kSmpteColumn);
  EXPECT_EQ(State().top_row, 0u);
  EXPECT_EQ(EventsOfTrack(0), Notes(100));

  Advance(1000ms);
  EXPECT_TRUE(QTest::qWaitFor(is_at_now));
  // By now about 250 ticks have gone by, some 25 rows, so the list must have scrolled to keep the
  // cursor in view.
  EXPECT_TRUE(State().top_row > 0 && State().CursorInView());
}

TEST_F(EventListTest, FollowsItsTracksThroughRenumberingAndEndsWithThem) {
  AddTrack(0, {Note(0, 60)});
  AddTrack(1, {Note(0, 62)});
  Open({0, 1});
  std::array<uint16_t, kTrackCount> numbers;
  std::iota(numbers.begin(), numbers.end(), 0);
  std::swap(numbers[0], numbers[5]);
  std::swap(Song().tracks[0], Song().tracks[5]);
  // Indexed by the old number, with the new one as the value. The tracks themselves are swapped
  // first, so that list and song agree when the message arrives.
  Tell({.code = ChangeCode::TracksRenumbered, .new_numbers = &numbers});
  // Both notes are at time 0 and the lower track comes first, so the order of the rows turns
  // round.
  EXPECT_TRUE(Row(0).startsWith("2, ") && Row(0).contains("D 5"));
  EXPECT_TRUE(Row(1).startsWith("6, ") && Row(1).contains("C 5"));

  PressKey(Qt::Key_End);
  DeleteEventAt(Song().StreamOf(5), 0);
  Tell({ChangeCode::Events, 5});
  // The cursor was on end row 2; with one event left it is drawn back to the new end row.
  EXPECT_EQ(State().cursor_row, 1u);
  // Track 0 is no longer one of the list's, so losing it changes nothing. Losing track 5 closes
  // the view, although track 1 is still there.
  Tell({ChangeCode::StreamDestroyed, 0});
  ASSERT_TRUE(FindView<EventList>());
  Tell({ChangeCode::StreamDestroyed, 5});
  EXPECT_FALSE(FindView<EventList>());
}

TEST_F(EventListTest, PrintsEveryRowOfARealSong) {
  ASSERT_TRUE(Shell().files.OpenDocumentFile(
      "/usr/share/games/openttd/baseset/openmsx/train_filled_with_cash.mid"));
  SetSongText(Song(), kTitleText, "Train");
  SelectTracks(Shell(), Selection::Select, kAllTracks);
  Open();
  ExpectDialog("Print Setup", [](Dialog& dialog) {
    dialog.SetField(kPrinterCombo, "PDF file");
    dialog.SetField(kPaperCombo, "A4");
    dialog.Ok();
  });
  RunCommand(CommandId::PrintSetup);
  const QStringList pages = PrintToPdf([&] { RunCommand(CommandId::Print); });

  constexpr int kRowsOnA4 = 63;
  const uint32_t total = State().events.Total();
  ASSERT_GT(total, 500u);
  // Rounds up to whole pages: 501 rows would need (501 + 62) / 63 = 8.
  ASSERT_EQ(pages.size(), (total + kRowsOnA4 - 1) / kRowsOnA4);
  uint32_t row = 0;
  for (int page = 0; page < pages.size(); ++page) {
    const QStringList lines = LinesOf(pages[page]);
    EXPECT_EQ(lines[0], QString("\"Train\" Page %1").arg(page + 1));
    EXPECT_EQ(lines[1], "Trk Hr:Mn:Sc:Fr M:B:T Chn Kind Values");
    // Two heading lines come first on each page. The row count runs on over the pages, so a row
    // lost or printed twice at a page break shows up.
    for (const QString& line : lines.mid(2)) {
      // The printed text has single spaces where Row puts commas.
      ASSERT_EQ(line, Row(row++).replace(", ", " ").simplified());
    }
  }
  EXPECT_EQ(row, total);

  InPreview([&] { RunCommand(CommandId::PrintPreview); },
            [&](Dialog&) { EXPECT_EQ(StatusText(), QString("Page 1 of %1").arg(pages.size())); });
}

}  // namespace
}  // namespace lumarok
