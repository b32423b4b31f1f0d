/*
 * Feeds mouse events to the fader, knob, toggle, text and spinner, and compares the callbacks they
 * make or the pixels they paint with exact expectations. The fixture gathers callbacks as strings
 * in one list, so a test checks values and their order together, and reading the list empties it.
 * Painting tests grab the widget as an image. The spinner test takes over the widget's own timer
 * and triggers the timeouts itself.
 */
#include <string>
#include <vector>

#include <QCursor>
#include <QDir>
#include <QTimer>
#include <gmock/gmock.h>

#include "app/shell/controls/chk_bit.h"
#include "app/shell/controls/fade_ctrl.h"
#include "app/shell/controls/icons.h"
#include "app/shell/controls/knob_ctrl.h"
#include "app/shell/controls/semi_static.h"
#include "app/shell/controls/spin_ctrl.h"
#include "tests/support/edge_colors.h"
#include "tests/support/user_input.h"

namespace test {
namespace {

using namespace lumarok;
using testing::ElementsAre;

class ControlsTest : public testing::Test {
 protected:
  // Keeps only the pointer, so the text has to outlive the callback, as a string literal does.
  auto Note(const char* what) {
    return [this, what] { reports_.push_back(what); };
  }
  void Watch(ValueControl& control) {
    control.on_press = Note("press");
    control.on_release = Note("release");
    control.on_value = [this](int value) { reports_.push_back(std::to_string(value)); };
    control.on_hover = [this](std::optional<int> value) {
      reports_.push_back(value ? "over " + std::to_string(*value) : "left");
    };
  }
  std::vector<std::string> Reports() { return std::exchange(reports_, {}); }

  // From 0 at y = 7 + `track_length` to 127 at y = 7, with its slot at x = 10.
  void Prepare(FadeCtrl& fader, int track_length) {
    fader.setFrameStyle(QFrame::NoFrame);
    fader.resize(20, track_length + 14);
    fader.SetFaderRange(0, 127);
    Watch(fader);
  }

