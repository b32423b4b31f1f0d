#pragma once

#include <algorithm>
#include <cstdint>

#include "app/shell/notation/music_font.h"

namespace lumarok {

inline constexpr int kStaffLines = 5;
inline constexpr int kStaffHeightInSpaces = kStaffLines - 1;
inline constexpr int kMiddleCStep = 35;

// The values are the steps of the top lines.
enum class Clef : int8_t { Treble = kMiddleCStep + 10, Bass = kMiddleCStep - 2 };

constexpr int TopStep(Clef clef) {
  return static_cast<int>(clef);
}
constexpr int MiddleStep(Clef clef) {
  return TopStep(clef) - kStaffHeightInSpaces;
}
constexpr int BottomStep(Clef clef) {
  return TopStep(clef) - 2 * kStaffHeightInSpaces;
}

// The music font at one size, and the units that notation is measured in: whole pixels of the
// screen or of the printer.
struct StaffMetrics {
  // A line of one pixel would all but vanish at a printer's resolution.
  static constexpr int kLinesPerSpace = 10;

  StaffMetrics(const MusicFont& music_font, int staff_space)
      : font(&music_font),
        space(staff_space),
        head(WidthOf(Glyph::FilledHead)),
        line(std::max(1, staff_space / kLinesPerSpace)) {}

  int WidthOf(Glyph glyph) const { return qRound(font->Width(glyph, space)); }

  const MusicFont* font;
  int space;  // From one staff line to the next.
  int head;   // The width of a filled notehead, which is the horizontal unit.
  int line;   // The thickness of staff lines, stems and barlines.
};

// Where one staff lies.
struct StaffPlace {
  int top = 0;  // The upper edge of its top line.
  Clef clef = Clef::Treble;

  // The middle of the line or the space that is `step`.
  qreal StepY(int step, const StaffMetrics& metrics) const {
    return top + ((TopStep(clef) - step) * metrics.space + metrics.line) / 2.0;
  }
};

}  // namespace lumarok
