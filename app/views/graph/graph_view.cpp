/*
 * Holds the time position, both zooms and the current tool, which the ruler and all graph panes of
 * one view share. Axis() turns that state and the main graph's width into the mapping by which
 * ticks become pixels, so a change of left_time_ or xres_ must be followed by repaints of ruler
 * and graphs. Buttons, keys, scroll bars and document changes lead to the scroll and zoom methods,
 * which update the state first and then the bars. Much of this works through MainGraph(), so a
 * graph has to be added before tools are set, axes are read or the view is laid out.
 */
#include "app/views/graph/graph_view.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "app/shell/controls/chk_bit.h"
#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/settings/settings.h"
#include "app/views/graph/axis_scroll_bar.h"
#include "app/views/graph/graph_pane.h"
#include "app/views/graph/time_ruler.h"

namespace lumarok {
namespace {

constexpr char kXresKey[] = "Xres";
constexpr char kYresKey[] = "Yres";
constexpr int kDefaultXres = 50;
constexpr int kXresStep = 10;
constexpr uint16_t kLeastScrollableMeasures = 128;

// In character widths and text lines.
constexpr int kScaleColumns = 8;
constexpr int kRulerLines = 3;
constexpr QSize kDefaultSize = {110, 28};
constexpr QSize kLeastSize = {24, 8};

constexpr QPoint kPencilTip = {2, 21};
constexpr QPoint kEraserEdge = {7, 19};

struct ToolButton {
  const char* icon;
  const char* tip;
  Qt::Key key;
};
// Indexed by the value of Tool and by the offset from kSelectTool, so the order has to match both
// enums.
constexpr ToolButton kToolButtons[] = {
    {"SELECT", "Select (S)", Qt::Key_S},
    {"PENCIL", "Draw (D)", Qt::Key_D},
    {"ERASER", "Erase (E)", Qt::Key_E},
};

// No value means that the key is not for scrolling, and keyPressEvent then tries it on the
// buttons.
std::optional<ScrollCode> ValueScrollFor(int key) {
  switch (key) {
    case Qt::Key_Up:
      return ScrollCode::LineUp;
    case Qt::Key_Down:
      return ScrollCode::LineDown;
    case Qt::Key_PageUp:
      return ScrollCode::PageUp;
    case Qt::Key_PageDown:
      return ScrollCode::PageDown;
    case Qt::Key_Home:
      return ScrollCode::Top;
    case Qt::Key_End:
      return ScrollCode::Bottom;
    default:
      return std::nullopt;
  }
}

bool ShiftHeld() {
  return QApplication::keyboardModifiers() & Qt::ShiftModifier;
}

int ReadYres(const Shell& shell, const GraphKind& kind) {
  if (kind.yres_steps.empty()) return kind.default_yres;
  // The first step serves as the lower limit and the last as the upper, so yres_steps must be in
  // ascending order.
  return ReadSettingInRange(shell, kind.section, kYresKey, kind.default_yres,
                            kind.yres_steps.front(), kind.yres_steps.back());
}

QSize InPixels(QSize cells, const Fonts& fonts) {
  return {cells.width() * fonts.char_width, cells.height() * fonts.line_height};
}

}  // namespace

QCursor PencilCursor() {
  return LoadCursor("PENCIL", kPencilTip);
}

int ReadSettingInRange(const Shell& shell, const char* section, const char* key, int fallback,
                       int min, int max) {
  const int value = shell.settings.ReadIniInt(section, key, fallback);
  // A value out of range is replaced, not clamped: with limits 10 and 200 and a fallback of 50, a
  // stored 500 gives 50.
  return value >= min && value <= max ? value : fallback;
}

GraphView::GraphView(Shell& shell, const GraphKind& kind)
    : View(shell, kind.view),
      graph_kind_(kind),
      left_time_(shell.document.Now()),
      xres_(ReadSettingInRange(shell, kind.section, kXresKey, kDefaultXres, TimeAxis::kMinXres,
                               TimeAxis::kMaxXres)),
      yres_(ReadYres(shell, kind)),
      ruler_(new TimeRuler(*this, kind.ruler_name)),
      time_bar_(new AxisScrollBar(Qt::Horizontal, this, [this](ScrollCode code, int thumb) {
        // As SetLeftTime does nothing for an unchanged time, the bar is set here as well, to agree
        // with left_time_ in either case.
        ScrollTimeAxis(code, thumb);
        ShowTimeScrollBar();
      })) {
  setFont(shell.fonts.ui);
  setAutoFillBackground(true);
  AddTools();
  AddZoomButtons();
}

// ---- Panes and buttons

void GraphView::AddGraph(GraphPane* graph) {
  graphs_.push_back(graph);
  AddPane(graph);
  // SetTool puts a cursor on the main graph, so the first choice has to wait until there is one.
  // By then the subclass constructor is running, and its own ToolCursor() is the one called.
  if (graphs_.size() == 1) SetTool(graph_kind_.first_choice);
}

QAbstractButton* GraphView::AddButton(GraphControl id, const char* icon, const QString& tip,
                                      std::function<void()> on_click) {
  auto* button = NewControl<QToolButton>(id, this);
  button->setIcon(LoadIcon(icon));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  // A click must not take the keyboard focus from the view, whose keyPressEvent handles the scroll
  // and tool keys.
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QToolButton::clicked, this, std::move(on_click));
  return button;
}

