#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QTimer>

#include "app/shell/shell.h"
#include "app/shell/view/change_queue.h"

namespace lumarok {

class View;

// Delivers changes: at once to listeners and to the active view, and to the other views when the
// program is next idle, so that the sender need not wait for them.
class ChangeBroadcast {
 public:
  explicit ChangeBroadcast(Shell& shell);

  void Broadcast(ViewNotify change, const ChangeListener* sender);
  void PollNow();

  void AddListener(ChangeListener& listener) { listeners_.push_back(&listener); }
  void RemoveListener(ChangeListener& listener) { std::erase(listeners_, &listener); }
  void Forget(const View& view) { queues_.erase(&view); }

 private:
  void Deliver(const ViewNotify& change, const ChangeListener* sender);
  void Send(View& view, const ViewNotify& change);
  void SendWaiting(View& view);

  Shell& shell_;
  std::vector<ChangeListener*> listeners_;
  std::map<const View*, ChangeQueue> queues_;
  QTimer when_idle_;
  uint32_t last_now_broadcast_ = 0;
};

}  // namespace lumarok
