/*
 * Shows one text at a time: a program message, an explanation of a menu item or the default hint.
 * `menu_help_shown_` tells whether an explanation is up, so that taking it away does not wipe out
 * a message that came later.
 */
#include "app/shell/frame/status_line.h"

#include <QLabel>

#include "app/shell/fonts.h"

namespace lumarok {

StatusLine::StatusLine(Shell& shell) : fonts_(shell.fonts), label_(std::make_unique<QLabel>()) {
  label_->setObjectName("StatusLine");
  label_->setTextFormat(Qt::PlainText);
  label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A long text is cut off; it must not widen the frame.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  label_->setFixedHeight(fonts_.line_height * 3 / 2);
  MsgLine();
}

StatusLine::~StatusLine() = default;

QWidget* StatusLine::Widget() const {
  return label_.get();
}

QString StatusLine::Text() const {
  return label_->text();
}

void StatusLine::MsgLine(const QString& text) {
  menu_help_shown_ = false;
  if (text.isEmpty()) return Show("Press F1 for Help.", Qt::AlignRight, fonts_.ui);
  Show(text, Qt::AlignHCenter, fonts_.ui_bold);
  // Paints without waiting for the event loop, which may not run during the work that the message
  // announces.
  label_->repaint();
}

void StatusLine::SetStatusText(const QString& text) {
  if (!text.isEmpty()) {
    menu_help_shown_ = true;
    Show(text, Qt::AlignLeft, fonts_.ui);
  } else if (menu_help_shown_) {
    // Brings back the default hint, not the message that the explanation replaced.
    MsgLine();
  }
}

void StatusLine::Show(const QString& text, Qt::Alignment alignment, const QFont& font) {
  label_->setAlignment(alignment | Qt::AlignVCenter);
  label_->setFont(font);
  label_->setText(text);
}

}  // namespace lumarok
