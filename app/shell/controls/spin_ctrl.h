#pragma once

#include <functional>
#include <optional>

#include <QTimer>
#include <QWidget>

namespace lumarok {

enum class SpinStep { LineUp, LineDown, PageUp, PageDown };

// A pair of arrows that repeat while they are held, in page steps with the right button. It never
// takes the focus.
class SpinCtrl : public QWidget {
 public:
  explicit SpinCtrl(QWidget* parent = nullptr);

  QSize sizeHint() const override;

  std::function<void(SpinStep step)> on_step = [](SpinStep) {};

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Half { Upper, Lower };

  void Follow(const QMouseEvent& event);
  void Step(std::chrono::milliseconds until_next);
  void Release();

  std::optional<Half> held_;
  bool pointer_inside_ = false;
  bool paging_ = false;
  QTimer repeat_;
};

}  // namespace lumarok
