/*
 * Shows a source's pages in the frame until the user closes the preview, the song closes or a new
 * layout fails. The vertical scroll bar holds the page number, or the position in a zoomed page,
 * and so the wheel and most keys simply drive that bar. UpdateScrollBars writes the state into the
 * bars with their signals blocked, and FollowScrollBars carries the user's movements back. Each
 * layout uses a fresh source, while the page number lives on in the preview.
 */
#include "app/shell/printing/print_preview.h"

#include <algorithm>

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

#include "app/shell/controls/button_keys.h"
#include "app/shell/controls/pointer.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/printing/print_page.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kButtonCharacters = 12;
constexpr int kButtonMargin = 4;
constexpr int kStepsPerView = 4;

void SetScrollBar(QScrollBar& bar, int min, int max, int step, int value) {
  // Without the blocker, a new range or value would emit valueChanged, and FollowScrollBars would
  // act on half-updated bars.
  const QSignalBlocker not_the_users_doing(bar);
  bar.setRange(min, max);
  bar.setSingleStep(step);
  bar.setPageStep(step);
  bar.setValue(value);
}

}  // namespace

PrintPreview::PrintPreview(Shell& shell, PageSourceFactory make_source, const PrintInfo& info)
    : shell_(shell),
      make_source_(std::move(make_source)),
      info_(info),
      page_area_(NewControl<PrintPage>(kPreviewPage, info)),
      horizontal_(NewScrollBar(Qt::Horizontal)),
      vertical_(NewScrollBar(Qt::Vertical)) {
  setObjectName("PRINT.1");
  setFocusPolicy(Qt::StrongFocus);
  // Until LayOutPages has run there is no source; the count of 0 makes Draw return before it would
  // use one.
  page_area_->draw_page = [this](QPainter& painter) { pages_.Draw(painter, page_); };
  page_area_->on_click = [this](const QMouseEvent& click) { ZoomAt(click); };
  page_area_->on_resize = [this] { UpdateScrollBars(); };

  auto* rule = new QFrame;
  rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->setSpacing(0);
  grid->addLayout(NewButtonRow(), 0, 0, 1, 2);
  grid->addWidget(rule, 1, 0, 1, 2);
  grid->addWidget(page_area_, 2, 0);
  grid->addWidget(vertical_, 2, 1);
  grid->addWidget(horizontal_, 3, 0);
  grid->setRowStretch(2, 1);
}

QBoxLayout* PrintPreview::NewButtonRow() {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin);
  row->setSpacing(shell_.fonts.char_width);
  const auto add = [&](const QString& label, int id, std::function<void()> on_click) {
    auto* button = NewControl<QPushButton>(id, label);
    button->setFont(shell_.fonts.ui_bold);
    button->setMinimumWidth(kButtonCharacters * shell_.fonts.char_width);
    // The focus has to stay on the preview, whose keyPressEvent turns pages and presses these
    // buttons by their mnemonics.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, std::move(on_click));
    row->addWidget(button);
  };
  // Counting the pages for printing writes to the status line and clears it, so ShowPage puts the
  // page number back.
  add("&Print..", kPreviewPrint, [this] { on_print(), ShowPage(page_); });
  add("&Zoom", kPreviewZoom, [this] { ToggleZoom(); });
  add("Co&nfigure", kPreviewConfigure, [this] { Configure(); });
  add("Close", kPreviewClose, [this] { shell_.frame.EndFrameModal(); });
  row->addStretch();
  return row;
}

QScrollBar* PrintPreview::NewScrollBar(Qt::Orientation orientation) {
  auto* bar = new QScrollBar(orientation);
  bar->setContextMenuPolicy(Qt::NoContextMenu);
  connect(bar, &QScrollBar::valueChanged, this, [this] { FollowScrollBars(); });
  // Qt sends this after it has moved sliderPosition but before value follows. When the two are
  // equal the action had nowhere to go, as with a step down on the last page, and it beeps.
  // Dragging is exempt.
  connect(bar, &QScrollBar::actionTriggered, this, [bar](int action) {
    if (action != QScrollBar::SliderMove && bar->sliderPosition() == bar->value()) MessageBeep();
  });
  return bar;
}

void PrintPreview::Run() {
  if (!LayOutPages()) return;
  // The preview listens only while it is on the screen, and is taken off the list again before Run
  // returns.
  shell_.views.AddListener(*this);
  shell_.frame.RunFrameModal(*this);
  shell_.views.RemoveListener(*this);
  shell_.status.MsgLine();
}

void PrintPreview::OnChange(const ViewNotify& change) {
  if (change.code != ChangeCode::DocumentClosing) return;
  pages_.count = 0;  // The source must not draw a song that is gone.
  shell_.frame.EndFrameModal();
}

// ---- Pages

