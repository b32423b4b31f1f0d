#pragma once

#include <functional>

#include <QToolButton>

namespace lumarok {

// A toggle with a picture (setIcon) or a text (setText). It switches as the button goes down, and
// never takes the focus.
class ChkBit : public QToolButton {
 public:
  explicit ChkBit(QWidget* parent = nullptr);
  // Shows the icon of that name.
  ChkBit(const QString& icon_name, QWidget* parent);

  bool State() const { return isChecked(); }
  // Calls nobody.
  void SetState(bool on) { setChecked(on); }

  // Both are posted. A double click is a click, which toggles, and then the second, which does not.
  std::function<void()> on_click;
  std::function<void()> on_double_click;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace lumarok
