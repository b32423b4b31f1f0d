/*
 * Lets tests read and click the items of the control bar by id, treating the bar as if it were a
 * dialog. Clicks are real mouse events at the middle of an item, so a disabled item does not
 * react.
 */
#pragma once

#include "app/init/modules.h"
#include "app/shell/control_bar/control_bar.h"
#include "app/shell/controls/semi_static.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {

class BarTest : public EditTest {
 protected:
  lumarok::ControlBar& Bar() { return App().GetModules().control_bar; }
  Dialog Items() { return Dialog(&Bar()); }
  QWidget* Item(int id) { return &Items().Control(id); }

  QString Shown(int display) { return Items().Control<lumarok::SemiStatic>(display).Text(); }
  bool IsOn(int button) { return Items().IsChecked(button); }
  void Click(int id) { MouseClick(Item(id), Item(id)->rect().center()); }
  void DoubleClick(int id) { MouseDoubleClick(Item(id), Item(id)->rect().center()); }
};

}  // namespace test
