#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <QRectF>
#include <QString>

#include "app/noteviews/staff/model/notation.h"
#include "app/shell/notation/music_font.h"

// Notation as shapes at their places, with nothing left to decide but the ink.
namespace lumarok::staff {

// Staff lines, barlines, stems, beams and the longer rests.
struct Bar {
  QRectF rect;
};

struct Dot {
  QPointF centre;
  qreal radius;
};

// The upper or the lower part of the ellipse in `box`.
struct Tie {
  QRectF box;
  bool above;
};

struct Text {
  enum class Font { Label, Tuplet };

  QString text;
  QRectF box;
  int flags;  // Those of QPainter::drawText.
  Font font = Font::Label;
};

// A note of the song.
struct NoteId {
  int track = 0;
  uint32_t event_index = 0;
  bool operator==(const NoteId&) const = default;
};

struct Mark {
  std::variant<PlacedGlyph, Bar, Dot, Tie, Text> shape;
  std::optional<NoteId> owner;  // For what belongs to one notehead.
};

// A stem with its flags and stubs belongs to a note that stands alone; a chord's is shared.
inline std::optional<NoteId> StemOwner(int track, const Chord& chord) {
  if (chord.size() != 1) return std::nullopt;
  return NoteId{track, chord.front().event_index};
}

// What can be pointed at.
struct Notehead {
  QRectF rect;
  int staff = 0;
  int measure = 0;  // Its index in the window.
  StaffNote note;
  int value = 0;
  int base = kPlainBase;
  int position = 0;  // In units of `base`.
};

struct Engraving {
  std::vector<Mark> frame;  // The staves with their barlines, signatures and labels.
  std::vector<Mark> music;
  std::optional<int> music_left;  // The music is cut off there, to keep the clefs and keys clear.
  std::vector<Notehead> heads;
};

}  // namespace lumarok::staff
