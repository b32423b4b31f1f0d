#pragma once

#include <functional>
#include <utility>

#include <QObject>

namespace lumarok {

// Calls `function`, if there is one, once the current event has been handled and provided that
// `owner` still exists. It may then open a dialog or delete the control that asked for it.
inline void PostCall(QObject* owner, std::function<void()> function) {
  if (function) QMetaObject::invokeMethod(owner, std::move(function), Qt::QueuedConnection);
}

}  // namespace lumarok
