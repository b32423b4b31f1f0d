/*
 * Keeps a tool bar docked in the frame or floating as a window of its own, and moves it between
 * the two by mouse. A press on the caption creates drag_, moves show an outline of the outcome,
 * and the release posts a call to SetControlBarState. That lays out the items, switches the window
 * flags and ends in ShowWithFrame, which events of the frame also reach through eventFilter. The
 * constructor restores the saved place by the same path, and the destructor writes it back.
 */
#include "app/shell/control_bar/control_bar.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <qdrawutil.h>

#include "app/shell/control_bar/bar_items.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/frame/frame.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_commands.h"

namespace lumarok {
namespace {

constexpr char kSection[] = "Control Bar";
constexpr int kDefaultPosition = 100;
constexpr Qt::WindowFlags kFloatingFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

constexpr QColor kOutlineColor(127, 127, 127);
constexpr int kOutlineWidth = 4;

constexpr int kCaptionAlpha = 70;
constexpr int kGripDots = 9;
constexpr int kGripPitch = 5;

Qt::ToolBarArea AreaOf(ControlBarState docked) {
  switch (docked) {
    case ControlBarState::Bottom:
      return Qt::BottomToolBarArea;
    case ControlBarState::Left:
      return Qt::LeftToolBarArea;
    case ControlBarState::Right:
      return Qt::RightToolBarArea;
    default:
      return Qt::TopToolBarArea;
  }
}

// A grey frame on the screen, through which everything else shows.
class Outline : public QWidget {
 public:
  explicit Outline(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::WindowTransparentForInput) {
    setPalette(QPalette(kOutlineColor, kOutlineColor));
  }

  void ShowAround(const QRect& area, int thickness) {
    setGeometry(area);
    // The geometry has to be set first, since rect() is read here. An area of 200 by 100 with a
    // thickness of 4 gets a hole of 192 by 92.
    setMask(QRegion(rect()) - QRegion(rect() - (QMargins() + thickness)));
    show();
  }
};

}  // namespace

struct ControlBar::Drag {
  QPoint grab;  // In the bar.
  Outline outline;
};

ControlBar::ControlBar(Shell& shell)
    : QToolBar(&shell.frame), shell_(shell), items_(new BarItems(shell, this)) {
  setObjectName("CPL.1");
  setMovable(false);  // Qt's own way of dragging cannot choose the layout of a floating bar.
  setAttribute(Qt::WA_ShowWithoutActivating);
  shell.frame.installEventFilter(this);

  const Settings& settings = shell.settings;
  state_ = ToControlBarState(settings.ReadIniInt(kSection, "State", static_cast<int>(state_)));
  // state_ has to be read before this, because sizeHint() depends on the orientation.
  const QRect saved({settings.ReadIniInt(kSection, "X", kDefaultPosition),
                     settings.ReadIniInt(kSection, "Y", kDefaultPosition)},
                    sizeHint());
  // Null when the saved centre lies on no screen, as after a monitor has been unplugged; the bar's
  // own screen then serves.
  const QScreen* its_screen = QApplication::screenAt(saved.center());
  SetControlBarState(state_,
                     ReachablePosition(saved, (its_screen ? its_screen : screen())->geometry()));
}

ControlBar::~ControlBar() {
  std::vector<platform::IniFile::Entry> keys = {
      {"State", std::to_string(static_cast<int>(state_))}};
  // Docked, x() and y() count from the frame and not from the screen, so they are not saved.
  if (IsFloating(state_)) {
    keys.push_back({"X", std::to_string(x())});
    keys.push_back({"Y", std::to_string(y())});
  }
  shell_.settings.WriteKeys(kSection, keys);
}

// ---- Its place

BarLayout ControlBar::Layout() const {
  return {shell_.fonts, OrientationOf(state_)};
}

void ControlBar::SetControlBarState(ControlBarState state, const QPoint& corner) {
  state_ = state;
  items_->Arrange(Layout());
  if (IsFloating(state)) {
    // A bar that floats already keeps its window and is only moved. Otherwise setWindowFlags turns
    // it into another kind of window and leaves it hidden, which is why the function ends by
    // showing it.
    if (!isWindow()) {
      shell_.frame.removeToolBar(this);
      setWindowFlags(kFloatingFlags);
    }
    setGeometry({corner, sizeHint()});
  } else {
    setWindowFlags(Qt::Widget);
    shell_.frame.addToolBar(AreaOf(state), this);
  }
  ShowWithFrame();
}

// A window of its own does not come and go with the frame by itself. Minimising is left to the
// desktop, which takes the bar along and would restore the frame if the bar were shown meanwhile.
void ControlBar::ShowWithFrame() {
  const Frame& frame = shell_.frame;
  if (IsFloating(state_) && frame.isHidden()) return hide();
  const bool must_wait = frame.FrameModalActive() || (IsFloating(state_) && frame.isMinimized());
  if (isHidden() && !must_wait) show();
}

bool ControlBar::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      // A filter sees the event before the frame does, so the check is put off until the frame has
      // dealt with it.
      PostCall(this, [this] { ShowWithFrame(); });
      break;
    case QEvent::ActivationChange:
      update();
      break;
    default:
      break;
  }
  return false;
}

