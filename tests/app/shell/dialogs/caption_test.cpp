#include "app/shell/dialogs/caption.h"

#include <QApplication>
#include <QWindow>

#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/message_boxes.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using CaptionTest = ProgramTest;

// The window manager's title bar puts the caption, in a bold font, beside its buttons; a box that
// is too narrow for that has its caption cut in the middle.
void ExpectRoomForCaption(const Dialog& box) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  constexpr int kButtons = 4;
  const QWidget& window = *box.Window();
  EXPECT_GE(window.width(), metrics.horizontalAdvance(box.Caption()) + kButtons * metrics.height())
      << box.Caption().toStdString();
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << box.Caption().toStdString();
}

TEST_F(CaptionTest, EveryBoxIsWideEnoughForItsCaption) {
  ExpectDialog("Corvenna Systems Sequencer Engine", [](Dialog& box) {
    ExpectRoomForCaption(box);
    box.Ok();
  });
  std::vector<HSEQ> made;
  while (const HSEQ sequence = SEQCREATESEQ(0, 0)) made.push_back(sequence);
  for (const HSEQ sequence : made) SEQDESTROYSEQ(sequence);

  ExpectDialog("Dump Request Macro needs your input", [](Dialog& box) {
    ExpectRoomForCaption(box);
    box.Cancel();
  });
  FieldDescriptor channel{.type = TY_UNSIGNED, .value = 1, .min = 1, .max = 128};
  InputValueBox(Shell(), "Dump Request Macro needs your input", "Channel/Unit Number:", channel);

  ExpectDialog("Quorvane Professional", [](Dialog& box) {
    ExpectRoomForCaption(box);
    box.Cancel();
  });
  AskOkCancel("Delete bank?");
}

// The toolkit would show the program's name in place of an empty title.
TEST_F(CaptionTest, AnEmptyCaptionIsLeftEmpty) {
  ExpectDialog("MESSAGEBOX", [](Dialog& box) {
    EXPECT_EQ(box.Caption(), "");
    const QString title = box.Window()->windowHandle()->title();
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(title.trimmed(), "");
    box.Ok();
  });
  AppMessageBox({.caption = "", .buttons = BoxButtons::OkCancel});
}

}  // namespace
}  // namespace lumarok