bool PrintPreview::LayOutPages() {
  // The old pages stay in place until the new source has begun, so a failure here leaves `pages_`
  // unchanged.
  std::optional<Pages> pages = Paginate(shell_, make_source_, info_);
  if (!pages) return false;
  pages_ = std::move(*pages);
  FindAnyControl(this, kPreviewConfigure)->setEnabled(pages_.source->CanConfigure());
  // The preview keeps its place after a change of options: on page 7 of a layout that now has 5
  // pages, it goes to page 5.
  ShowPage(std::min(page_, LastPage()));
  return true;
}

// A source without pages shows one blank sheet.
int PrintPreview::LastPage() const {
  return std::max(pages_.count, 1);
}

void PrintPreview::ShowPage(int page) {
  page_ = page;
  page_area_->update();
  UpdateScrollBars();
  shell_.status.MsgLine(QString("Page %1 of %2").arg(page_).arg(LastPage()));
}

void PrintPreview::Configure() {
  // False from the source keeps the present layout. After true that layout is out of date, so the
  // preview closes if a new one cannot be made.
  if (pages_.source->Configure(this) && !LayOutPages()) shell_.frame.EndFrameModal();
}

// ---- Zoom and scrolling

void PrintPreview::ToggleZoom() {
  page_area_->SetZoomed(!page_area_->IsZoomed());
  UpdateScrollBars();
  // The horizontal bar has just appeared or gone, which changes the height of the page area.
  // Activating the layout now gives the area its final size before ZoomAt measures it.
  layout()->activate();
}

void PrintPreview::ZoomAt(const QMouseEvent& click) {
  // The point has to be mapped to page units before ToggleZoom changes the transform.
  const QPoint point = page_area_->PageToArea().inverted().map(click.pos());
  ToggleZoom();
  if (!page_area_->IsZoomed()) return;
  const QSize visible = page_area_->VisiblePart();
  // Puts the point in the middle: a click at 3000 with 2000 visible asks for an origin of 2000.
  // Origin() may still limit that near an edge.
  page_area_->SetOrigin(point - QPoint(visible.width(), visible.height()) / 2);
  UpdateScrollBars();
  if (QRect({}, info_.page).contains(point)) {
    // The point seldom ends up under the pointer, so the offset between them is passed on: if it
    // now lies at 300 and the click was at 420, that is -120. A click beside the page leaves the
    // pointer alone.
    MovePointer(click, page_area_->PageToArea().map(point) - click.pos());
  }
}

// The vertical bar turns the pages unless it has to move a zoomed one.
void PrintPreview::UpdateScrollBars() {
  horizontal_->setVisible(page_area_->IsZoomed());
  if (!page_area_->IsZoomed()) return SetScrollBar(*vertical_, 1, LastPage(), 1, page_);
  const QRect limits = page_area_->OriginLimits();
  // With 2000 units visible, one step scrolls by 500.
  const QSize step = page_area_->VisiblePart() / kStepsPerView;
  const QPoint origin = page_area_->Origin();
  SetScrollBar(*horizontal_, limits.left(), limits.right(), step.width(), origin.x());
  SetScrollBar(*vertical_, limits.top(), limits.bottom(), step.height(), origin.y());
}

void PrintPreview::FollowScrollBars() {
  if (page_area_->IsZoomed()) {
    page_area_->SetOrigin({horizontal_->value(), vertical_->value()});
  } else {
    // ShowPage writes the same number back into the bar, but with signals blocked, so this does
    // not call itself again.
    ShowPage(vertical_->value());
  }
}

void PrintPreview::keyPressEvent(QKeyEvent* event) {
  const auto move_sideways = [this](QScrollBar::SliderAction action) {
    if (page_area_->IsZoomed()) horizontal_->triggerAction(action);
  };
  // The keys trigger actions instead of setting values, so that the handler in NewScrollBar can
  // beep at either end.
  switch (event->key()) {
    case Qt::Key_Escape:
      return shell_.frame.EndFrameModal();
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      return vertical_->triggerAction(QScrollBar::SliderSingleStepSub);
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      return vertical_->triggerAction(QScrollBar::SliderSingleStepAdd);
    case Qt::Key_Home:
      return vertical_->triggerAction(QScrollBar::SliderToMinimum);
    case Qt::Key_End:
      return vertical_->triggerAction(QScrollBar::SliderToMaximum);
    case Qt::Key_Left:
      return move_sideways(QScrollBar::SliderSingleStepSub);
    case Qt::Key_Right:
      return move_sideways(QScrollBar::SliderSingleStepAdd);
    default:
      // Keys such as Shift carry no text, and front() needs at least one character.
      if (!event->text().isEmpty()) PressButtonByMnemonic(*this, event->text().front());
  }
}

void PrintPreview::wheelEvent(QWheelEvent* event) {
  // Fine-grained wheels report parts of a notch, which is 120. Two turns of 80 give no step and
  // then one, with 40 left over. Turning up is positive and goes back, hence the subtraction.
  wheel_angle_ += event->angleDelta().y();
  const auto [notches, rest] = std::div(wheel_angle_, QWheelEvent::DefaultDeltasPerStep);
  wheel_angle_ = rest;
  vertical_->setValue(vertical_->value() - notches * vertical_->singleStep());
}

}  // namespace lumarok
