/*
 * Answers message boxes with real key presses and clicks and checks what the caller gets back. The
 * calls block, so a test hands ExpectDialog the user's actions first and then makes the call that
 * opens the box.
 */
#include "app/shell/dialogs/message_boxes.h"

#include <QApplication>
#include <QLabel>

#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using MessageBoxTest = ProgramTest;

TEST_F(MessageBoxTest, AQuestionIsAnsweredByItsLettersItsDefaultOrEscape) {
  // default_button counts from 0, so 1 makes No the button that Return presses.
  const std::pair<Qt::Key, Answer> cases[] = {
      {Qt::Key_Y, Answer::Yes}, {Qt::Key_Return, Answer::No}, {Qt::Key_Escape, Answer::Cancel}};
  for (const auto& [key, answer] : cases) {
    ExpectDialog("Quorvane Professional", [key = key](Dialog&) { PressKey(key); });
    EXPECT_EQ(AskYesNoCancel("Save it?", {.default_button = 1}), answer);
  }
  EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(MessageBoxTest, HelpLeavesTheQuestionOpen) {
  ExpectDialog("MESSAGEBOX", [](Dialog& dialog) {
    dialog.Click(kMessageHelpButton);
    Settle();
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Click(static_cast<int>(Answer::Yes));
  });
  EXPECT_TRUE(AskYesNo("Go on?"));
}

TEST_F(MessageBoxTest, AnErrorBeepsAndIsShownAsPlainTextWithTheNormalPointer) {
  // Qt stacks override cursors: the box has to push an arrow over the hourglass and pop it again,
  // or the last check would not find the wait shape.
  const WaitCursor hourglass;
  ExpectDialog("Error", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Control<QLabel>(kMessageText).textFormat(), Qt::PlainText);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    dialog.Ok();
  });
  ErrorBox("<b>%s</b>");
  EXPECT_EQ(TakeBeeps(), 1);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

}  // namespace
}  // namespace lumarok
