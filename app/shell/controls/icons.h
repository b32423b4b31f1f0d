#pragma once

#include <QIcon>

namespace lumarok {

// resources/icons/<name>.svg, sharp at any scale.
QIcon LoadIcon(const QString& name);

}  // namespace lumarok
