#include "app/shell/about/about_box.h"

#include "app/shell/frame/frame.h"
#include "tests/support/program_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using AboutBoxTest = ProgramTest;

void ClickIcon(Dialog& box) {
  const QWidget& icon = box.Control(kAboutIcon);
  MouseClick(box.Window(), icon.mapTo(box.Window(), icon.rect().center()));
}

TEST_F(AboutBoxTest, EverySecondClickOfTheRunCanStartTheCredits) {
  const auto expect_credits = [&] {
    ExpectDialog("Credits", [&](Dialog& credits) {
      EXPECT_EQ(credits.Window()->size(), Shell().frame.size());
      MouseClick(credits.Window(), {5, 5});
    });
  };
  ExpectDialog("ABOUTBOX", [&](Dialog& box) {
    EXPECT_EQ(box.Field(kProductText), "Quorvane Professional for Windows(TM) 2.00");
    EXPECT_EQ(box.Field(kEngineVersionText), "Using sequencer engine version 3.00");
    expect_credits();
    ClickIcon(box);
    ClickIcon(box);
    MouseClick(box.Window(), {2, 2});
    box.Ok();
  });
  RunCommand(CommandId::About);

  ExpectDialog("ABOUTBOX", [&](Dialog& box) {
    ClickIcon(box);
    expect_credits();
    ClickIcon(box);
    PressKey(Qt::Key_Escape);
  });
  RunCommand(CommandId::About);
}

}  // namespace
}  // namespace test
