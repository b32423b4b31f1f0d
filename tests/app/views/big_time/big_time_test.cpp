/*
 * Opens the Big Time view by its menu command and checks its text, window title, font and colours.
 * Each test steers the program through the fixture, by the song position, the mouse or a dialog,
 * and then reads the view back. A restart shows what outlives the view.
 */
#include "app/views/big_time/big_time.h"

#include "app/shell/view/view_window.h"
#include "tests/support/program_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class BigTimeTest : public ProgramTest {
 protected:
  BigTime& Open() {
    RunCommand(CommandId::ViewBigTime);
    return *FindView<BigTime>();
  }

  static QColor BackgroundOf(BigTime& view) { return view.grab().toImage().pixelColor(0, 0); }
};

TEST_F(BigTimeTest, AClickSwitchesToSmpteForGood) {
  SetNow(481);
  EXPECT_EQ(Open().Text(), "2:01:001");
  MouseClick(&Open(), {5, 5});
  EXPECT_EQ(Open().Text(), "00:00:02:12");
  Restart();
  EXPECT_EQ(Open().Text(), "00:00:00:00");
}

TEST_F(BigTimeTest, MinimisedItsTitleHasTheMeasureAndTheBeat) {
  QWidget& window = *ViewWindow::Of(&Open());
  window.showMinimized();
  // Measure 2 starts at tick 480, and 250 ticks further on is beat 3, which runs from 240 to 359
  // at 120 ticks a beat.
  SetNow(480 + 250);
  EXPECT_EQ(window.windowTitle(), "2:3 - Big Time");
  Open();
  EXPECT_EQ(window.windowTitle(), "Big Time");
}

TEST_F(BigTimeTest, TheChosenFontResizesTheWindowAndIsWritten) {
  BigTime& view = Open();
  const int old_width = view.width();
  EXPECT_EQ(view.font().pointSize(), 30);
  EXPECT_EQ(BackgroundOf(view), Qt::black);
  ExpectDialog("Font", [&](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kFontColorList), "Light Red");
    dialog.SetField(kFontColorList, "Light Blue");
    dialog.SetField(kFontSizeField, "97");
    // 97 is one above the range: the dialog stays open after the message, so 60 can still be
    // entered.
    ExpectMessage("Number must be 18..96.");
    dialog.Ok();
    dialog.SetField(kFontSizeField, "60");
    dialog.Ok();
  });
  MouseClick(&view, {5, 5}, {Qt::RightButton});
  EXPECT_GT(view.width(), old_width * 3 / 2);
  EXPECT_EQ(Setting("Big Time", "FontName"), "Arial");
  EXPECT_EQ(Setting("Big Time", "FontSize"), "60");
  // 255 * 65536, which is full blue in the third byte with no green or red.
  EXPECT_EQ(Setting("Big Time", "FontColor"), "16711680");
}

TEST_F(BigTimeTest, AMissingFaceFallsBackAndBlackStandsOnWhite) {
  RestartWith("[Big Time]\nFontName=No Such Face\nFontColor=0\n");
  EXPECT_EQ(Open().font().pointSize(), 8);
  EXPECT_EQ(BackgroundOf(Open()), Qt::white);
}

}  // namespace
}  // namespace test
