/*
 * Puts the event list on the screen at a fixed size and gives tests short ways to click, type and
 * read its cells. Open comes first, as the other helpers look up the open view on each call and
 * have nothing to work on without it.
 */
#pragma once

#include <QLineEdit>

#include "app/shell/fonts.h"
#include "app/views/event_list/event_cells.h"
#include "app/views/event_list/event_list.h"
#include "tests/support/print_fixture.h"

namespace test {

inline constexpr QKeyCombination kKeypadPlus(Qt::KeypadModifier, Qt::Key_Plus);
inline constexpr QKeyCombination kKeypadMinus(Qt::KeypadModifier, Qt::Key_Minus);

class EventListFixture : public PrintTest {
 protected:
  // With room for ten rows, over those tracks or else the current one.
  void Open(const std::vector<int>& tracks = {}) {
    // Selections add up: a track selected by an earlier call stays selected.
    for (const int track : tracks) Song().tracks[track].selected = true;
    if (!tracks.empty()) Song().current_track = tracks.front();
    RunCommand(CommandId::ViewEventList);
    QWidget& window = *List().parentWidget();
    window.showNormal();
    Settle();
    // One line more than the ten rows. What surrounds the list in its window is added below, so
    // the layout must have settled before it is measured.
    const int height = 11 * Shell().fonts.line_height + 3;
    window.resize(window.sizeHint().width(), window.height() - List().height() + height);
    Settle();
    // A failure leaves this function but not the test that called it.
    ASSERT_EQ(State().rows, 10u);
  }

  lumarok::EventList& List() { return *FindView<lumarok::EventList>(); }
  const lumarok::EventListState& State() { return List().State(); }
  QWidget* Table() { return &List().Table(); }
  QPoint Cell(uint32_t row, int column) { return List().Table().CellRect(row, column).center(); }
  void ClickCell(uint32_t row, int column) { MouseClick(Table(), Cell(row, column)); }

  // The cells that have text, with commas between them.
  QString Row(uint32_t row) {
    // A copy, so that reading a row leaves the view's own state alone. The end row has no event
    // and gives an empty string.
    lumarok::EventListState state = State();
    QStringList cells;
    const std::optional<lumarok::ListedEvent> listed = state.EventInRow(row);
    for (int column = 0; listed && column <= lumarok::kDurationColumn; ++column) {
      cells.append(lumarok::EventCellText(Shell(), *listed, column, 63).text);
    }
    cells.removeAll("");
    return cells.join(", ");
  }

  // Types `text` and Enter on the cursor's cell.
  void Enter(const QString& text) {
    // The first character opens the editor and the handler types the rest, so `text` must not be
    // empty.
    ExpectInlineEdit([text](QLineEdit&) { Type(text.mid(1) + '\n'); });
    Type(text.left(1));
  }

  void Tell(const lumarok::ViewNotify& change) {
    Shell().views.BroadcastViewNotify(change);
    Settle();
  }

  // Ten ticks apart.
  static Events Notes(int count) {
    Events notes;
    for (int index = 0; index < count; ++index) notes.push_back(Note(10 * index, 60, 5));
    return notes;
  }
};

}  // namespace test
