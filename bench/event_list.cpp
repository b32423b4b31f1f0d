// An event list of all the tracks of a large song: painting, scrolling and following playback.
#include "app/views/event_list/event_list.h"

#include <algorithm>

#include <QKeyEvent>
#include <QScrollBar>

#include "app/shell/document/document.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/view/view_manager.h"
#include "bench/support/view_bench.h"

namespace bench {
namespace {

using namespace lumarok;

constexpr double kMaxJumpMs = 200;
constexpr int kPlaces = 4;

// Expects the command to leave the event list as the active view, since the cast isn't checked.
// The events are processed before the list is used, so that the maximized size has taken effect.
EventList& OpenList(Shell& shell, uint32_t notes) {
  ShowLargeSong(shell, notes);
  SelectTracks(shell, Selection::Select, kAllTracks);
  shell.commands.DispatchCommand(CommandId::ViewEventList);
  auto& list = static_cast<EventList&>(*shell.views.ActiveView());
  list.parentWidget()->showMaximized();
  QApplication::processEvents();
  // A list that missed some tracks would make the figures look better than they are.
  Require(list.State().events.Total() == notes, "listing every note");
  return list;
}

void ScrollTo(EventList& list, uint32_t row) {
  list.ScrollBar(Qt::Vertical).setValue(row);
  QApplication::processEvents();
}

// Fails on a list that is already at its top, so scroll down before calling it.
void PageUp(EventList& list) {
  const uint32_t top_row = list.State().top_row;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, {});
  QApplication::sendEvent(&list, &key);
  QApplication::processEvents();
  Require(list.State().top_row < top_row, "scrolling");
}

void MeasureEventList(Application& program, uint32_t notes) {
  Shell& shell = program.GetShell();
  EventList& list = OpenList(shell, notes);
  double repaint = 0;
  double page = 0;
  for (int place = 1; place <= kPlaces; ++place) {
    // A million notes give rows 250,000, 500,000, 750,000 and 1,000,000; the scroll bar cuts the
    // last down to its maximum. Starting at place 1 leaves room above for PageUp. Dividing before
    // multiplying keeps the product within 32 bits.
    ScrollTo(list, notes / kPlaces * place);
    repaint = std::max(repaint, Measure({.run = [&] { list.repaint(); }}).elapsed);
    page = std::max(page, Measure({.run = [&] { PageUp(list); }}).elapsed);
  }
  // Going back to the first row belongs to the preparation, so only the way down is timed.
  const Cost jump =
      Measure({.prepare = [&] { ScrollTo(list, 0); }, .run = [&] { ScrollTo(list, notes / 2); }});

  PrintHeading("Event list of all tracks");
  PrintFigure("rows in the window", list.State().rows, "");
  PrintFigure("repaint, at the slowest place", repaint, "ms", kMaxFrameMs);
  PrintFigure("a page of scrolling, at the slowest place", page, "ms", kMaxFrameMs);
  PrintFigure("jump to the middle", jump.elapsed, "ms", kMaxJumpMs);
  PrintFigure("following playback",
              FollowingPercent(shell, 0, [&] { return list.State().top_row > 0; }), "%",
              kMaxFollowPercent);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::MeasureProgram(argc, argv, bench::MeasureEventList);
}
