/*
 * Opens one kind of graph view in the program and gives tests short ways to its parts. A test
 * calls Open first, because the other methods look the view up anew at each call and dereference
 * what they find.
 */
#pragma once

#include <QAbstractButton>
#include <QScrollBar>

#include "app/shell/commands/command_table.h"
#include "app/shell/view/view_window.h"
#include "app/views/graph/graph_pane.h"
#include "app/views/graph/graph_view.h"
#include "app/views/graph/time_ruler.h"
#include "tests/support/program_fixture.h"

namespace test {

inline constexpr Mouse kWithShift = {.modifiers = Qt::ShiftModifier};
inline constexpr Mouse kWithControl = {.modifiers = Qt::ControlModifier};
inline constexpr Mouse kRightButton = {.button = Qt::RightButton};

// The program with one graph view. At the usual zoom a pixel is two ticks.
template <typename ViewClass, lumarok::CommandId kCommand>
class GraphViewTest : public ProgramTest {
 protected:
  void Open(int graph_height = 200) {
    RunCommand(kCommand);
    ResizeGraph({400, graph_height});
  }

  void ResizeGraph(QSize size) {
    QWidget* window = lumarok::ViewWindow::Of(&View());
    // Keeps whatever surrounds the graph: a 500x400 window with a 380x260 graph becomes 520x340
    // for a graph of 400x200.
    window->resize(window->size() + size - Graph()->size());
    Settle();
  }

  ViewClass& View() { return *FindView<ViewClass>(); }
  lumarok::GraphPane* Graph() { return &View().MainGraph(); }
  int Top() { return Graph()->Values().top; }
  uint32_t LeftTime() { return View().Axis().left_time; }
  QString Status() { return View().Ruler().Status(); }
  // The ampersand marks the menu mnemonic and would get in the way of comparing texts.
  QString UndoText() { return Shell().commands.Find(CommandId::EditUndo)->text().remove('&'); }

  void Click(lumarok::GraphControl id, Mouse mouse = {}) {
    auto& button = Dialog(&View()).Control<QAbstractButton>(id);
    // The button's own click() could not carry modifiers or the right button.
    MouseClick(&button, button.rect().center(), mouse);
  }
};

}  // namespace test
