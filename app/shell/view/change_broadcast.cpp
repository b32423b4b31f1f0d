/*
 * Takes each change to the listeners first, then to the active view, and then to the other views,
 * whose queues are emptied when the event loop has run out of other work. Urgent changes skip the
 * queues, whose entries are corrected for them first. A view's queue is emptied before it gets a
 * non-urgent change directly, so it hears such changes in order. The song position comes in
 * through PollNow instead of Broadcast.
 */
#include "app/shell/view/change_broadcast.h"

#include <algorithm>
#include <utility>

#include "app/shell/document/document.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

ChangeBroadcast::ChangeBroadcast(Shell& shell) : shell_(shell) {
  // With QTimer's default interval of 0 this fires once the pending events are handled, and then
  // not again until Deliver starts it.
  when_idle_.setSingleShot(true);
  when_idle_.callOnTimeout([this] {
    for (View* view : shell_.views.Views()) SendWaiting(*view);
  });
}

void ChangeBroadcast::Broadcast(ViewNotify change, const ChangeListener* sender) {
  if (change.code == ChangeCode::NowMoved) return;
  Document& document = shell_.document;
  // Without an old value both become the document's current one, so the change reads as no change
  // of scale.
  if (change.code == ChangeCode::Timebase && change.old_ppq == 0) {
    change.old_ppq = change.new_ppq = document.Ppq();
  }
  Deliver(change, sender);
  if (change.code == ChangeCode::Events) document.SetParam(SequenceParam::ChasePending, 1);
  if (ModifiesSong(change.code)) document.CountChange();
}

void ChangeBroadcast::PollNow() {
  const uint32_t now = shell_.document.Now();
  // The new position is stored even when nothing is sent. An unmoved position tells nobody.
  if (std::exchange(last_now_broadcast_, now) == now) return;
  Deliver({.code = ChangeCode::NowMoved, .tick = now}, nullptr);
}

// Any receiver may close views or remove listeners, so both loops go through copies.
void ChangeBroadcast::Deliver(const ViewNotify& change, const ChangeListener* sender) {
  const bool urgent = IsUrgent(change.code);
  if (urgent) {
    for (auto& [view, queue] : queues_) queue.OvertakeWith(change);
  }

  for (ChangeListener* listener : std::vector(listeners_)) {
    // A listener that an earlier receiver removed is still in the copy, so the real list is asked
    // again.
    if (listener != sender && std::ranges::count(listeners_, listener)) listener->OnChange(change);
  }

  const std::vector<View*> views = shell_.views.Views();
  View* const active = shell_.views.ActiveView();
  if (active && active != sender) Send(*active, change);
  for (View* view : views) {
    if (view == active || view == sender || view->IsClosed()) continue;
    if (urgent || !shell_.settings.post_redraws) {
      Send(*view, change);
    } else {
      queues_[view].Post(change);
      if (!when_idle_.isActive()) when_idle_.start();
    }
  }
}

void ChangeBroadcast::Send(View& view, const ViewNotify& change) {
  // A view that has only just become active may have older news waiting.
  if (!IsUrgent(change.code)) SendWaiting(view);
  if (!view.IsClosed()) view.OnChange(change);
}

void ChangeBroadcast::SendWaiting(View& view) {
  while (!view.IsClosed()) {
    // Looked up anew each time, since OnChange may close the view and Forget then erases its
    // queue. The test for a closed view keeps this line from creating the queue again.
    const std::optional<ViewNotify> change = queues_[&view].Take();
    if (!change) return;
    view.OnChange(*change);
  }
}

}  // namespace lumarok
