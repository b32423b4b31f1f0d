#pragma once

#include <array>
#include <span>

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QPen>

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

inline constexpr size_t kScreenElementCount = 15;

struct PaletteEntry {
  const char* name;
  QRgb fixed = 0;
  QPalette::ColorRole system_role = QPalette::NoRole;  // For a colour that follows the desktop.

  QColor Color() const;
};
// The colours to choose from. The settings file holds their indexes.
std::span<const PaletteEntry> ColorPalette();

// An index into the palette for each element.
using ColorAssignment = std::array<int, kScreenElementCount>;
ColorAssignment DefaultColorAssignment();
// Also the element's key in the settings file.
const char* ScreenElementName(size_t element);

// The colours that the user has given the views. It adds the row of the Colors command.
class Colors {
 public:
  explicit Colors(Shell& shell);

  QColor ColorOf(ScreenElement element) const;
  QBrush GetBackgroundBrush() const { return ColorOf(ScreenElement::WindowBackground); }
  QPen GetRulesPen() const { return {ColorOf(ScreenElement::Rules), 0}; }
  QPen GetMajorRulesPen() const { return {ColorOf(ScreenElement::MajorRules), 0}; }

  const ColorAssignment& Assignment() const { return assignment_; }
  // Tells the views.
  void Assign(const ColorAssignment& assignment);
  void SaveColors() const;

 private:
  void LoadColors();

  Shell& shell_;
  ColorAssignment assignment_ = DefaultColorAssignment();
  bool save_for_next_session_ = true;
};

}  // namespace lumarok
