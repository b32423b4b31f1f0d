#pragma once

#include <functional>

#include <QTransform>
#include <QWidget>

#include "app/shell/printing/page_source.h"

namespace lumarok {

// The preview's page area: the whole page fitted into it, or twice that size when zoomed.
class PrintPage : public QWidget {
 public:
  explicit PrintPage(const PrintInfo& info);

  bool IsZoomed() const { return zoomed_; }
  void SetZoomed(bool zoomed);

  // All in the page's units. An origin is the point at the area's top left corner while zoomed.
  QSize VisiblePart() const;
  QRect OriginLimits() const;
  QPoint Origin() const;
  void SetOrigin(QPoint origin);

  QTransform PageToArea() const;

  std::function<void(QPainter& painter)> draw_page;
  std::function<void(const QMouseEvent& event)> on_click;
  std::function<void()> on_resize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  qreal Scale() const;

  const PrintInfo info_;
  bool zoomed_ = false;
  QPoint origin_;
};

}  // namespace lumarok
