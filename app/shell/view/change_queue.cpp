/*
 * Sorts changes by how they must be treated, and holds one view's waiting changes, first in, first
 * out. An urgent change is not queued itself but rewrites the queue, so that its entries fit the
 * song as it is afterwards.
 */
#include "app/shell/view/change_queue.h"

namespace lumarok {

bool IsUrgent(ChangeCode code) {
  using enum ChangeCode;
  return code == StreamDestroyed || code == TracksShifted || code == TracksRenumbered ||
         code == DocumentClosing || code == NewDocument;
}

bool ModifiesSong(ChangeCode code) {
  using enum ChangeCode;
  // Lists the exceptions, so a newly added code counts as a modification until it is named here.
  return code != Selection && code != NowMoved && code != Colors && code != NewDocument &&
         code != CurrentTrack && code != TransportState;
}

void ChangeQueue::Post(const ViewNotify& change) {
  if (waiting_.empty() || waiting_.front() != change) waiting_.push_back(change);
}

std::optional<ViewNotify> ChangeQueue::Take() {
  if (waiting_.empty()) return std::nullopt;
  const ViewNotify change = waiting_.front();
  waiting_.pop_front();
  return change;
}

void ChangeQueue::OvertakeWith(const ViewNotify& urgent) {
  if (urgent.code == ChangeCode::DocumentClosing || urgent.code == ChangeCode::NewDocument) {
    // What waits tells of the song that goes away. Colours and the transport do not depend on it,
    // so their news stays.
    std::erase_if(waiting_, [](const ViewNotify& change) {
      return change.code != ChangeCode::Colors && change.code != ChangeCode::TransportState;
    });
  }
  // These were posted with the old track numbers, but the view reads them after it has heard of
  // the new ones.
  for (ViewNotify& change : waiting_) change.track = urgent.NewNumberOf(change.track);
}

}  // namespace lumarok
