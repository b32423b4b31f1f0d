#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "app/views/track/track_columns.h"

class QRubberBand;

namespace lumarok {

// The bar between the panes, which sets the track pane's width.
class TrackSplitter : public QWidget {
 public:
  TrackSplitter(TrackColumns& columns, int char_width, QWidget* view);

  void CancelMode();

  std::function<void()> on_moved;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int PaneWidthAt(const QMouseEvent& event) const;
  void SetPaneWidth(int width);

  TrackColumns& columns_;
  const int char_width_;
  QRubberBand* bar_;
  std::optional<int> grip_;          // Where it is held.
  std::optional<int> former_width_;  // From before a double click showed all columns.
};

}  // namespace lumarok
