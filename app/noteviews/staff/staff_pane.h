#pragma once

#include <functional>
#include <optional>

#include "app/noteviews/staff/editing/drag_context.h"
#include "app/views/graph/drag_pane.h"

namespace lumarok::staff {

class NoteDrag;

// Shows the notation and the Now line, and starts the gestures on them.
class StaffPane : public DragPane {
 public:
  explicit StaffPane(DragContext context);

  // Writes the song out again and repaints it.
  void Rebuild();
  // Repaints only what the Now line leaves and comes to.
  void ShowNow();
  // After the insert value or the snap has changed.
  void RefreshPreview();

 protected:
  std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) override;
  void OnPointerMoved(QPoint point) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override { pointer_.reset(); }

 private:
  NoteDrag* CurrentNoteDrag() const { return CurrentDrag() ? note_drag_ : nullptr; }
  QRect NowLine() const;
  void ShowPointerStatus();
  void StaffNoteParams(QPoint point);

  const DragContext context_;
  StaffViewState& state_;
  NoteDrag* note_drag_ = nullptr;  // The drag that was started last, if it is one.
  QRect now_line_;
  std::optional<QPoint> pointer_;
};

}  // namespace lumarok::staff
