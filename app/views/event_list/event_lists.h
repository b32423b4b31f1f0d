#pragma once

#include <QFont>

#include "app/shell/shell.h"

namespace lumarok {

class Printing;

// Opens event lists, and keeps the font that they all print in. It adds the View menu's row and
// the hook of the DOS view key.
class EventLists {
 public:
  EventLists(Shell& shell, Printing& printing);

 private:
  enum class Place { Default, Fixed };
  void OpenEventList(Place place);

  Shell& shell_;
  Printing& printing_;
  QFont print_font_;
};

}  // namespace lumarok
