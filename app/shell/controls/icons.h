#pragma once

#include <QCursor>
#include <QIcon>

namespace lumarok {

// resources/icons/<name>.svg, sharp at any scale.
QIcon LoadIcon(const QString& name);
// The same picture as a pointer of the size that the file states, in whose units `hot_spot` is.
QCursor LoadCursor(const QString& name, const QPoint& hot_spot);
// The pointer while something is dragged to another place, or a copy of it is.
QCursor LoadDragCursor(bool copy);

}  // namespace lumarok