 private:
  std::vector<std::string> reports_;
};

TEST_F(ControlsTest, AFaderFollowsADragAndRefusesTheProgramMeanwhile) {
  FadeCtrl fader;
  Prepare(fader, 60);
  // Setting returns the value held before, and 200, being outside the range, leaves 5 in place.
  EXPECT_EQ(fader.SetFaderValue(5), 0);
  EXPECT_EQ(fader.SetFaderValue(200), 5);
  EXPECT_EQ(fader.Value(), 5);

  // At y = 37 the pointer is 30 of 60 pixels up, which makes 63.5 and is reported as 64.
  MousePress(&fader, {2, 37});
  EXPECT_EQ(fader.SetFaderValue(1), std::nullopt);
  // The new range does not touch the drag in progress, which still reaches 127. Beyond the track
  // the value stays at its end, so -90 after -50 reports nothing more.
  fader.SetFaderRange(0, 10);
  for (const int y : {-50, -90, 500}) MouseMove(&fader, {2, y});
  MouseRelease(&fader, {2, 500});
  EXPECT_THAT(Reports(), ElementsAre("press", "64", "127", "0", "release"));
  EXPECT_EQ(fader.SetFaderValue(100), 0);
}

TEST_F(ControlsTest, EachPixelOfADragStepsTheFaderByOneHoweverLongItIs) {
  struct Case {
    int track_length;
    std::vector<QPoint> path;
    std::vector<std::string> reports;
  };
  // On 60 pixels a pixel is worth about 2.1 values and on 160 about 0.8, yet each one-pixel move
  // counts for exactly one. On 508 a value takes four pixels: four single steps lead from 100 to
  // 104, and the jump to y = 107, which is 408 pixels up, falls back to 102.
  const Case cases[] = {
      {60,
       {{2, 37}, {2, 36}, {2, 35}, {2, 34}, {2, 33}, {2, 34}},
       {"press", "64", "65", "66", "67", "68", "67", "release"}},
      {160,
       {{2, 104}, {2, 103}, {2, 102}, {2, 101}, {2, 100}, {2, 99}},
       {"press", "50", "51", "52", "53", "54", "55", "release"}},
      // Steps run ahead of the pointer, and a longer move comes back to it.
      {508,
       {{2, 115}, {2, 114}, {2, 113}, {2, 112}, {2, 111}, {2, 107}},
       {"press", "100", "101", "102", "103", "104", "102", "release"}},
  };
  for (const Case& test : cases) {
    FadeCtrl fader;
    Prepare(fader, test.track_length);
    MouseDrag(&fader, test.path);
    EXPECT_EQ(Reports(), test.reports) << test.track_length;
  }
}

TEST_F(ControlsTest, WhileTheThumbStaysTheFaderPutsThePointerBack) {
  FadeCtrl fader;
  Prepare(fader, 60);
  fader.show();
  const auto pointer = [&] { return fader.mapFromGlobal(QCursor::pos()); };
  QCursor::setPos(fader.mapToGlobal(QPoint(2, 37)));
  MousePress(&fader, pointer());
  std::vector<int> heights;
  // Every round goes one pixel up from where the fader left the pointer. Value 65 puts the thumb
  // at 36, and 66 is drawn there as well, so the pointer that had gone to 35 returns to 36; only
  // 67 lets it stay at 35.
  for (int step = 0; step < 5; ++step) {
    const QPoint place = pointer() - QPoint(0, 1);
    QCursor::setPos(fader.mapToGlobal(place));
    MouseMove(&fader, place);
    heights.push_back(pointer().y());
  }
  MouseRelease(&fader, pointer());
  EXPECT_THAT(Reports(), ElementsAre("press", "64", "65", "66", "67", "68", "69", "release"));
  // 65 and 66 share a pixel, and so do 67 and 68.
  EXPECT_THAT(heights, ElementsAre(36, 36, 35, 35, 34));
}

TEST_F(ControlsTest, FadersAndTextsAreSunkenIntoTheirSurface) {
  FadeCtrl fader;
  fader.resize(20, 80);
  SemiStatic text(nullptr, Qt::AlignLeft, SemiStatic::Border::Sunken);
  text.resize(60, 20);
  for (QWidget* widget : std::initializer_list<QWidget*>{&fader, &text}) {
    EXPECT_EQ(EdgesOf(*widget), SunkenEdges(*widget)) << widget->metaObject()->className();
  }
}

TEST_F(ControlsTest, TheThumbIsRaisedAndADisabledOneIsInverted) {
  FadeCtrl fader;
  Prepare(fader, 60);
  fader.SetFaderValue(127);
  const QRect thumb(0, 1, 20, 13);  // Centred on the top of the track.
  const QImage enabled = fader.grab().toImage().copy(thumb);
  const QPalette& colors = fader.palette();
  EXPECT_EQ(enabled.pixel(0, 0), colors.color(QPalette::Dark).rgb());
  EXPECT_EQ(enabled.pixel(1, 1), QColor(Qt::white).rgb());
  EXPECT_EQ(enabled.pixel(1, 11), QColor(Qt::white).rgb());
  EXPECT_EQ(enabled.pixel(18, 11), colors.color(QPalette::Button).rgb());
  EXPECT_EQ(enabled.pixel(10, 6), QColor(Qt::red).rgb());

  fader.setEnabled(false);
  QImage inverted = enabled;
  inverted.invertPixels();
  EXPECT_EQ(fader.grab().toImage().copy(thumb), inverted);
}

TEST_F(ControlsTest, TheSlotPreviewsAValueAndAClickTakesIt) {
  FadeCtrl fader;
  Prepare(fader, 60);
  // Column 2 is beside the slot and column 10 on it, so the first place reports nothing and the
  // return to column 2 ends the preview.
  for (const QPoint place : {QPoint(2, 37), {10, 37}, {2, 37}, {10, 37}, {10, 36}}) {
    MouseHover(&fader, place);
  }
  EXPECT_EQ(fader.SetFaderValue(1), std::nullopt);
  MousePress(&fader, {10, 36});
  // Cancelling ends the press, so the move and the release after it yield no value and no release.
  fader.CancelMode();
  MouseMove(&fader, {10, 10});
  MouseRelease(&fader, {10, 10});
  EXPECT_THAT(Reports(),
              ElementsAre("over 64", "left", "over 64", "over 65", "press", "65", "left"));
}

TEST_F(ControlsTest, AKnobTurnsOverTheTopAndSnapsAtTheBottom) {
  KnobCtrl knob;
  knob.resize(40, 40);
  const QImage without_range = knob.grab().toImage();
  knob.SetKnobRange(0, 127);
  EXPECT_EQ(without_range, knob.grab().toImage());  // Both point to the minimum.
  Watch(knob);
  // Left, top and right stand for 1/6, 1/2 and 5/6 of the range: 21.2, 63.5 and 105.8, cut to
  // whole numbers. Just right of the lowest point the knob is at 127, and two pixels further left
  // it is at 0.
  MouseDrag(&knob, {{0, 20}, {20, 0}, {40, 20}, {21, 40}, {19, 40}});
  EXPECT_THAT(Reports(), ElementsAre("press", "21", "63", "105", "127", "0", "release"));
}

TEST_F(ControlsTest, AKnobIsLitFromTheUpperLeftAndADisabledOneIsInverted) {
  KnobCtrl knob;
  knob.resize(40, 40);
  knob.SetKnobRange(0, 127);
  const QRgb white = QColor(Qt::white).rgb();
  const QRgb shadow = knob.palette().color(QPalette::Dark).rgb();
  const QRgb face = knob.palette().color(QPalette::Button).rgb();
  const QPoint below_centre(20, 34);  // Where the pointer never goes.
  EXPECT_EQ(EdgesOf(knob), EdgeColors(white, white, shadow, shadow));
  EXPECT_EQ(knob.grab().toImage().pixel(below_centre), face);

  // Flips the three colour channels and leaves alpha alone, so the result can equal an opaque
  // pixel.
  const auto inverted = [](QRgb color) { return color ^ RGB_MASK; };
  knob.setEnabled(false);
  EXPECT_EQ(EdgesOf(knob),
            EdgeColors(inverted(white), inverted(white), inverted(shadow), inverted(shadow)));
  EXPECT_EQ(knob.grab().toImage().pixel(below_centre), inverted(face));
}

TEST_F(ControlsTest, ADoubleClickIsAClickAndThenItself) {
  ChkBit toggle;
  toggle.on_click = Note("click");
  toggle.on_double_click = Note("double");
  MouseDoubleClick(&toggle, {3, 3});
  // The double click toggles only once, and neither SetState nor the right button calls back.
  EXPECT_TRUE(toggle.State());
  toggle.SetState(false);
  MouseClick(&toggle, {3, 3}, {Qt::RightButton});
  EXPECT_FALSE(toggle.State());
  EXPECT_THAT(Reports(), ElementsAre("click", "double"));

  SemiStatic text;
  text.on_click = Note("click");
  text.on_double_click = Note("double");
  MouseDoubleClick(&text, {3, 3});
  EXPECT_THAT(Reports(), ElementsAre("click", "double"));
}

TEST_F(ControlsTest, ASpinnerStepsAtOnceThenAfterAPauseAndThenQuickly) {
  SpinCtrl spinner;
  spinner.resize(16, 20);
  // The steps with the wait that follows each. The test is the clock, so none comes by itself.
  QTimer& timer = *spinner.findChild<QTimer*>();
  std::vector<std::pair<SpinStep, int>> steps;
  spinner.on_step = [&](SpinStep step) {
    // The interval is read before the restart overwrites it; the hour keeps the timer from firing
    // during the test.
    steps.emplace_back(step, timer.interval());
    timer.start(std::chrono::hours(1));
  };
  const auto time_out = [&timer] { QMetaObject::invokeMethod(&timer, "timeout"); };

  MousePress(&spinner, {8, 4});
  time_out();
  MouseMove(&spinner, {8, 15});
  // At x = 80 the pointer is outside the spinner, which is 16 wide, and the timeout there adds no
  // step.
  MouseMove(&spinner, {80, 15});
  time_out();
  MouseRelease(&spinner, {80, 15});
  // The last step left the timer running for an hour, so it is the release that stopped it.
  EXPECT_FALSE(timer.isActive());
  MouseClick(&spinner, {8, 4}, {Qt::RightButton});

  using enum SpinStep;
  EXPECT_THAT(steps, ElementsAre(std::pair(LineUp, 500), std::pair(LineUp, 50),
                                 std::pair(LineDown, 500), std::pair(PageUp, 500)));
}

TEST_F(ControlsTest, EveryIconDrawsSomething) {
  const QFileInfoList files = QDir(":/icons").entryInfoList();
  ASSERT_FALSE(files.isEmpty());
  for (const QFileInfo& file : files) {
    const QImage image = LoadIcon(file.completeBaseName()).pixmap(32).toImage();
    // Same size and format but fully transparent, so any visible pixel makes the two differ.
    QImage blank = image;
    blank.fill(Qt::transparent);
    EXPECT_NE(image, blank) << file.fileName().toStdString();
  }
  EXPECT_EQ(LoadCursor("Lumarok", {3, 4}).pixmap().size(), QSize(32, 32));
}

}  // namespace
}  // namespace test