// ---- Dragging

// On the screen.
QRect ControlBar::FrameClient() const {
  const Frame& frame = shell_.frame;
  const QMargins bars(0, frame.menuBar()->height(), 0, frame.statusBar()->height());
  return (frame.rect() - bars).translated(frame.mapToGlobal(QPoint()));
}

bool ControlBar::event(QEvent* event) {
  // After these the release of the button may never arrive.
  if (event->type() == QEvent::Hide || event->type() == QEvent::WindowBlocked) drag_.reset();
  return QWidget::event(event);  // A tool bar would keep the mouse for its own dragging.
}

void ControlBar::mousePressEvent(QMouseEvent* event) {
  // A floating bar does not accept the focus, so a click on it would not bring the frame forward
  // by itself.
  if (!shell_.frame.isActiveWindow()) shell_.frame.activateWindow();
  if (event->button() != Qt::LeftButton || event->pos().y() > Layout().CaptionHeight()) return;
  // Docked, it is as long as the frame; floating, it must still come to lie under the pointer.
  const int length = sizeHint().width();
  // With a length of 1000, a press at 1300 on a bar docked across a wide frame is taken as one at
  // 500.
  const QPoint grab(event->pos().x() < length ? event->pos().x() : length / 2, event->pos().y());
  drag_.reset(new Drag{grab, Outline(this)});
}

void ControlBar::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) return;
  const QPoint pointer = event->globalPosition().toPoint();
  const ControlBarState target = StateAfterDrop(state_, FrameClient(), pointer);
  if (IsFloating(target)) {
    // StateAfterDrop floats a bar only in its present orientation, so sizeHint() is already the
    // size it will have.
    drag_->outline.ShowAround({pointer - drag_->grab, sizeHint()}, kOutlineWidth);
  } else {
    drag_->outline.ShowAround(DockingBand(target, FrameClient()), 2 * kOutlineWidth);
  }
}

void ControlBar::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_ || event->button() != Qt::LeftButton) return;
  // Taken out of the member, the drag ends on every way out of here, and the outline goes with it.
  const std::unique_ptr<Drag> drag = std::move(drag_);
  if (!drag->outline.isVisible()) return;  // It was only a click.

  const QPoint pointer = event->globalPosition().toPoint();
  const ControlBarState target = StateAfterDrop(state_, FrameClient(), pointer);
  // Later, because the window that this event came to may be destroyed.
  PostCall(this, [this, target, corner = pointer - drag->grab] {
    // Compared before state_ is overwritten. A floating bar that merely moves takes no room from
    // the client, so the icons can stay.
    const bool moves_client = target != state_;
    SetControlBarState(target, corner);
    // Applies the new layout at once rather than in a later event, before the icons are arranged.
    shell_.frame.layout()->activate();
    if (moves_client) ArrangeIcons(shell_);
  });
}

// ---- Painting

void ControlBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintCaption(painter);

  for (const QLine& line : Layout().Separators()) {
    // Both points share an x, and a QRect includes its last column, so this is one pixel wide.
    const QRect shadow(line.p1(), line.p2());
    painter.fillRect(shadow, palette().mid());
    painter.fillRect(shadow.translated(1, 0), palette().light());
  }

  if (IsFloating(state_)) {
    qDrawPlainRect(&painter, rect(), palette().color(QPalette::Dark));
  } else {
    qDrawShadePanel(&painter, rect(), palette());
  }
}

void ControlBar::PaintCaption(QPainter& painter) const {
  const QRectF strip(0, 0, width(), Layout().CaptionHeight());
  QColor color = shell_.frame.isActiveWindow()
                     ? palette().color(QPalette::Active, QPalette::Highlight)
                     : palette().color(QPalette::Dark);
  QColor tint = color;
  tint.setAlpha(kCaptionAlpha);
  painter.fillRect(strip, tint);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  // Runs from -4 to 4, nine dots over 40 pixels. The count has to be odd: 10 would run from -5 to
  // 5 and draw 11.
  for (int dot = -kGripDots / 2; dot <= kGripDots / 2; ++dot) {
    painter.drawEllipse(strip.center() + QPointF(dot * kGripPitch, 0), 1.0, 1.0);
  }
  painter.restore();
}

}  // namespace lumarok
