#pragma once

#include <QCursor>
#include <QMouseEvent>

namespace lumarok {

// Moves the mouse pointer from where `event` saw it. False when the pointer has gone on since, or
// the desktop lets no program move it.
inline bool MovePointer(const QMouseEvent& event, const QPoint& distance) {
  const QPoint start = event.globalPosition().toPoint();
  if (QCursor::pos() != start) return false;
  QCursor::setPos(start + distance);
  return QCursor::pos() == start + distance;
}

}  // namespace lumarok