void GraphView::AddTools() {
  // A last_tool of Pencil, for example, gives indexes 0 and 1 and so the controls kSelectTool and
  // kPencilTool.
  for (int index = 0; index <= static_cast<int>(graph_kind_.last_tool); ++index) {
    const ToolButton& tool = kToolButtons[index];
    auto* button = NewControl<ChkBit>(kSelectTool + index, tool.icon, this);
    button->setToolTip(tool.tip);
    button->on_click = [this, index] { SetTool(static_cast<Tool>(index)); };
    tools_.push_back(button);
    AddKey(tool.key, static_cast<GraphControl>(kSelectTool + index));
  }
}

void GraphView::AddZoomButtons() {
  AddButton(kTimeZoomOut, "SMLMAG", "Zoom out", [this] { ZoomTimeAxis(Zoom::Out); });
  AddButton(kTimeZoomIn, "BIGMAG", "Zoom in", [this] { ZoomTimeAxis(Zoom::In); });
  // Without these buttons ZoomValueAxis is not reached, which matters because it reads the last
  // step of a list that must not be empty.
  if (graph_kind_.yres_steps.empty()) return;
  AddButton(kValueZoomOut, "SMLMAG", "Zoom out", [this] { ZoomValueAxis(Zoom::Out); });
  AddButton(kValueZoomIn, "BIGMAG", "Zoom in", [this] { ZoomValueAxis(Zoom::In); });
}

void GraphView::SetTool(Tool tool) {
  tool_ = tool;
  // The tool must have a button, so it may not lie beyond the last_tool of the kind.
  for (ChkBit* button : tools_) button->SetState(button == tools_[static_cast<size_t>(tool)]);
  MainGraph().setCursor(ToolCursor());
}

QCursor GraphView::ToolCursor() const {
  if (tool_ == Tool::Select) return Qt::ArrowCursor;
  return tool_ == Tool::Pencil ? PencilCursor() : LoadCursor("ERASER", kEraserEdge);
}

bool GraphView::IsDragging() const {
  return std::ranges::any_of(panes_, &DragPane::CurrentDrag);
}

void GraphView::CancelMode() {
  for (DragPane* pane : panes_) pane->EndDrag(DragEnd::Cancel);
}

void GraphView::OnActivated(bool active) {
  // A drag in progress is cancelled, not completed, when the view loses activation.
  if (!active) CancelMode();
}

void GraphView::RepaintAll() {
  update();
  RepaintGraphs();
}

void GraphView::RepaintGraphs() {
  for (GraphPane* graph : graphs_) graph->update();
}

void GraphView::RepaintGraphs(uint32_t from, uint32_t to) {
  const TimeAxis time = Axis();
  for (GraphPane* graph : graphs_) {
    // The span includes both end columns and sorts its corners, so `from` may lie to the right of
    // `to`.
    graph->update(QRect::span({time.XOf(from), 0}, {time.XOf(to), graph->height()}));
  }
}

// ---- The axes

TimeAxis GraphView::Axis() const {
  // A snapshot: one that was taken before a scroll, zoom or resize no longer matches the view. The
  // width is the main graph's, also for the ruler and other graphs.
  return {left_time_, xres_, shell_.document.Ppq(), MainGraph().width()};
}

QString GraphView::TimeText(uint32_t tick) const {
  return FormatTypedValue(shell_, {.type = TY_TIME, .value = std::min(tick, kMaxTime)});
}

