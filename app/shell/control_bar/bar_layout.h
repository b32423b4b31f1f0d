#pragma once

#include <vector>

#include <QLine>
#include <QRect>

// Where the control bar's items lie, and where the bar itself can.
namespace lumarok {

struct Fonts;

// The control ids of the items.
enum BarItem : int {
  kNowDisplay,
  kFrameRateDisplay,
  kSmpteDisplay,
  kNowScrollBar,
  kRewindButton,
  kPlayButton,
  kRecordButton,
  kLoopButton,
  kOverwriteButton,
  kStepButton,
  kClockButton,
  kFromLabel,
  kFromDisplay,
  kThruLabel,
  kThruDisplay,
  kTempoDisplay,
  kTempoSpinner,
  kFirstRatioDisplay,
  kFirstRatioButton = 20,
  kMeterButton = 23,
  kPanicButton,
  kBarItemCount,
};

// The numbers are those of the settings file.
enum class ControlBarState {
  Top = 0x10,
  Bottom = 0x11,
  Left = 0x100,
  Right = 0x101,
  FloatingHorizontal = 0x1010,
  FloatingVertical = 0x1100,
};

// The state that the bits of any number come closest to.
ControlBarState ToControlBarState(int bits);
bool IsFloating(ControlBarState state);
Qt::Orientation OrientationOf(ControlBarState state);

class BarLayout {
 public:
  BarLayout(const Fonts& fonts, Qt::Orientation orientation);

  // The strip that the bar is dragged by lies above the items.
  int CaptionHeight() const;
  // Empty for an item that this orientation does without.
  QRect ItemRect(int item) const;
  QSize Size() const;
  // The upright lines between the groups of items.
  std::vector<QLine> Separators() const;

 private:
  Qt::Orientation orientation_;
  int column_width_;
  int line_height_;
};

// What becomes of a bar in `state` that is dropped with the pointer there. `client` is the room
// between the frame's menu and its status line.
ControlBarState StateAfterDrop(ControlBarState state, const QRect& client, const QPoint& pointer);
// The part of `client` that shows where a bar is about to dock.
QRect DockingBand(ControlBarState docked, const QRect& client);

// The corner for a floating bar: its own, or one that centres it when it would be out of reach.
QPoint ReachablePosition(QRect bar, const QRect& desktop);

}  // namespace lumarok
