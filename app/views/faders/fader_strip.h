#pragma once

#include <cstdint>
#include <optional>

#include <QFrame>

#include "app/shell/shell.h"
#include "app/views/faders/fader_control.h"

class QAbstractButton;

namespace lumarok {

class SemiStatic;
class ValueControl;

// One fader or knob, with its value above it and what it is bound to below.
class FaderStrip : public QFrame {
 public:
  enum Control : int { kValueControl = 1, kValueText };
  enum DialogControl : int { kControllerCombo = 700, kTrackField = 730 };

  // While `record_moves` is checked, holding the strip records it.
  FaderStrip(Shell& shell, int number, const QAbstractButton& record_moves, QWidget* parent);

  // That of a strip with a knob.
  static int KnobHeight(const Fonts& fonts);

  const FaderControl& Assignment() const { return assignment_; }
  void Assign(const FaderControl& assignment);
  void MoveToTrack(int track);
  QString Caption() const;
  void RefreshFaderStrip();

  // Shows the song's value at `tick`. Going forward, it need only look at what has come since.
  enum class Search { SinceLastTime, FromBeginning };
  void Follow(uint32_t tick, Search search);

  void CancelMode();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Take {
    bool interrupted_recording;
  };

  void ShowValue();
  void OnPressed();
  void FaderMoved(int value);
  void OnHover(std::optional<int> value);
  void OnReleased();
  void RunFaderDialog();

  Shell& shell_;
  const bool is_fader_;
  const QAbstractButton& record_moves_;
  SemiStatic* text_;
  ValueControl* control_;
  FaderControl assignment_;
  uint32_t followed_tick_ = 0;
  bool pressed_ = false;
  std::optional<Take> take_;  // While the strip is being recorded.
};

}  // namespace lumarok
