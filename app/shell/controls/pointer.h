#pragma once

#include <QCursor>
#include <QMouseEvent>

namespace lumarok {

// Moves the mouse pointer from `start` on the screen. False when the pointer has gone on since, or
// the desktop lets no program move it.
inline bool MovePointer(const QPoint& start, const QPoint& distance) {
  if (QCursor::pos() != start) return false;
  QCursor::setPos(start + distance);
  return QCursor::pos() == start + distance;
}

inline bool MovePointer(const QMouseEvent& event, const QPoint& distance) {
  return MovePointer(event.globalPosition().toPoint(), distance);
}

}  // namespace lumarok
