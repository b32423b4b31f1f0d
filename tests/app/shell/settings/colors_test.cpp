/*
 * Checks how screen colors are read from the settings file, changed in the Colors dialog and
 * saved. The dialog's answer is registered first and runs when the menu item opens it, while a
 * probe view records the notifications that reach views.
 */
#include "app/shell/settings/colors.h"

#include <QApplication>

#include "tests/support/probe_view.h"

namespace test {
namespace {

using lumarok::ScreenElement;

enum Control { kSaveCheck = 714, kColors = 1002, kElements = 1003, kDefaults = 32537 };

constexpr QColor kDarkCyan(0, 85, 85);

class ColorsTest : public ProbeViewTest {
 protected:
  QColor ColorOf(ScreenElement element) { return Shell().colors.ColorOf(element); }

  void InDialog(std::function<void(Dialog&)> answer) {
    ExpectDialog("Colors", std::move(answer));
    ChooseMenuItem("View/Options/Colors");
  }
  static void Choose(Dialog& dialog, const char* element, const char* color) {
    dialog.SetField(kElements, element);
    dialog.SetField(kColors, color);
  }
};

TEST_F(ColorsTest, AnIndexOutsideThePaletteKeepsTheDefault) {
  // 22 and -1 lie outside the palette and give the defaults, while 12 is a valid index and gives
  // red.
  RestartWith("[Color Assignments]\nRules=22\nMajor Rules=-1\nValues=12\n");
  EXPECT_EQ(ColorOf(ScreenElement::Rules), kDarkCyan);
  EXPECT_EQ(ColorOf(ScreenElement::MajorRules), QColor(Qt::blue));
  EXPECT_EQ(ColorOf(ScreenElement::Values), QColor(Qt::red));
  // Without an entry in the file the background follows the application's palette.
  EXPECT_EQ(ColorOf(ScreenElement::WindowBackground), QApplication::palette().base().color());
}

TEST_F(ColorsTest, AChoiceShowsAtOnceAndCancelTakesItBack) {
  ProbeView& view = Open(kList);
  InDialog([&](Dialog& dialog) {
    dialog.SetField(kElements, "Rules");
    EXPECT_EQ(dialog.Field(kColors), "Dark Cyan");
    // Selecting an element shows its color but changes nothing, so no view is told.
    EXPECT_EQ(view.heard.size(), 0u);
    dialog.SetField(kColors, "Light Red");
    EXPECT_EQ(ColorOf(ScreenElement::Rules), QColor(Qt::red));
    EXPECT_EQ(view.heard.size(), 1u);
    dialog.Cancel();
  });
  EXPECT_EQ(ColorOf(ScreenElement::Rules), kDarkCyan);
  // One notice for the choice and one for taking it back. Colors are no part of the song, so its
  // change count stays at 0.
  EXPECT_EQ(view.heard, std::vector(2, lumarok::ViewNotify{lumarok::ChangeCode::Colors}));
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(ColorsTest, ColorsOutlastTheRunOnlyWithTheCheckMark) {
  // The check mark is set at first, so this choice is written to the file as index 15.
  InDialog([](Dialog& dialog) { Choose(dialog, "Rules", "White"), dialog.Ok(); });
  InDialog([](Dialog& dialog) {
    dialog.SetField(kElements, "Rules");
    dialog.Click(kDefaults);
    EXPECT_EQ(dialog.Field(kColors), "Dark Cyan");
    // Without the check mark the defaults hold for this run alone: the file keeps 15, and the
    // restart brings white back.
    dialog.SetChecked(kSaveCheck, false);
    dialog.Ok();
  });
  EXPECT_EQ(ColorOf(ScreenElement::Rules), kDarkCyan);
  InDialog([](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsChecked(kSaveCheck));
    dialog.Ok();
  });
  EXPECT_EQ(Setting("Color Assignments", "Rules"), "15");
  Restart();
  EXPECT_EQ(ColorOf(ScreenElement::Rules), QColor(Qt::white));
}

}  // namespace
}  // namespace test
