#pragma once

#include <vector>

#include "app/shell/engine/song_access.h"
#include "app/shell/view/view_notify.h"
#include "app/views/graph/graph_pane.h"
#include "app/views/graph/stroke_buffer.h"

namespace lumarok {

// A finished stroke, with the axes as they were while it was drawn.
struct Stroke {
  const StrokeBuffer& buffer;
  TimeAxis time;
  ValueAxis values;
  bool erases;

  uint32_t From() const { return time.TickAt(buffer.Lowest()); }
  uint32_t Thru() const { return time.TickAt(buffer.Highest()); }

  struct Change {
    uint32_t tick;
    int value;  // Below 0 when it was drawn under the graph.
  };
  // What a pencil puts in: one for each change of height, up to the last possible time.
  std::vector<Change> Changes() const;
};

// The events in view whose bars or marks may reach into `area`.
EventRange EventsNear(HSTREAM stream, const TimeAxis& time, const QRect& area);

// A graph with a ruled scale, in which values are drawn and erased. A subclass says how its values
// are painted and stored.
class ValuePane : public GraphPane {
 public:
  ValuePane(GraphView& view, const char* name, const char* scale_name, int top);

  virtual std::vector<ValueRule> Rules() const;
  virtual QString Label(int value) const { return QString::number(value); }

 protected:
  // `span` follows from the pane's height.
  ValueAxis AxisOf(int max, int unit) const { return {Top(), max, unit, height() * unit}; }

  virtual void PaintValues(QPainter& painter, const QRect& area) = 0;
  // Two pixels wide; both ends are included, and may come in any order.
  void PaintBar(QPainter& painter, int x, int from_y, int to_y) const;

  virtual bool PrepareUndo(const Stroke& stroke) = 0;
  virtual void ApplyStroke(const Stroke& stroke) = 0;
  // What the other views are told after a stroke.
  virtual ViewNotify StrokeChange() const = 0;

  // With the view's tool.
  std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) override;
  // Null when there is no memory for it.
  std::unique_ptr<Drag> StartStroke(int max_y, StrokeBuffer::Gaps gaps, bool erases,
                                    std::optional<QPoint> line_anchor);

 private:
  int GridBottom() const override;
  void PaintGraph(QPainter& painter, const QRect& area) override;
  void Commit(const Stroke& stroke);
};

}  // namespace lumarok
