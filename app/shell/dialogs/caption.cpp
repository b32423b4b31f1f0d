#include "app/shell/dialogs/caption.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>
#include <QWindow>

#include "app/shell/dialogs/window_frame.h"

namespace lumarok {
namespace {

// A title that has no text but is not empty, which the toolkit leaves alone.
constexpr char kBlankTitle[] = " ";
// The icon and the buttons that a title bar may have beside the caption, each about as wide as the
// title bar is high.
constexpr int kTitleBarButtons = 5;
// In tenths: the window manager's font may be a little wider than the one that stands in for it.
constexpr int kTextAllowance = 11;

// The width in the program's pixels that its caption takes in a title bar `bar` high, when a title
// bar for the caption in our own font would be `our_bar` high.
int TextWidth(const QFontMetrics& metrics, const QString& caption, int bar, int our_bar) {
  return metrics.horizontalAdvance(caption) * bar * kTextAllowance / (our_bar * 10);
}

// Keeps a window wide enough for its caption and an empty caption empty. The width is a strut of
// no height in the window's layout, so that the layout keeps it also when it fixes the size.
class CaptionKeeper : public QObject {
 public:
  explicit CaptionKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  void SetLeast(int least) {
    least_ = least;
    if (window_.isVisible()) Widen();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
      KeepEmptyTitleEmpty();
      Widen();
    }
    return false;
  }

 private:
  void KeepEmptyTitleEmpty() {
    QWindow* handle = window_.windowHandle();
    if (handle && window_.windowTitle().isEmpty()) handle->setTitle(kBlankTitle);
  }

  void Widen() {
    const int width =
        std::min(std::max(least_, CaptionWidth(window_)), RoomOnScreen(window_).width());
    auto* column = qobject_cast<QBoxLayout*>(window_.layout());
    if (!column || (column->direction() != QBoxLayout::TopToBottom &&
                    column->direction() != QBoxLayout::BottomToTop)) {
      window_.setMinimumWidth(std::max(width, window_.minimumSizeHint().width()));
      return;
    }
    if (!strut_) {
      strut_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
      column->addItem(strut_);
    }
    const QMargins margins = column->contentsMargins();
    strut_->changeSize(width - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                       QSizePolicy::Fixed);
    column->invalidate();
    column->activate();
    if (window_.width() < width) window_.resize(width, window_.height());
  }

  QWidget& window_;
  int least_ = 0;
  QSpacerItem* strut_ = nullptr;  // The layout's.
};

}  // namespace

// The window manager draws the caption in a font of its own, which the desktop's font in bold
// stands in for. Its title bar shows how large that font is in our pixels: the window manager
// does not always scale as the program does.
int CaptionWidth(const QWidget& window) {
  if (window.windowFlags() & Qt::FramelessWindowHint) return 0;
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int our_bar = metrics.height() * 3 / 2;
  // A frame thinner than a third of a line is only a border: a title bar, if any, is not known.
  const int least_bar = metrics.height() / 3;
  const int frame_top = WindowFrameOf(window).top();
  const int bar = frame_top >= least_bar ? frame_top : our_bar;
  return TextWidth(metrics, window.windowTitle(), bar, our_bar) + kTitleBarButtons * bar;
}

void KeepCaptionWhole(QWidget& window, int least) {
  for (QObject* child : window.children()) {
    if (auto* keeper = dynamic_cast<CaptionKeeper*>(child)) return keeper->SetLeast(least);
  }
  (new CaptionKeeper(window))->SetLeast(least);
}

}  // namespace lumarok
