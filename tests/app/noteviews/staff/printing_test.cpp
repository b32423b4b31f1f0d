/*
 * Checks printing and the print preview from the user's side, by running commands, pressing keys
 * and reading the text of the pages. One test draws a page straight into an image to look at its
 * pixels. Dialogs and messages are announced before the action that raises them, so the order of
 * those calls matters. The preview helpers run their callback while the preview is open.
 */
#include <QPainter>

#include "app/noteviews/staff/printing/rastral_size.h"
#include "app/noteviews/staff/printing/score_pages.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/frame/frame.h"
#include "app/shell/printing/print_preview.h"
#include "tests/app/noteviews/staff/staff_fixture.h"

namespace lumarok::staff {
namespace {

using namespace test;
using testing::ElementsAre;

class StaffPrintingTest : public StaffTest {
 protected:
  QStringList Print() {
    return PrintToPdf([&] { RunCommand(CommandId::Print); });
  }
  void Preview(const std::function<void(Dialog&)>& use) {
    InPreview([&] { RunCommand(CommandId::PrintPreview); }, use);
  }
  // Needs an open preview, where the key brings up the dialog. The handler is registered first,
  // because it has to be in place when the key is pressed.
  void ChooseRastralSize(int size) {
    ExpectDialog("Staff View Print Configure", [size](Dialog& dialog) {
      dialog.SelectRow(kRastralSizeList, size);
      dialog.Ok();
    });
    PressKey(Qt::Key_N);
  }
};

TEST_F(StaffPrintingTest, TheFirstPageHasTheSongsTextsAndEachSystemItsMeasureNumber) {
  RestartWith("[Lumarok]\nStaffViewPrintLumarokText=1\nStaffViewPrintWindowText=1\n");
  SetSongText(Song(), kTitleText, "Air & Variations");
  SetSongText(Song(), kSubtitleText, "for two hands");
  SetSongText(Song(), kAuthorText, "A. Nonymous");
  SetSongText(Song(), kCopyrightText, "");
  SetSongText(Song(), kInstructionsText, "Slowly");
  // The second note is in measure 21, so with four measures to a system the last one starts there,
  // on page two.
  OpenWith({Note(0, 40), Note(20 * 480, 80)});
  const QStringList pages = Print();
  ASSERT_EQ(pages.size(), 2);
  EXPECT_THAT(LinesOf(pages[0]), ElementsAre("1", "Air & Variations", "for two hands",
                                             "A. Nonymous", "Quorvane Professional",
                                             "Staff - Track 1", "Slowly", "1", "5", "9", "13"));
  EXPECT_THAT(LinesOf(pages[1]), ElementsAre("2", "17", "21"));
}

TEST_F(StaffPrintingTest, PrintsThroughTheLastMeasureThatHasANotehead) {
  // The first system has room for four measures.
  const std::pair<EventRecord, QString> cases[] = {
      {Note(1800, 72, 120), "1"}, {Note(1800, 72, 240), "5"}, {Note(1915, 72, 10), "5"}};
  OpenWith({Note(0, 72, 120)});
  for (const auto& [note, last_system] : cases) {
    // The new stream is in the track before the old one is destroyed. A note that ends at 1920
    // stays in measure 4; one that sounds past it, or begins at 1915 and rounds up to it, needs
    // the system at measure 5.
    SEQDESTROYSTREAM(std::exchange(Song().tracks[0].stream, AddStream(Sequence(), {note})));
    EXPECT_EQ(LinesOf(Print().value(0)).back(), last_system) << note.Time();
  }
}

TEST_F(StaffPrintingTest, ALineOfStavesEndsWithTheBarlineOfItsLastMeasure) {
  OpenWith({Note(0, 72, 120), Note(2400, 72, 120)});
  constexpr int kDpi = 150;
  QImage page(QSize(8, 11) * kDpi, QImage::Format_RGB32);
  page.fill(Qt::white);
  ScorePages pages(Shell(), State().score, {});
  ASSERT_TRUE(pages.Begin({page.size(), kDpi, kDpi, &page}));
  QPainter painter(&page);
  pages.DrawPage(painter, 1);
  // Painting ends before the pixels are read.
  painter.end();

  // The longest black run of a row is a staff line; its end, the last barline.
  const auto right_end = [&](int y) {
    // Scans in from the right edge to the first black pixel, and gives 0 for a row without one.
    int x = page.width() - 1;
    while (x > 0 && page.pixelColor(x, y) != Qt::black) --x;
    return x;
  };
  int top_line = 0;
  for (int y = 0; y < page.height() && !top_line; ++y) {
    // Two points of the row must be black, which a staff line meets and a single letter or stem
    // does not.
    if (page.pixelColor(page.width() / 2, y) == Qt::black &&
        page.pixelColor(page.width() / 3, y) == Qt::black) {
      top_line = y;
    }
  }
  ASSERT_GT(top_line, 0);
  const int end = right_end(top_line);
  // The page is 1200 pixels wide, so the line has to end before 1200 - 75 - 30 = 1095.
  EXPECT_LT(end, page.width() - kDpi / 2 - 2 * kDpi / 10);
  // Brings the space between staff lines from the resolution of the pane to that of the page. Four
  // spaces are the height of the staff, over which the barline must be unbroken.
  const int space = State().window.metrics.space * kDpi / Pane()->logicalDpiY();
  for (int y = top_line; y < top_line + 4 * space; ++y) {
    EXPECT_EQ(page.pixelColor(end, y), Qt::black) << y - top_line;
  }
}

TEST_F(StaffPrintingTest, ThePreviewIsLaidOutAnewForAnotherSizeAndLeavesTheViewAlone) {
  OpenWith({Note(0, 40), Note(40 * 480, 80)});
  // Moves within the view first, so that the picture compared at the end is not just that of a
  // newly opened one.
  PressKey(Qt::Key_Right), PressKey(Qt::Key_Down);
  const QImage before = Picture();
  Preview([&](Dialog& preview) {
    EXPECT_EQ(StatusText(), "Page 1 of 3");
    EXPECT_EQ(PrintToPdf([&] { preview.Click(kPreviewPrint), Settle(); }).size(), 3);
    PressKey(Qt::Key_End);
    EXPECT_EQ(StatusText(), "Page 3 of 3");
    ChooseRastralSize(8);
    // The smaller size puts all on one page, and the preview goes back from page 3 to the first.
    EXPECT_EQ(StatusText(), "Page 1 of 1");
  });
  EXPECT_EQ(Setting("Staff View", "RastralSizePrint"), "8");
  EXPECT_EQ(Picture(), before);
}

TEST_F(StaffPrintingTest, SaysOnceThatTheStavesOrAMeasureDoNotFit) {
  // A measure of 15 quarters, widened further by the sixteenths and the second in it.
  SEQINSMETER(Sequence(), 2, 0, MakeMeter(15, 2));
  AddSelectedTracks(16, {Note(480, 72, 30), Note(510, 72, 30), Note(510, 74, 30), Note(540, 72)});
  Open();
  ExpectMessage("At this rastral size, 16 staves cannot fit on a page.");
  Preview([&](Dialog&) {
    // Draws the preview again, for which no second message is expected.
    Shell().frame.repaint();
    ExpectDialog("Staff View Print Configure", [&](Dialog& dialog) {
      dialog.SelectRow(kRastralSizeList, 8);
      // Registered inside the dialog, as Ok lays the pages out again. At size 8 the complaint is
      // about the measure and no longer about the staves.
      ExpectMessage("Measure 2 is too wide to fit on a line.");
      dialog.Ok();
    });
    PressKey(Qt::Key_N);
  });
}

}  // namespace
}  // namespace lumarok::staff
