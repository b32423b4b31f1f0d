/*
 * Sets the song position from the pointer and steps on by beats while the pointer rests past an
 * edge. Each step arms a single-shot timer, whose timeout calls Move again with the last point.
 * Nothing is set while the song plays.
 */
#include "app/noteviews/staff/editing/now_drag.h"

#include <algorithm>
#include <chrono>

#include "app/shell/view/view_manager.h"

namespace lumarok::staff {
namespace {

constexpr std::chrono::milliseconds kRepeatPeriod{100};

}  // namespace

NowDrag::NowDrag(const DragContext& context, QWidget& pane, const StaffHit& start)
    : context_(context), pane_(pane) {
  repeat_.setSingleShot(true);
  repeat_.callOnTimeout([this] { Move(pointer_); });
  if (start.HasTime()) SetNow(start.time);
}

void NowDrag::Move(QPoint point) {
  pointer_ = point;
  const StaffHit hit = PositionAt(context_.state, point);
  if (hit.kind == HitKind::AboveOrBelow) return pane_.setCursor(Qt::ForbiddenCursor);
  pane_.unsetCursor();
  if (hit.HasTime()) {
    // A pending repeat needs no cancelling: when it fires, it runs Move with the latest point.
    SetNow(hit.time);
  } else if (!context_.shell.document.playing && !repeat_.isActive()) {
    // The active timer blocks this branch, so jittering the pointer cannot step faster than one
    // beat per period.
    StepPastEdge(hit.kind == HitKind::LeftEdge ? -1 : 1);
  }
}

void NowDrag::StepPastEdge(int direction) {
  const auto step = direction < 0 ? SEQTICKPREVBEAT : SEQTICKNEXTBEAT;
  SetNow(step(context_.state.score.Sequence(), context_.state.now));
  context_.scroll_by_beat(direction);
  repeat_.start(kRepeatPeriod);
}

void NowDrag::SetNow(uint32_t tick) {
  if (context_.shell.document.playing) return;
  SEQSETNOW(context_.state.score.Sequence(), std::min(tick, kMaxTime));
  context_.shell.views.PollNow();
}

}  // namespace lumarok::staff
