#pragma once

#include <vector>

#include <qezseq.h>

#include "app/shell/notation/staff_metrics.h"

class QPainter;
class QRect;

// Key and time signatures, for the Staff view and for the control bar.
namespace lumarok {

struct Fonts;

struct KeySignature {
  int key = 0;           // Sharps, or flats when negative. One that is out of range shows nothing.
  bool cancels = false;  // Naturals stand in their places.

  int GlyphCount() const;
};

std::vector<PlacedGlyph> PlaceKeySignature(const StaffMetrics& metrics, const StaffPlace& staff,
                                           int left, const KeySignature& signature);

// Numbers of more than two digits are left out.
std::vector<PlacedGlyph> PlaceMeter(const StaffMetrics& metrics, const StaffPlace& staff,
                                    int centre, int beats, int beat_unit);

// A small staff across `rect` with the key and the meter, in the colour of the painter's pen. It
// looks best at 78 by 42. False, with nothing drawn, when there is no music font.
bool DrawMeterKeyStaff(QPainter& painter, const Fonts& fonts, const QRect& rect, MeterWord meter,
                       int key);

}  // namespace lumarok
