#pragma once

#include <cstdint>
#include <map>

#include <QWidget>

#include "app/shell/shell.h"

namespace lumarok {

class GraphView;

// The strip above a graph: what is under the pointer, the zoom, the measures and the Now marker. A
// click in it moves Now.
class TimeRuler : public QWidget {
 public:
  // Columns are counted in character widths.
  static constexpr int kFirstStatusColumn = 1;

  TimeRuler(GraphView& view, const char* name);

  void ShowStatus(const QString& text, int column = kFirstStatusColumn);
  QString Status(int column = kFirstStatusColumn) const;
  void ShowNow(uint32_t now);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QRect TopLine() const;
  QRect NowMarker() const;  // Empty when Now is out of view.
  void PaintMeasures(QPainter& painter) const;
  void SetNowAt(int x);

  GraphView& view_;
  Shell& shell_;
  uint32_t now_shown_;
  std::map<int, QString> status_;  // By column.
};

}  // namespace lumarok
