#pragma once

#include <ostream>

#include <QImage>
#include <QPalette>
#include <QWidget>

// What a widget paints at the middle of each of its edges, to tell a frame from another.
namespace test {

struct EdgeColors {
  QRgb top, left, bottom, right;
  bool operator==(const EdgeColors&) const = default;
};

inline EdgeColors EdgesOf(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  const int x = image.width() / 2;
  const int y = image.height() / 2;
  return {image.pixel(x, 0), image.pixel(0, y), image.pixel(x, image.height() - 1),
          image.pixel(image.width() - 1, y)};
}

// A field set into the surface: the button shadow above and to the left, white below and right.
inline EdgeColors SunkenEdges(const QWidget& widget) {
  const QRgb shadow = widget.palette().color(QPalette::Dark).rgb();
  const QRgb white = QColor(Qt::white).rgb();
  return {shadow, shadow, white, white};
}

inline void PrintTo(const EdgeColors& edges, std::ostream* out) {
  for (const QRgb color : {edges.top, edges.left, edges.bottom, edges.right}) {
    *out << QColor(color).name().toStdString() << ' ';
  }
}

}  // namespace test
