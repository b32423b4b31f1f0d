#pragma once

#include <memory>

#include <QTimer>
#include <QWidget>

namespace lumarok {

enum class DragEnd { Release, Cancel, Delete };

// One gesture of the left button, from its press on.
class Drag {
 public:
  virtual ~Drag() = default;

  virtual void Move(QPoint point) = 0;
  // Called exactly once, when the pane has already let go of the drag. It may open a dialog.
  virtual void Finish(DragEnd end, QPoint point) = 0;

  // Over everything else in the pane.
  virtual void Paint(QPainter&) const {}
  // The directions in which the pane scrolls while the pointer is outside it.
  virtual Qt::Orientations Autoscrolls() const { return {}; }
  // Whether Escape and Delete may end it.
  virtual bool EndsByKey() const { return true; }
};

// A pane that runs at most one drag at a time.
class DragPane : public QWidget {
 public:
  DragPane(QWidget* parent, const char* name);

  const Drag* CurrentDrag() const { return drag_.get(); }
  void EndDrag(DragEnd end);

 protected:
  // Null when the press starts none.
  virtual std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) = 0;
  // Every move, with a drag or without.
  virtual void OnPointerMoved(QPoint) {}
  // One line on; `direction` is -1 or +1. False when it went nowhere.
  virtual bool ScrollLine(Qt::Orientation, int /*direction*/) { return false; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The pointer, held inside the pane in the directions in which the drag scrolls.
  QPoint DragPoint() const;
  void FollowPointer();

  std::unique_ptr<Drag> drag_;
  QPoint pointer_;
  QTimer autoscroll_;
};

}  // namespace lumarok
