#pragma once

#include <optional>

#include "app/shell/shell.h"
#include "app/views/audition.h"
#include "app/views/event_list/merge_cursor.h"

namespace lumarok {

// Sounds one event for as long as a key or a button is held.
class EventAudition {
 public:
  explicit EventAudition(Shell& shell) : shell_(shell) {}

  // Beeps when there is no event.
  void Start(const std::optional<ListedEvent>& listed);
  void Stop();
  bool IsSounding() const { return sounding_.has_value(); }

 private:
  Shell& shell_;
  Audition note_;
  std::optional<EventRecord> sounding_;
};

}  // namespace lumarok
