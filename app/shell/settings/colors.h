#pragma once

#include <QColor>

#include "app/shell/shell.h"

namespace lumarok {

enum class ScreenElement {
  WindowBackground,
  WindowText,
  Rules,
  MajorRules,
  Values,
  Drawing,
  Erasing,
  EventListNote,
  EventListKeyAft,
  EventListControl,
  EventListPatch,
  EventListChanAft,
  EventListWheel,
  EventListSysx,
  EventListSpecial,
};

// The colours that the user has given the views. It adds the row of the Colors command.
class Colors {
 public:
  explicit Colors(Shell& shell);

  QColor ColorOf(ScreenElement element) const;
};

}  // namespace lumarok
