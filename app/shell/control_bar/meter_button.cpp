/*
 * Paints an ordinary tool button with a staff on top, from one 32-bit value that holds both meter
 * and key.
 */
#include "app/shell/control_bar/meter_button.h"

#include <utility>

#include <QPainter>

#include "app/shell/notation/signatures.h"

namespace lumarok {
namespace {

constexpr QMargins kStaffMargins(2, 0, 2, 3);

}  // namespace

MeterButton::MeterButton(const Fonts& fonts, QWidget* parent) : QToolButton(parent), fonts_(fonts) {
  setAutoRaise(true);
}

void MeterButton::ShowMeterAndKey(uint32_t meter_and_key) {
  // Repaints only when the value differs from the one held, so repeated calls with the same value
  // cause no painting.
  if (std::exchange(meter_and_key_, meter_and_key) != meter_and_key) update();
}

void MeterButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::ButtonText));
  DrawMeterKeyStaff(painter, fonts_, rect() - kStaffMargins, static_cast<MeterWord>(meter_and_key_),
                    KeyOf(meter_and_key_));
}

}  // namespace lumarok
