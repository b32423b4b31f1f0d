/*
 * Gives tests of views with a list and buttons a running program in which the view has been opened
 * by its command. The view class supplies that command and the id of its list; the helpers read
 * the rows as text and click them.
 */
#pragma once

#include <QTreeWidget>

#include "app/views/button_list_view.h"
#include "tests/support/program_fixture.h"

namespace test {

// The program with a ButtonListView open and active.
template <typename ViewClass>
class ButtonListTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    RunCommand(ViewClass::kKind.command);
  }

  // Looked up anew on each call, so no pointer to a closed view is kept.
  Dialog View() { return Dialog(FindView<ViewClass>()); }
  QTreeWidget& List() { return View().template Control<QTreeWidget>(ViewClass::kList); }

  // The cells of each, with "|" between them.
  QStringList Rows() {
    QStringList rows;
    for (int row = 0; row < List().topLevelItemCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < List().columnCount(); ++column) {
        cells << List().topLevelItem(row)->text(column).simplified();
      }
      rows << cells.join('|');
    }
    return rows;
  }

  QPoint Row(int row) { return List().visualItemRect(List().topLevelItem(row)).center(); }
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    // The row's position is relative to the viewport, so the click must go there and not to the
    // list.
    MouseClick(List().viewport(), Row(row), {Qt::LeftButton, modifiers});
  }
};

}  // namespace test