bool GraphView::ScrollTimeAxis(ScrollCode code, int thumb) {
  const uint32_t before = left_time_;
  // The thumb comes as a measure, the unit of the time bar, and has to be turned into ticks first.
  SetLeftTime(code == ScrollCode::Thumb ? MeasureStart(shell_.document.CurrentSequence(), thumb)
                                        : Axis().LeftTimeAfter(code));
  return left_time_ != before;
}

void GraphView::SetLeftTime(uint32_t tick) {
  tick = std::min(tick, kMaxTime);
  // Comparing after the clamp means that a scroll past kMaxTime from there counts as no move, and
  // ScrollTimeAxis then returns false.
  if (std::exchange(left_time_, tick) == tick) return;
  ShowTimeScrollBar();
  ruler_->update();
  RepaintGraphs();
}

void GraphView::ShowTimeScrollBar() {
  const HSEQ sequence = shell_.document.CurrentSequence();
  // The bar reaches at least the start of measure 128, so there is room to scroll beyond a short
  // song. Including left_time_ keeps the bar's value within its range when the view stands beyond
  // both.
  const uint32_t end = std::max(
      {shell_.document.End(), MeasureStart(sequence, kLeastScrollableMeasures), left_time_});
  const int first = SEQTICK2MEAS(sequence, left_time_);
  time_bar_->setRange(1, SEQTICK2MEAS(sequence, end));
  // A page is the difference in measures between the two edges: from measure 5 to measure 9 it is
  // 4. When one measure fills the view the difference is 0, and 1 is used instead.
  time_bar_->setPageStep(std::max(1, SEQTICK2MEAS(sequence, Axis().RightTime()) - first));
  time_bar_->setValue(first);
}

void GraphView::ZoomTimeAxis(Zoom zoom) {
  const int limit = zoom == Zoom::Out ? TimeAxis::kMinXres : TimeAxis::kMaxXres;
  // One step out takes 50 to 40, while Shift goes straight to the limit. A step that would pass
  // the limit is refused, not shortened. left_time_ stays, so the zoom holds the left edge.
  const int xres = ShiftHeld() ? limit : xres_ + (zoom == Zoom::Out ? -kXresStep : kXresStep);
  if (xres == xres_ || xres < TimeAxis::kMinXres || xres > TimeAxis::kMaxXres) return;
  xres_ = xres;
  ShowTimeScrollBar();
  SaveZoom();
  RepaintAll();
}

void GraphView::ZoomValueAxis(Zoom zoom) {
  // The steps run in the direction of the zoom, so the next element is the new one and the last is
  // the limit. With steps 1, 2, 4, zooming out from 2 gives 4; zooming in reverses the list and
  // gives 1.
  std::vector<int> steps(graph_kind_.yres_steps.begin(), graph_kind_.yres_steps.end());
  if (zoom == Zoom::In) std::ranges::reverse(steps);
  if (yres_ == steps.back()) return;

  GraphPane& graph = MainGraph();
  // Has to be taken before yres_ changes, because the span is read again afterwards. With top 100
  // and span 40 the middle is 80; if the span becomes 20, the new top is 90. SetTop may shift that
  // to stay in range, and also refreshes the bar, the pane and the scale.
  const int middle = graph.Values().top - graph.Values().span / 2;
  if (ShiftHeld()) {
    yres_ = steps.back();
  } else if (const auto step = std::ranges::find(steps, yres_); step != steps.end()) {
    yres_ = *std::next(step);
  }
  graph.SetTop(middle + graph.Values().span / 2);
  SaveZoom();
}

void GraphView::SaveZoom() const {
  std::vector<platform::IniFile::Entry> keys = {{kXresKey, std::to_string(xres_)}};
  // Yres is written just for kinds that can zoom the value axis, matching ReadYres, which does not
  // read it for the others.
  if (!graph_kind_.yres_steps.empty()) keys.push_back({kYresKey, std::to_string(yres_)});
  shell_.settings.WriteKeys(graph_kind_.section, keys);
}

// ---- Changes and keys

void GraphView::OnChange(const ViewNotify& change) {
  // Now can move often during playback, so this returns before the full repaint below.
  if (change.code == ChangeCode::NowMoved) return FollowNow(change.tick);
  if (change.code == ChangeCode::Timebase) {
    // left_time_ counts ticks of the old timebase and has to be converted before the axes are used
    // again.
    SetLeftTime(SEQRESCALETIME(left_time_, change.old_ppq, change.new_ppq));
  }
  ShowTimeScrollBar();
  RepaintAll();
}

