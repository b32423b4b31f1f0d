/*
 * Presses one check box labelled S&nap, first by its mnemonic and then through a key table, while
 * it is enabled and again while it is disabled.
 */
#include "app/shell/controls/button_keys.h"

#include <QCheckBox>

#include "app/shell/dialogs/form.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using ButtonKeysTest = test::ProgramTest;

TEST_F(ButtonKeysTest, KeysClickOnlyEnabledButtons) {
  constexpr int kSnap = 10;
  constexpr ButtonKey kKeys[] = {{Qt::Key_S, kSnap}};
  QWidget window;
  QCheckBox* snap = Form(&window).Check("S&nap", kSnap);

  // The mnemonic is N, the letter after the ampersand, and the table holds only S, so both lookups
  // miss.
  EXPECT_FALSE(PressButtonByMnemonic(window, 's'));
  EXPECT_FALSE(PressButtonByKey(window, Qt::Key_N, kKeys));
  EXPECT_TRUE(PressButtonByMnemonic(window, 'N'));
  test::Settle();
  EXPECT_TRUE(snap->isChecked());
  EXPECT_TRUE(PressButtonByKey(window, Qt::Key_S, kKeys));
  test::Settle();
  EXPECT_FALSE(snap->isChecked());

  // A disabled button still claims its key, but it is not clicked.
  snap->setEnabled(false);
  EXPECT_TRUE(PressButtonByMnemonic(window, 'n'));
  EXPECT_TRUE(PressButtonByKey(window, Qt::Key_S, kKeys));
  EXPECT_EQ(TakeBeeps(), 1);
}

}  // namespace
}  // namespace lumarok
