/*
 * Shows the About box, a frameless modal dialog with the product texts, the engine's version and
 * an icon that can start the credits. AddAboutCommand registers the command and keeps the flags;
 * each run builds a new AboutBox on the stack, which changes them by reference. A click on the
 * icon runs the credits to their end, and only then does the icon begin to blink.
 */
#include "app/shell/about/about_box.h"

#include <chrono>

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <qdrawutil.h>

#include <qezseq.h>

#include "app/shell/about/credits.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/modal.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/text/string_table.h"

namespace lumarok {
namespace {

constexpr char kProgramVersion[] = "2.00";
constexpr QSize kPictureSize(374, 128);
constexpr QSize kIconSize(32, 32);
constexpr int kMargin = 14;
constexpr std::chrono::milliseconds kBlinkInterval(500);

// These last from one opening of the box to the next.
struct AboutFlags {
  bool click = true;  // Only every second click can start the credits.
  bool blink = true;
};

void ShowPicture(QLabel& label, const QString& name, const QSize& size) {
  label.setPixmap(LoadIcon(name).pixmap(size, label.devicePixelRatio()));
}

QString EngineVersionText() {
  // The high byte is the major version and the low byte the minor: 0x0105 gives 1.05.
  const uint16_t version = SEQGETVERSION();
  return QString::asprintf("Using sequencer engine version %d.%02d", version >> 8, version & 0xFF);
}

class AboutBox : public QDialog {
 public:
  AboutBox(Shell& shell, AboutFlags& flags) : shell_(shell), flags_(flags) {
    setWindowFlag(Qt::FramelessWindowHint);
    SetUpDialog(*this, "ABOUTBOX", {}, &shell.frame);

    auto* picture = NewControl<QLabel>(kAboutPicture);
    ShowPicture(*picture, "VERUDO", kPictureSize);
    auto* ok = NewControl<QPushButton>(kOkButton, "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(QMargins() + kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(picture, 0, 0);
    layout->addWidget(ok, 0, 1, Qt::AlignTop);
    layout->addWidget(MakeTexts(), 1, 0, 1, 2);

    blinker_.callOnTimeout([this] {
      // The flag starts true, so the very first tick shows "Quorvan2"; a later box carries on from
      // where the last one stopped.
      flags_.blink = !flags_.blink;
      ShowPicture(*icon_, flags_.blink ? "Quorvane" : "Quorvan2", kIconSize);
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The frameless window has no border of its own.
    qDrawPlainRect(&painter, rect(), palette().color(QPalette::Shadow));
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // The flag is read before it is turned over, and a left press that reaches the box turns it
    // wherever it lands. From the start, press 1 on the icon runs the credits, press 2 only turns
    // the flag back, and press 3 can run them again.
    const bool starts_credits = flags_.click && childAt(event->pos()) == icon_;
    flags_.click = !flags_.click;
    if (!starts_credits) return;
    // Set before the credits, which take a picture of the box as it looks now.
    ShowPicture(*icon_, "Quorvane", kIconSize);
    ShowCreditsEffect(shell_, *this);
    blinker_.start(kBlinkInterval);
  }

 private:
  QWidget* MakeTexts() {
    auto* frame = NewControl<QFrame>(kAboutFrame);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(frame);
    layout->setHorizontalSpacing(kMargin);
    layout->setColumnStretch(1, 1);
    const auto add_line = [&](int row, int id, const QString& text, const QFont& font) {
      auto* line = NewControl<QLabel>(id, text);
      line->setFont(font);
      layout->addWidget(line, row, 1);
    };
    const Fonts& fonts = shell_.fonts;
    add_line(0, kProductText,
             LoadString(StringId::ProductTitle) + " for Windows(TM) " + kProgramVersion,
             fonts.ui_bold);
    add_line(1, kCopyrightNotice, "Copyright © Corvenna Systems", fonts.ui);
    add_line(2, kEngineVersionText, EngineVersionText(), fonts.ui);

    icon_ = NewControl<QLabel>(kAboutIcon);
    ShowPicture(*icon_, "Lumarok", kIconSize);
    // Added after the text lines, so that rowCount() is 3 and the icon spans them all.
    layout->addWidget(icon_, 0, 0, layout->rowCount(), 1, Qt::AlignCenter);
    return frame;
  }

  Shell& shell_;
  AboutFlags& flags_;
  QLabel* icon_;
  QTimer blinker_;
};

}  // namespace

void AddAboutCommand(Shell& shell) {
  // The lambda owns the flags and is mutable because the box writes to them. The box is gone
  // before the call returns, so its reference stays valid.
  shell.commands.Add({CommandId::About, When::Always, [&shell, flags = AboutFlags()]() mutable {
                        AboutBox box(shell, flags);
                        RunModal(box);
                      }});
}

}  // namespace lumarok
