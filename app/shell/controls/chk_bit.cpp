/*
 * Draws and drives a toggle that switches on the press. mousePressEvent clicks at once, the
 * clicked signal posts on_click, and a second press within the double-click time posts
 * on_double_click without toggling; paintEvent shows the state as a highlight behind the icon or
 * text.
 */
#include "app/shell/controls/chk_bit.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

#include "app/shell/controls/icons.h"
#include "app/shell/controls/post_call.h"

namespace lumarok {
namespace {

constexpr int kIconMargin = 2;
constexpr qreal kCornerRadius = 2;
// The pictures are dark, and must stay legible on the highlight.
constexpr int kHighlightAlphaBehindIcon = 110;

}  // namespace

ChkBit::ChkBit(QWidget* parent) : QToolButton(parent) {
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  // on_click is read at each click, so it can be assigned after construction.
  connect(this, &QToolButton::clicked, this, [this] { PostCall(this, on_click); });
}

ChkBit::ChkBit(const QString& icon_name, QWidget* parent) : ChkBit(parent) {
  setIcon(LoadIcon(icon_name));
}

void ChkBit::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);

  const bool lit = isChecked() && isEnabled();
  if (lit) {
    QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    if (!icon().isNull()) highlight.setAlpha(kHighlightAlphaBehindIcon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlight);
    painter.drawRoundedRect(rect() - QMargins(1, 1, 1, 1), kCornerRadius, kCornerRadius);
  }

  if (icon().isNull()) {
    painter.setPen(palette().color(lit ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    return;
  }
  // Keeps 2 pixels free on each side: an icon size of 24 in a button of 22 is drawn at 18.
  const QSize picture = iconSize().boundedTo(size().shrunkBy(QMargins() + kIconMargin));
  icon().paint(&painter, QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, picture, rect()),
               Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void ChkBit::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  // The base class's press handler is not called, so the release does not click the button a
  // second time.
  click();
}

void ChkBit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  PostCall(this, on_double_click);
}

}  // namespace lumarok
