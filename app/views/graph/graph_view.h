#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "app/shell/controls/button_keys.h"
#include "app/shell/view/view.h"
#include "app/views/graph/axes.h"

class QAbstractButton;
class QScrollBar;

namespace lumarok {

class ChkBit;
class DragPane;
class GraphPane;
class TimeRuler;

enum class Tool { Select, Pencil, Eraser };

enum GraphControl : int {
  kSelectTool = 100,  // The tools are in the order of Tool.
  kPencilTool,
  kEraserTool,
  kTimeZoomOut,
  kTimeZoomIn,
  kValueZoomOut,
  kValueZoomIn,
  kTrackButton,
  kSnapButton,
  kQuantityList,
  kChannelList,
};

// What is the same for all graph views of one class.
struct GraphKind {
  ViewKind view;
  const char* section;  // Of the settings file.
  const char* ruler_name;
  Tool last_tool = Tool::Eraser;
  Tool first_choice = Tool::Select;
  // The zoom steps of the value axis, the closest first; none when it cannot be zoomed.
  std::span<const int> yres_steps = {};
  int default_yres = 1;
};

// The frame of a view that draws the song over time: tools, ruler, zoom, scrolling and keys. A
// subclass adds its panes in its constructor.
class GraphView : public View {
 public:
  static constexpr int kBorder = 1;  // Around each pane.

  Shell& GetShell() const { return shell_; }
  using View::Broadcast;

  TimeAxis Axis() const;
  int Yres() const { return yres_; }
  Tool CurrentTool() const { return tool_; }
  void SetTool(Tool tool);
  TimeRuler& Ruler() const { return *ruler_; }
  QScrollBar& TimeScrollBar() const { return *time_bar_; }
  // The pane that the tools and the keys work on.
  GraphPane& MainGraph() const { return *graphs_.front(); }
  bool IsDragging() const;

  // `thumb` is a measure. False when nothing moved.
  bool ScrollTimeAxis(ScrollCode code, int thumb = 0);
  // Unlike update(), this reaches the graphs, which are opaque.
  void RepaintAll();
  // All of them, or the columns between two ticks, which may come in any order.
  void RepaintGraphs();
  void RepaintGraphs(uint32_t from, uint32_t to);
  // As the user shows times.
  QString TimeText(uint32_t tick) const;

  // Where the select tool takes a tick to be, and whether Thru then ends just before it.
  virtual uint32_t Snap(uint32_t tick) const { return tick; }
  virtual bool SelectsUpToPointer() const { return false; }

  // Follows Now and the timebase; anything else repaints the view.
  void OnChange(const ViewNotify& change) override;
  void CancelMode() override;
  void OnActivated(bool active) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  GraphView(Shell& shell, const GraphKind& kind);

  // The first is the main one.
  void AddGraph(GraphPane* graph);
  void AddPane(DragPane* pane) { panes_.push_back(pane); }
  // A small button with a picture.
  QAbstractButton* AddButton(GraphControl id, const char* icon, const QString& tip,
                             std::function<void()> on_click);
  void AddKey(Qt::Key key, GraphControl button) { keys_.push_back({key, button}); }

  virtual QCursor ToolCursor() const;
  void SaveZoom() const;

  // The room that the main graph leaves above the time scroll bar.
  virtual int HeightBelowGraph() const { return 0; }
  virtual void LayOut();
  int BarSize() const;
  // The places in the corner beside the ruler, counted across and then down.
  QRect ToolPlace(int index) const;
  // With its scale and, as far as `bar_top`, its scroll bar.
  void PlaceGraph(GraphPane& graph, int top, int bottom, int bar_top, int bar_bottom);

  // A scroll key that found nothing to do.
  virtual void OnScrollKeyRefused();
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Zoom { Out, In };

  void AddTools();
  void AddZoomButtons();
  void ZoomTimeAxis(Zoom zoom);
  void ZoomValueAxis(Zoom zoom);
  void SetLeftTime(uint32_t tick);
  void ShowTimeScrollBar();
  void FollowNow(uint32_t now);

  const GraphKind graph_kind_;
  uint32_t left_time_;
  int xres_;
  int yres_;
  Tool tool_ = Tool::Select;

  TimeRuler* ruler_;
  QScrollBar* time_bar_;
  std::vector<ChkBit*> tools_;
  std::vector<GraphPane*> graphs_;
  std::vector<DragPane*> panes_;  // The graphs among them.
  std::vector<ButtonKey> keys_;
};

QCursor PencilCursor();

// A setting outside `min`..`max` is as good as none.
int ReadSettingInRange(const Shell& shell, const char* section, const char* key, int fallback,
                       int min, int max);

}  // namespace lumarok
