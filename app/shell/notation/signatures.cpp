/*
 * Works out where the signs of a key signature and the digits of a meter go on a staff, and draws
 * both on a small staff of their own. The two placing functions just return glyphs with their
 * origins and leave the drawing to the caller. DrawMeterKeyStaff derives its sizes from the
 * rectangle, places the key and then the meter to the right of it, and draws them with the music
 * font.
 */
#include "app/shell/notation/signatures.h"

#include <array>
#include <cstdlib>

#include <QPainter>

#include "app/shell/fonts.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

// In steps above middle C on a treble staff. A bass staff has them two octaves lower.
constexpr std::array kSharpPlaces = {10, 7, 11, 8, 5, 9, 6};
// The places are in the order in which flats are added: B, E, A, D, G, C, F. A key of -2 takes the
// first two, 6 and 9.
constexpr std::array kFlatPlaces = {6, 9, 5, 8, 4, 7, 3};

constexpr int kDigitBase = 10;
constexpr int kLargestUnitLog2 = 7;  // Anything above has three digits as well.

constexpr QSize kMiniStaffShape(78, 42);
constexpr int kSpacesAboveMiniStaff = 2;
// At this size, lines as dark as the digits would swallow them.
constexpr int kMiniStaffLineAlpha = 90;

void PlaceNumber(const StaffMetrics& metrics, QPointF centre, int number,
                 std::vector<PlacedGlyph>& glyphs) {
  // There are places for two digits at most, so a longer number is left out.
  if (number >= kDigitBase * kDigitBase) return;
  const Glyph ones = DigitGlyph(number % kDigitBase);
  if (number < kDigitBase) {
    glyphs.push_back({ones, centre - QPointF(metrics.WidthOf(ones) / 2.0, 0)});
    return;
  }
  const Glyph tens = DigitGlyph(number / kDigitBase);
  // The digits of 12 lie on either side of the centre, each this far from it. The division is
  // whole: a head of 24 gives 2, one of 10 gives 0.
  const int gap = metrics.head / 12;
  glyphs.push_back({tens, centre - QPointF(metrics.WidthOf(tens) + gap, 0)});
  glyphs.push_back({ones, centre + QPointF(gap, 0)});
}

}  // namespace

int KeySignature::GlyphCount() const {
  // A key out of range counts as having no signs, which also keeps the index in PlaceKeySignature
  // within its seven places.
  return std::abs(key) <= kMaxKeySignature ? std::abs(key) : 0;
}

std::vector<PlacedGlyph> PlaceKeySignature(const StaffMetrics& metrics, const StaffPlace& staff,
                                           int left, const KeySignature& signature) {
  const bool flats = signature.key < 0;
  // Naturals that cancel a key stand where its sharps or flats stood, so the sign of the key still
  // chooses the places.
  const Glyph glyph = signature.cancels ? Glyph::Natural : flats ? Glyph::Flat : Glyph::Sharp;
  const int reference = kMiddleCStep - (staff.clef == Clef::Treble ? 0 : 2 * kStepsPerOctave);
  std::vector<PlacedGlyph> glyphs;
  for (int i = 0; i < signature.GlyphCount(); ++i) {
    const int step = reference + (flats ? kFlatPlaces : kSharpPlaces)[i];
    // Flats and naturals are also set apart by the width of a sharp. DrawMeterKeyStaff relies on
    // this when it finds the end of the key from the number of signs alone.
    glyphs.push_back(
        {glyph, QPointF(left + i * metrics.WidthOf(Glyph::Sharp), staff.StepY(step, metrics))});
  }
  return glyphs;
}

std::vector<PlacedGlyph> PlaceMeter(const StaffMetrics& metrics, const StaffPlace& staff,
                                    int centre, int beats, int beat_unit) {
  const int middle = MiddleStep(staff.clef);
  std::vector<PlacedGlyph> glyphs;
  // Two steps make one space, so the numbers are centred one space above and one below the middle
  // line. Being two spaces high, they meet there without overlapping.
  PlaceNumber(metrics, QPointF(centre, staff.StepY(middle + 2, metrics)), beats, glyphs);
  PlaceNumber(metrics, QPointF(centre, staff.StepY(middle - 2, metrics)), beat_unit, glyphs);
  return glyphs;
}

bool DrawMeterKeyStaff(QPainter& painter, const Fonts& fonts, const QRect& rect, MeterWord meter,
                       int key) {
  if (!fonts.music) return false;
  // The bottom line must still lie inside.
  const int size = std::min(rect.height() - 1,
                            rect.width() * kMiniStaffShape.height() / kMiniStaffShape.width());
  // A rectangle of 78 by 43 gives a size of 42, which is divided among the room above and the
  // staff. A staff space is a whole number of pixels and at least 1, however small the rectangle.
  const StaffMetrics metrics(*fonts.music,
                             std::max(1, size / (kSpacesAboveMiniStaff + kStaffHeightInSpaces)));
  // The room above is needed by signs such as the sharp at place 11, which lies over the top line.
  const StaffPlace staff{.top = rect.top() + kSpacesAboveMiniStaff * metrics.space};
  const QColor color = painter.pen().color();
  QColor line_color = color;
  line_color.setAlpha(kMiniStaffLineAlpha);
  for (int line = 0; line < kStaffLines; ++line) {
    painter.fillRect(rect.left(), staff.top + line * metrics.space, rect.width(), metrics.line,
                     line_color);
  }

  const KeySignature signature{key};
  const int key_left = rect.left() + metrics.head / 2;
  const int meter_left = key_left + signature.GlyphCount() * metrics.WidthOf(Glyph::Sharp);
  const int beats = BeatsOf(meter);
  // An exponent of 3 gives 8. The limit keeps the shift in range, and the 128 that it leads to is
  // not drawn.
  const int beat_unit = 1 << std::min<int>(UnitLog2Of(meter), kLargestUnitLog2);
  // Two digits need a wider field, or they would run into the key.
  const int field = metrics.head * (std::max(beats, beat_unit) < kDigitBase ? 3 : 5) / 2;
  // The meter is centred in its field. With a head of 8 the field is 12 wide for single digits and
  // 20 otherwise, so the centre lies 6 or 10 to the right of the key.
  for (const auto& glyphs :
       {PlaceKeySignature(metrics, staff, key_left, signature),
        PlaceMeter(metrics, staff, meter_left + field / 2, beats, beat_unit)}) {
    for (const PlacedGlyph& glyph : glyphs) fonts.music->Draw(painter, glyph, metrics.space, color);
  }
  return true;
}

}  // namespace lumarok
