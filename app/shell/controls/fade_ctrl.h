#pragma once

#include "app/shell/controls/value_control.h"

class QPainter;

namespace lumarok {

// A vertical fader. Moved a pixel at a time it reaches every value, however short it is.
class FadeCtrl : public ValueControl {
 public:
  explicit FadeCtrl(QWidget* parent = nullptr);

  // The previous value, or nothing while the user holds the fader. One out of range is ignored.
  std::optional<int> SetFaderValue(int value);
  void SetFaderRange(int min, int max) { SetRange(min, max); }

  QSize sizeHint() const override;

 protected:
  QRect HoverArea() const override;
  int ValueAtPointer(const QMouseEvent& event, std::optional<int> previous) override;

  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintThumb(QPainter& painter, int y) const;
  int TrackTop() const;
  int TrackBottom() const;
  int YOf(int value) const;
  int ValueAt(int y) const;

  int last_y_ = 0;
  // How far the pointer would have been put back, where it cannot be.
  int pointer_offset_ = 0;
};

}  // namespace lumarok
