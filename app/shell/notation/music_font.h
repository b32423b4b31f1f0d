#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include <QImage>
#include <QPainterPath>
#include <QPointF>

class QColor;
class QPainter;

namespace lumarok {

// The characters of the music font. Each has its origin at its left edge, on the line or in the
// space that it belongs to. A flag has it at the end of the stem.
enum class Glyph : char {
  TrebleClef = '&',
  BassClef = '?',
  FilledHead = 'q',
  HalfHead = 'h',
  WholeHead = 'w',
  Sharp = '#',
  Flat = 'b',
  Natural = 'n',
  DoubleFlat = 'a',
  DoubleSharp = '!',
  QuarterRest = 'r',
  EighthRest = 's',
  SixteenthRest = 't',
  ThirtySecondRest = 'u',
  OneFlagUp = 'c',
  TwoFlagsUp = 'e',
  ThreeFlagsUp = 'j',
  OneFlagDown = 'd',
  TwoFlagsDown = 'f',
  ThreeFlagsDown = 'l',
  Zero = '0',
};

constexpr Glyph DigitGlyph(int digit) {
  return static_cast<Glyph>(static_cast<int>(Glyph::Zero) + digit);
}

struct PlacedGlyph {
  Glyph glyph;
  QPointF origin;
};

// The musical symbols, as outlines that are drawn at any size. A size is given as the distance
// between two staff lines, in pixels.
class MusicFont {
 public:
  // Null, after telling the user, when the file cannot be used.
  static std::unique_ptr<MusicFont> Load(const std::filesystem::path& file);

  // The staff space of the font at a height of that many pixels.
  static int StaffSpaceFor(qreal font_height);

  qreal Width(Glyph glyph, int staff_space) const;
  void Draw(QPainter& painter, const PlacedGlyph& placed, int staff_space,
            const QColor& color) const;

 private:
  // A glyph as it was filled once, and where its corner lies from the pixel of its origin.
  struct Stamp {
    QImage image;
    QPoint offset;
  };
  // The glyph, its staff space in pixels of the device, its colour and its place within a pixel.
  using StampKey = std::tuple<Glyph, qreal, QRgb, int, int>;

  void Fill(QPainter& painter, const PlacedGlyph& placed, qreal staff_space,
            const QColor& color) const;
  const Stamp& StampOf(const StampKey& key) const;

  std::map<Glyph, QPainterPath> outlines_;  // In staff spaces.
  // A screenful has thousands of glyphs, and few different ones.
  mutable std::map<StampKey, Stamp> stamps_;
};

}  // namespace lumarok
