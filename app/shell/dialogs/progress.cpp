/*
 * Shows boxes for long work that keeps running in the caller's own loop. BusyDialog is modal but
 * never enters exec(): each update calls HandleEvents, which shows the box if needed, lets Qt
 * process events and returns the state the buttons have left. The three public boxes wrap it and
 * differ in their display and in when they open and close it. Work must call them regularly,
 * because the box repaints and notices Cancel only while events are processed.
 */
#include "app/shell/dialogs/progress.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "app/shell/controls/semi_static.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/modal.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"
#include "platform/wait_until.h"

namespace lumarok {
namespace {

constexpr std::chrono::milliseconds kLookInterval{30};
constexpr std::chrono::milliseconds kActivationPatience{500};
constexpr int kWhole = 100;
constexpr int kDisplayCharacters = 52;
constexpr int kDisplayLines = 2;
constexpr int kPrintingLines = 5;

class PercentBar : public QProgressBar {
 public:
  QString text() const override { return QString::asprintf("%3d%% done", value()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    constexpr QColor kDarkBlue(0, 0, 127);
    constexpr QColor kCyan(0, 255, 255);
    QPainter painter(this);
    const auto paint_part = [&](const QRect& part, QColor background, QColor ink) {
      painter.setClipRect(part);
      painter.fillRect(part, background);
      painter.setPen(ink);
      painter.drawText(rect(), Qt::AlignCenter, text());
    };
    // The text is drawn twice, clipped to either side of the split, so a letter across the edge
    // changes colour midway. At 25 percent of a width of 400, the split is at 100.
    const int split = value() * width() / kWhole;
    paint_part(QRect(0, 0, split, height()), kDarkBlue, kCyan);
    paint_part(rect().adjusted(split, 0, 0, 0), kCyan, kDarkBlue);
  }
};

}  // namespace

// A modal box that leaves the event loop to its owner. Its buttons only note that they were
// pressed.
class BusyDialog : public QDialog {
 public:
  using State = OngoingProcessBox::State;

  BusyDialog(Shell& shell, const char* name, const QString& caption, QWidget* display,
             int lines = kDisplayLines)
      : shell_(shell), buttons_(new QHBoxLayout) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Passing no owner makes SetUpDialog pick the active modal dialog. Otherwise the box belongs
    // to the frame, whichever window is active.
    SetUpDialog(*this, name, caption, QApplication::activeModalWidget() ? nullptr : &shell.frame);
    setModal(true);
    display->setFixedSize(kDisplayCharacters * shell.fonts.char_width,
                          lines * shell.fonts.line_height);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(display);
    layout->addLayout(buttons_);
    buttons_->setAlignment(Qt::AlignHCenter);
  }

  // A box that goes before the window manager has given it the keyboard can leave the keyboard
  // with the frame while Qt still hands it on to the box, so that keys no longer reach the menus.
  // The box therefore stays until it has had the keyboard, for a moment at most.
  ~BusyDialog() override {
    if (!isVisible() || has_been_active_) return;
    platform::WaitUntil(kActivationPatience, [this] {
      // Without user input, no click can run a handler while the box is being destroyed.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return has_been_active_;
    });
  }

  // The first one is the default.
  void AddButton(const QString& label, int id, State result) {
    auto* button = NewControl<QPushButton>(id, label);
    buttons_->addWidget(button);
    // Checked after the button was added, so the count is 1 for the first button only.
    button->setDefault(buttons_->count() == 1);
    connect(button, &QPushButton::clicked, this, [this, result] { state_ = result; });
  }

  State HandleEvents() {
    if (!isVisible()) {
      // Done once, just before the box appears.
      shell_.views.CancelModes();
      show();
    }
    QApplication::processEvents();
    return state_;
  }

  // Esc only notes the cancellation, and only if the box has a Cancel button. The base class is
  // not called, since closing is up to the owner of the box.
  void reject() override {
    if (FindAnyControl(this, kCancelButton)) state_ = State::Cancelled;
  }

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) has_been_active_ = true;
    QDialog::changeEvent(event);
  }

 private:
  Shell& shell_;
  QHBoxLayout* buttons_;
  State state_ = State::Running;
  bool has_been_active_ = false;
};

