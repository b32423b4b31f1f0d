/*
 * Turns presses and drags of the select tool into the document's From and Thru. Each pointer
 * position becomes a snapped tick; a plain press yields a SelectDrag that writes the range
 * directly and repaints just the changed columns, and other views hear of it when the drag
 * finishes. A Shift press changes the range and broadcasts at once.
 */
#include "app/views/graph/select_drag.h"

#include <algorithm>

#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"
#include "app/views/graph/graph_view.h"

namespace lumarok {
namespace {

uint32_t SelectedTick(const GraphView& view, QPoint point) {
  return std::min(view.Snap(view.Axis().TickAt(point.x())), kMaxTime);
}

// A range that is drawn up to a snapped tick leaves out the notes that start there.
uint32_t ThruFor(const GraphView& view, uint32_t tick) {
  // The test keeps Thru from falling below From: with From at 480, tick 960 gives 959, but tick
  // 480 stays 480.
  return view.SelectsUpToPointer() && tick > view.GetShell().document.from ? tick - 1 : tick;
}

void ExtendSelection(GraphView& view, uint32_t tick) {
  Document& document = view.GetShell().document;
  // Beyond From only Thru moves; before it From moves and Thru stays. A range of 480 to 959
  // becomes 240 to 959 with a press at 240.
  if (tick > document.from || (tick == document.from && !view.SelectsUpToPointer())) {
    document.thru = ThruFor(view, tick);
  } else {
    document.from = tick;
    document.thru = std::max(document.thru, tick);
  }
  view.GetShell().views.BroadcastViewNotify({ChangeCode::Selection});
}

class SelectDrag final : public Drag {
 public:
  explicit SelectDrag(GraphView& view) : view_(view) {}

  void Move(QPoint point) override {
    Document& document = view_.GetShell().document;
    const uint32_t tick = SelectedTick(view_, point);
    // On the first move document.from still belongs to the old selection, so ThruFor cannot be
    // used yet.
    const uint32_t thru = first_move_ ? tick : ThruFor(view_, tick);
    if (thru == document.thru) return;
    const uint32_t from = std::exchange(first_move_, false) ? thru : std::min(document.from, thru);
    view_.RepaintGraphs(std::exchange(document.thru, thru), thru);
    if (from != document.from) view_.RepaintGraphs(std::exchange(document.from, from), from);
  }

  void Finish(DragEnd, QPoint) override { view_.Broadcast({ChangeCode::Selection}); }
  Qt::Orientations Autoscrolls() const override { return Qt::Horizontal | Qt::Vertical; }
  bool EndsByKey() const override { return false; }

 private:
  GraphView& view_;
  bool first_move_ = true;
};

}  // namespace

std::unique_ptr<Drag> StartSelecting(GraphView& view, QPoint point, Qt::KeyboardModifiers keys) {
  if (keys & Qt::ShiftModifier) ExtendSelection(view, SelectedTick(view, point));
  if (keys & (Qt::ShiftModifier | Qt::ControlModifier)) return nullptr;
  return std::make_unique<SelectDrag>(view);
}

}  // namespace lumarok
