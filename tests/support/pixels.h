#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace test {

// How many pixels of the area have exactly that colour.
inline int CountPixels(const QImage& image, const QRect& area, const QColor& color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == color;
  }
  return count;
}

}  // namespace test