ProgressBox::ProgressBox(Shell& shell, QString caption, Cancel cancel)
    : shell_(shell),
      caption_(std::move(caption)),
      cancel_(cancel),
      next_look_(Clock::now() + shell.settings.progress_delay) {}

ProgressBox::~ProgressBox() = default;

bool ProgressBox::ProgressUpdate(int64_t done, int64_t total) {
  // A total of zero or less takes the box down without cancelling; a later call can open it again.
  // Once cancelled, each further call returns false.
  if (cancelled_ || total <= 0) {
    dialog_.reset();
    return !cancelled_;
  }
  // Between looks a call costs no more than reading the clock, so tight loops may call this often.
  if (Clock::now() < next_look_) return true;

  if (!dialog_) Open();
  FindControl<QProgressBar>(dialog_.get(), kProgressBar)
      ->setValue(std::clamp<int64_t>(done, 0, total) * kWhole / total);
  cancelled_ = dialog_->HandleEvents() == BusyDialog::State::Cancelled;
  if (cancelled_) dialog_.reset();
  // Counted from the end of the event handling, so time spent there does not eat into the work's
  // share. A delay below 30 ms shortens the interval too.
  next_look_ = Clock::now() + std::min(kLookInterval, shell_.settings.progress_delay);
  return !cancelled_;
}

void ProgressBox::Open() {
  dialog_ = std::make_unique<BusyDialog>(shell_, "PCTDONE", caption_,
                                         NewControl<PercentBar>(kProgressBar));
  if (cancel_ == Cancel::Allowed) {
    dialog_->AddButton("Cancel", kCancelButton, BusyDialog::State::Cancelled);
  }
}

OngoingProcessBox::OngoingProcessBox(Shell& shell, Buttons buttons)
    : shell_(shell), buttons_(buttons) {}

OngoingProcessBox::~OngoingProcessBox() = default;

OngoingProcessBox::State OngoingProcessBox::OngoingProcessUpdate(const QString& caption,
                                                                 const QString& text) {
  // Done and Cancelled are final: later updates return the same answer and do not reopen the box.
  if (state_ != State::Running) return state_;
  if (!dialog_) Open(caption);
  dialog_->setWindowTitle(caption);
  FindControl<SemiStatic>(dialog_.get(), kOngoingProcessText)->SetText(text);
  return KeepAlive();
}

OngoingProcessBox::State OngoingProcessBox::KeepAlive() {
  // Without the box, nothing would keep the user from the frame.
  if (dialog_) state_ = dialog_->HandleEvents();
  // The box goes as soon as a button is pressed; the state outlives it here.
  if (state_ != State::Running) dialog_.reset();
  return state_;
}

void OngoingProcessBox::Open(const QString& caption) {
  auto* text = NewControl<SemiStatic>(kOngoingProcessText);
  text->setFont(shell_.fonts.ui_bold);
  text->SetAlignment(Qt::AlignHCenter);
  dialog_ = std::make_unique<BusyDialog>(shell_, "ONGOINGPROCESS", caption, text);
  // Added before Cancel, which makes Done the default button when there is one.
  if (buttons_ == Buttons::DoneAndCancel) dialog_->AddButton("Done", kOkButton, State::Done);
  dialog_->AddButton("Cancel", kCancelButton, State::Cancelled);
}

PrintingBox::PrintingBox(Shell& shell) {
  auto* text = NewControl<QLabel>(kPrintingText);
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  // The box is built now but stays hidden until the first Update.
  dialog_ = std::make_unique<BusyDialog>(shell, "PRINTING", "Printing", text, kPrintingLines);
  dialog_->AddButton("Cancel", kCancelButton, BusyDialog::State::Cancelled);
}

PrintingBox::~PrintingBox() = default;

bool PrintingBox::Update(const QString& text) {
  FindControl<QLabel>(dialog_.get(), kPrintingText)->setText(text);
  // After Cancel the state stays, so further calls keep returning false, while the box remains
  // until this object goes.
  return dialog_->HandleEvents() == BusyDialog::State::Running;
}

}  // namespace lumarok
