#pragma once

#include <cstdint>

#include <QToolButton>

#include <qezseq.h>

namespace lumarok {

struct Fonts;

// Shows a meter and a key on a small staff.
class MeterButton : public QToolButton {
 public:
  MeterButton(const Fonts& fonts, QWidget* parent);

  // Takes what SEQGETMETER answers.
  void ShowMeterAndKey(uint32_t meter_and_key);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Fonts& fonts_;
  uint32_t meter_and_key_ = kCommonTime;
};

}  // namespace lumarok
