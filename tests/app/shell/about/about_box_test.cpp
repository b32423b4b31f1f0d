/*
 * Opens the about box twice in one run and checks its texts and the credits hidden behind its
 * icon. The count of icon clicks goes on from one box to the next, and the credits come at the
 * second and the fourth.
 */
#include "app/shell/about/about_box.h"

#include <algorithm>

#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "tests/support/program_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using AboutBoxTest = ProgramTest;

void ClickIcon(Dialog& box) {
  const QWidget& icon = box.Control(kAboutIcon);
  // The click goes to the window at the place of the icon, not to the icon's own widget.
  MouseClick(box.Window(), icon.mapTo(box.Window(), icon.rect().center()));
}

// The credits stand out of a box of button face, the shadow of their letters in the button shadow.
void ExpectEmbossedCredits(QWidget& credits, int line_height) {
  const QImage picture = credits.grab().toImage();
  // The box is centred, three quarters of the width and four lines high. The scan keeps two pixels
  // off its edges so that the border does not count as text.
  QRect box(0, 0, picture.width() * 3 / 4, 4 * line_height);
  box.moveCenter(picture.rect().center());
  const QRgb face = credits.palette().color(QPalette::Button).rgb();
  EXPECT_EQ(picture.pixel(box.center().x(), box.top() + 2), face);  // Above the text.

  int darkest = qGray(face);
  for (int y = box.top() + 2; y < box.bottom() - 1; ++y) {
    for (int x = box.left() + 2; x < box.right() - 1; ++x) {
      darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    }
  }
  // The shadow must be there, and nothing in the box may be darker.
  EXPECT_EQ(darkest, qGray(credits.palette().color(QPalette::Dark).rgb()));
}

TEST_F(AboutBoxTest, EverySecondClickOfTheRunCanStartTheCredits) {
  const auto expect_credits = [&] {
    ExpectDialog("Credits", [&](Dialog& credits) {
      EXPECT_EQ(credits.Window()->size(), Shell().frame.size());
      ExpectEmbossedCredits(*credits.Window(), Shell().fonts.line_height);
      MouseClick(credits.Window(), {5, 5});
    });
  };
  ExpectDialog("ABOUTBOX", [&](Dialog& box) {
    EXPECT_EQ(box.Field(kProductText), "Quorvane Professional for Windows(TM) 2.00");
    EXPECT_EQ(box.Field(kEngineVersionText), "Using sequencer engine version 3.00");
    expect_credits();
    ClickIcon(box);
    ClickIcon(box);
    // A click beside the icon does not count. If it did, the first click in the next box would be
    // the fourth and bring the credits too early.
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
