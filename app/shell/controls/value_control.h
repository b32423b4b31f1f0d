#pragma once

#include <functional>
#include <optional>

#include <QFrame>

namespace lumarok {

// What faders and knobs share: a value that the user drags, and a preview of the value under the
// pointer. While the user does either, the program cannot change the control.
class ValueControl : public QFrame {
 public:
  int Value() const { return value_; }
  bool IsHeld() const { return dragging_ || hover_value_; }
  // Ends a drag or a preview; only on_hover hears of it.
  void CancelMode();
  // For on_press, when a box has come and gone: drags again if the button is still down.
  bool ResumeDrag();

  std::function<void()> on_press = [] {};
  std::function<void(int value)> on_value = [](int) {};
  // Nothing when the pointer has left.
  std::function<void(std::optional<int> value)> on_hover = [](std::optional<int>) {};
  std::function<void()> on_release = [] {};

 protected:
  explicit ValueControl(QWidget* parent);

  int Min() const { return min_; }
  int Max() const { return max_; }
  // The previous value, or nothing while the control is held.
  std::optional<int> SetValue(int value);
  void SetRange(int min, int max);

  virtual QRect HoverArea() const = 0;
  // The value that the pointer now stands for. `previous` is what it stood for before this move,
  // and nothing at the start of a drag or a preview.
  virtual int ValueAtPointer(const QMouseEvent& event, std::optional<int> previous) = 0;

  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool InActiveView() const;
  void DragTo(int value);
  bool EndDrag();  // False when there was none.

  int value_ = 0;
  int min_ = 0;
  int max_ = 0;
  bool dragging_ = false;
  std::optional<int> hover_value_;
};

}  // namespace lumarok
