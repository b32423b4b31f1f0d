#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <qezseq.h>

#include "app/edit/rux/core/interpreter.h"
#include "app/shell/shell.h"

namespace lumarok::rux {

// Evaluates an expression once for every event from From to Thru in the current and selected
// tracks.
class EventBody {
 public:
  explicit EventBody(Shell& shell) : shell_(shell) {}

  // Also after an error the track is left sorted, and the views know of it.
  void ForEachSelectedEvent(Interpreter& interpreter, Expression& body);
  bool InEventBody() const { return walk_.has_value(); }

  // These are for the time in a body.
  uint32_t Index() const { return walk_->index; }
  void DeleteEvent();
  // It joins the track after the last visit.
  void InsertEvent(const EventRecord& event) { walk_->inserted.push_back(event); }

 private:
  struct Walk {
    int track;
    HSTREAM stream;
    uint32_t index;
    uint32_t end;
    bool deleted = false;
    // Kept aside, so that the stream is edited from front to back and the walk stays linear.
    std::vector<EventRecord> inserted;
  };

  void VisitEvents(Interpreter& interpreter, Expression& body);
  bool FinishTrack();

  Shell& shell_;
  std::optional<Walk> walk_;
};

}  // namespace lumarok::rux
