/*
 * Checks when the progress boxes appear, what they show and how they end. The code being timed
 * calls the update method again and again, and that call opens the box once progress_delay has
 * passed, handles the user's input and tells the caller whether to go on. While a box is up the
 * frame is blocked, and it must be free again as soon as the box ends.
 */
#include "app/shell/dialogs/progress.h"

#include <QApplication>

#include "app/shell/controls/semi_static.h"
#include "app/shell/frame/frame.h"
#include "app/shell/settings/settings.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using ProgressTest = ProgramTest;
using State = OngoingProcessBox::State;

// Looks the box up afresh at each use, since it may have closed in between. With no modal widget
// the wrapper simply reports that it is not open.
Dialog BoxOnTop() {
  return Dialog(QApplication::activeModalWidget());
}

TEST_F(ProgressTest, AQuickOperationShowsNothingAndHandlesNoEvents) {
  Shell().settings.progress_delay = 1h;
  bool handled = false;
  QObject receiver;
  // A queued call runs only when events are handled, so it reveals whether ProgressUpdate()
  // entered the event loop before the delay was over.
  QMetaObject::invokeMethod(
      &receiver, [&] { handled = true; }, Qt::QueuedConnection);
  ProgressBox box(Shell(), "Quantize");
  EXPECT_TRUE(box.ProgressUpdate(1, 2));
  EXPECT_FALSE(BoxOnTop().IsOpen());
  EXPECT_FALSE(handled);
}

TEST_F(ProgressTest, ALongOneBlocksTheFrameUntilItIsCancelled) {
  Shell().settings.progress_delay = 0ms;
  ProgressBox box(Shell(), "Quantize", ProgressBox::Cancel::Allowed);
  // Counts this large would overflow 32 bits when multiplied by 100. A position past the total,
  // such as 5 of 4, is shown as 100%.
  EXPECT_TRUE(box.ProgressUpdate(1'000'000'000, 4'000'000'000));
  ASSERT_TRUE(Shell().frame.IsBlocked());
  EXPECT_EQ(BoxOnTop().Caption(), "Quantize");
  EXPECT_EQ(BoxOnTop().Field(kProgressBar), " 25% done");
  EXPECT_TRUE(box.ProgressUpdate(5, 4));
  EXPECT_EQ(BoxOnTop().Field(kProgressBar), "100% done");

  BoxOnTop().Cancel();
  // Cancelling sticks: later updates keep returning false and do not bring the box back.
  EXPECT_FALSE(box.ProgressUpdate(1, 4));
  EXPECT_FALSE(box.ProgressUpdate(2, 4));
  EXPECT_FALSE(Shell().frame.IsBlocked());
}

TEST_F(ProgressTest, WithoutACancelButtonItCannotBeEnded) {
  Shell().settings.progress_delay = 0ms;
  ProgressBox box(Shell(), "Sort");
  box.ProgressUpdate(1, 4);
  PressKey(Qt::Key_Escape);
  EXPECT_FALSE(BoxOnTop().Window()->close());
  EXPECT_TRUE(box.ProgressUpdate(2, 4));
  EXPECT_TRUE(Shell().frame.IsBlocked());
}

TEST_F(ProgressTest, AnOngoingProcessEndsByItsButtons) {
  using Buttons = OngoingProcessBox::Buttons;
  // Return presses Done where there is one and otherwise Cancel.
  const std::tuple<Buttons, Qt::Key, State> cases[] = {
      {Buttons::Cancel, Qt::Key_Return, State::Cancelled},
      {Buttons::Cancel, Qt::Key_Space, State::Cancelled},
      {Buttons::DoneAndCancel, Qt::Key_Return, State::Done},
      {Buttons::DoneAndCancel, Qt::Key_Escape, State::Cancelled},
  };
  for (const auto& [buttons, key, state] : cases) {
    OngoingProcessBox box(Shell(), buttons);
    EXPECT_EQ(box.OngoingProcessUpdate("Count-in", "4"), State::Running);
    EXPECT_EQ(BoxOnTop().Control<SemiStatic>(kOngoingProcessText).Text(), "4");
    PressKey(key);
    EXPECT_EQ(box.KeepAlive(), state);
    EXPECT_FALSE(Shell().frame.IsBlocked());
  }
}

}  // namespace
}  // namespace lumarok
