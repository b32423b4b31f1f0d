/*
 * Paints the current song time as one line of large text, in measures or SMPTE. Song changes
 * repaint a visible view, while a hidden one, as when minimised, puts its news in the window title
 * instead. A left click switches the format and a right click picks the font; both choices go to
 * the settings at once, from which the constructor reads them.
 */
#include "app/views/big_time/big_time.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"
#include "app/shell/view/view_window.h"

namespace lumarok {
namespace {

constexpr char kSmpteKey[] = "SMPTE";
constexpr char kWidestText[] = "10000:99:000";
constexpr QMargins kMargins(2, 2, 2, 2);

}  // namespace

BigTime::BigTime(Shell& shell)
    : View(shell, kKind),
      look_(BigTimeFont::Read(shell.settings)),
      smpte_(shell.settings.ReadIniInt(kBigTimeSection, kSmpteKey, 0)) {
  // paintEvent fills the whole rectangle, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With this policy Qt delivers right clicks to mousePressEvent, which uses them for the font.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setFont(look_.BigTimeCreateFont());
}

QString BigTime::Text() const {
  return FormatTypedValue(shell_,
                          {.type = smpte_ ? TY_SMPTE : TY_MBT, .value = shell_.document.Now()});
}

void BigTime::OnChange(const ViewNotify& change) {
  switch (change.code) {
    case ChangeCode::Tempos:
    case ChangeCode::Meters:
    case ChangeCode::Timebase:
    case ChangeCode::NewDocument:
    case ChangeCode::NowMoved:
      return isVisible() ? update() : UpdateTitle();
    default:
      return;
  }
}

QSize BigTime::sizeHint() const {
  // Measured from a fixed long text, so the size depends on the font but not on the current time.
  return fontMetrics().size(Qt::TextSingleLine, kWidestText).grownBy(kMargins);
}

void BigTime::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), look_.Background());
  painter.setPen(look_.color);
  painter.drawText(rect(), Qt::AlignCenter, Text());
}

void BigTime::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return ChangeFont();
  if (event->button() != Qt::LeftButton) return;
  smpte_ = !smpte_;
  shell_.settings.WriteIniInt(kBigTimeSection, kSmpteKey, smpte_);
  update();
}

void BigTime::UpdateTitle() {
  if (IsClosed()) return;
  QString title = MenuCommandText(kKind.command);
  // Of() gives null while the view is in no ViewWindow; the plain title is then used.
  if (const QWidget* window = ViewWindow::Of(this); window && window->isMinimized()) {
    const Mbt now = ToMbt(shell_.document.CurrentSequence(), shell_.document.Now());
    // Measure 12, beat 3 puts "12:3 - " before the title.
    title = QString("%1:%2 - %3").arg(now.measure).arg(now.beat).arg(title);
  }
  setWindowTitle(title);
}

void BigTime::ChangeFont() {
  if (!ChooseFont(shell_, this, look_)) return;
  look_.Write(shell_.settings);
  setFont(look_.BigTimeCreateFont());
  update();
  QWidget& window = *ViewWindow::Of(this);
  // A maximised window keeps its size; any other is fitted to the new font.
  if (!window.isMaximized()) window.resize(window.sizeHint());
}

void OpenBigTime(Shell& shell) {
  shell.views.CreateViewWindow(std::make_unique<BigTime>(shell));
}

void AddBigTime(Shell& shell) {
  // The opener holds a reference to the shell, which must outlive it.
  shell.views.AddSingleton(BigTime::kKind, [&shell] { OpenBigTime(shell); });
}

}  // namespace lumarok
