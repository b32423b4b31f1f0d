/*
 * Declares the event filter that keeps a drag's mode and last pointer height between mouse events,
 * for one table and its state.
 */
#pragma once

#include <optional>

#include <QTimer>

#include "app/views/event_list/event_audition.h"
#include "app/views/event_list/event_editor.h"

class QMouseEvent;

namespace lumarok {

// What the mouse does in an event list's table.
class EventListMouse : public QObject {
 public:
  EventListMouse(Shell& shell, EventListState& state, EventTable& table, EventEditor& editor);

  // True from a press that began a drag or a sound until EndDrag.
  bool IsCaptured() const { return mode_ != Mode::None; }
  void EndDrag();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Mode { None, Range, Value, Audition };

  void Press(const QMouseEvent& event);
  void PressInMargin(const QMouseEvent& event);
  void PressInCell(const QMouseEvent& event);
  void DragRange();
  void DragValue(const QMouseEvent& event);

  Shell& shell_;
  EventListState& state_;
  EventTable& table_;
  EventEditor& editor_;
  EventAudition audition_;
  Mode mode_ = Mode::None;
  bool range_begun_ = false;
  // In the table's pixels, and possibly outside it; kept so that the timer can repeat DragRange
  // without a new event.
  std::optional<int> last_y_;
  QTimer auto_scroll_;
};

}  // namespace lumarok
