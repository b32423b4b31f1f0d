#pragma once

#include <memory>

#include <QToolBar>

#include "app/shell/control_bar/bar_layout.h"
#include "app/shell/shell.h"

namespace lumarok {

class BarItems;

// The window that holds the transport's buttons and the song's position. Dragged by the strip along
// its top, it docks to a side of the frame or floats, and it is in the same place in the next run.
class ControlBar : public QToolBar {
 public:
  explicit ControlBar(Shell& shell);
  ~ControlBar() override;

  ControlBarState GetControlBarState() const { return state_; }

  QSize sizeHint() const override { return Layout().Size(); }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Drag;

  BarLayout Layout() const;
  // `corner` is where it floats.
  void SetControlBarState(ControlBarState state, const QPoint& corner);
  void ShowWithFrame();
  QRect FrameClient() const;
  void PaintCaption(QPainter& painter) const;

  Shell& shell_;
  BarItems* items_;
  ControlBarState state_ = ControlBarState::Top;
  std::unique_ptr<Drag> drag_;
};

}  // namespace lumarok