void GraphView::FollowNow(uint32_t now) {
  ruler_->ShowNow(now);
  const bool held =
      shell_.frame.ScrollLockOn() || std::ranges::any_of(graphs_, &DragPane::CurrentDrag);
  // The marker above moves in any case, but the page stays put under scroll lock or during a drag
  // in a graph. The new left edge is rounded down to a multiple of xres_: with 50, a Now of 1234
  // gives 1200, so Now is not left of the edge.
  if (!held && !Axis().Shows(now)) SetLeftTime(now - now % xres_);
}

void GraphView::OnScrollKeyRefused() {
  MessageBeep();
}

void GraphView::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<ScrollCode> code = ValueScrollFor(event->key())) {
    // Scrolling the value axis by key is refused with a beep while a pane is being dragged in.
    if (IsDragging()) return MessageBeep();
    if (!MainGraph().ScrollValueAxis(*code)) OnScrollKeyRefused();
  } else if (!PressButtonByKey(*this, event->key(), keys_)) {
    // An ignored key event is offered to the parent widget.
    event->ignore();
  }
}

// ---- Layout

QSize GraphView::sizeHint() const {
  return InPixels(kDefaultSize, shell_.fonts);
}

QSize GraphView::minimumSizeHint() const {
  return InPixels(kLeastSize, shell_.fonts);
}

int GraphView::BarSize() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

QRect GraphView::ToolPlace(int index) const {
  // The corner is split into two columns and two rows. If it is 64 by 48 pixels, each place is 32
  // by 24, and index 2 starts the second row at (0, 24).
  const QSize size = InPixels({kScaleColumns, kRulerLines}, shell_.fonts) / 2;
  return {{index % 2 * size.width(), index / 2 * size.height()}, size};
}

void GraphView::resizeEvent(QResizeEvent*) {
  LayOut();
}

void GraphView::LayOut() {
  const int bar = BarSize();
  const QSize corner = InPixels({kScaleColumns, kRulerLines}, shell_.fonts);
  const int right = width() - bar;
  const int time_bar_top = height() - bar;
  const auto place = [&](GraphControl id, int x, int y) {
    // Not every kind has all of these buttons, and those that are not found are passed over.
    if (QWidget* button = FindAnyControl(this, id)) button->setGeometry(x, y, bar, bar);
  };

  for (int index = 0; ChkBit * tool : tools_) tool->setGeometry(ToolPlace(index++));
  ruler_->setGeometry(corner.width(), 0, right - corner.width(), corner.height());
  const int bottom = time_bar_top - HeightBelowGraph();
  PlaceGraph(MainGraph(), corner.height(), bottom, 0,
             graph_kind_.yres_steps.empty() ? bottom : bottom - 2 * bar);
  place(kValueZoomOut, right, bottom - 2 * bar);
  place(kValueZoomIn, right, bottom - bar);
  // With a width of 400 and a bar size of 16, the time bar ends at 352, the zoom buttons stand at
  // 352 and 368, and the track button at 384.
  time_bar_->setGeometry(0, time_bar_top, right - 2 * bar, bar);
  place(kTimeZoomOut, right - 2 * bar, time_bar_top);
  place(kTimeZoomIn, right - bar, time_bar_top);
  place(kTrackButton, right, time_bar_top);
  // Has to follow PlaceGraph, since the page step depends on the new width of the main graph.
  ShowTimeScrollBar();
  update();
}

void GraphView::PlaceGraph(GraphPane& graph, int top, int bottom, int bar_top, int bar_bottom) {
  const int left = kScaleColumns * shell_.fonts.char_width;
  const int right = width() - BarSize();
  const int inner_height = std::max(0, bottom - top - 2 * kBorder);
  // Scale and graph leave kBorder free on each side and one column between them. With left at 64,
  // the scale covers columns 1 to 63 and the graph starts at 65; paintEvent fills column 64.
  graph.Scale().setGeometry(kBorder, top + kBorder, left - kBorder, inner_height);
  graph.setGeometry(left + kBorder, top + kBorder, right - left - 2 * kBorder, inner_height);
  graph.ValueScrollBar().setGeometry(right, bar_top, BarSize(), std::max(0, bar_bottom - bar_top));
  graph.ShowValueScrollBar();
}

void GraphView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const GraphPane* graph : graphs_) {
    // A graph squeezed to no height would otherwise still show its border as a dark strip.
    if (graph->height() == 0) continue;
    const QRect scale = graph->Scale().geometry();
    painter.fillRect((scale | graph->geometry()) + (QMargins() + kBorder), palette().dark());
    painter.fillRect(scale, palette().button());
  }
}

}  // namespace lumarok
