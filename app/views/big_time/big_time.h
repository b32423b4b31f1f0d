#pragma once

#include "app/shell/view/view.h"
#include "app/views/big_time/big_time_font.h"

namespace lumarok {

// Now, in figures that can be read from across the room. Minimised, it has the measure and the beat
// in its title.
class BigTime : public View {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewBigTime, "BIGDIG.1", "Big Time", "BigTime"};

  explicit BigTime(Shell& shell);

  QString Text() const;
  void OnChange(const ViewNotify& change) override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent*) override { UpdateTitle(); }
  void hideEvent(QHideEvent*) override { UpdateTitle(); }

 private:
  void UpdateTitle();
  void ChangeFont();

  BigTimeFont look_;
  bool smpte_;
};

void OpenBigTime(Shell& shell);
// Adds its command.
void AddBigTime(Shell& shell);

}  // namespace lumarok
