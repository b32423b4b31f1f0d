/*
 * Turns the outlines of a font file into paths measured in staff spaces and draws them at the size
 * asked for. Load fills the table of outlines, and Width and Draw depend on it: a glyph that is
 * not there makes them throw. On a raster device without scaling, Draw copies an image that was
 * filled once for that glyph, size, colour and fraction of a pixel; elsewhere it fills the path
 * directly. Those images are kept as long as the font, and drawing adds to them although it is
 * const, so two threads must not draw with one font at once.
 */
#include "app/shell/notation/music_font.h"

#include <algorithm>
#include <cmath>

#include <QPaintEngine>
#include <QPainter>

#include "app/shell/dialogs/message_boxes.h"
#include "platform/outline_font.h"

namespace lumarok {
namespace {

constexpr qreal kSpacesPerFontHeight = 5;
constexpr int kSmallestStaffSpace = 2;
constexpr qreal kSpacesPerEm = 4;  // In the font file.
// Notes are spaced by the width of a head. The file's are so broad that a measure of 32nds would
// not fit on a line of A4 at the usual size.
constexpr qreal kCondensing = 0.9;
// Origins are rounded to a quarter of a pixel, which puts a glyph at most an eighth off in either
// direction. It also limits a glyph of one size and colour to 25 images, since each coordinate has
// a place from 0 to 4.
constexpr qreal kPlacesPerPixel = 4;

struct NamedGlyph {
  Glyph glyph;
  const char* name;
  qreal lowered = 0;  // In staff spaces.
};

// A digit is two spaces high and stands on its origin; we want it centred on a line.
constexpr NamedGlyph Digit(int digit, const char* name) {
  // With y growing downwards, the digit reaches from -2 to 0; lowering it by 1 makes that -1 to 1.
  return {DigitGlyph(digit), name, 1};
}

// Every glyph that is measured or drawn needs a row here, and Load refuses a font that lacks one
// of these names.
constexpr NamedGlyph kGlyphs[] = {
    {Glyph::TrebleClef, "clefs.G"},
    {Glyph::BassClef, "clefs.F"},
    {Glyph::FilledHead, "noteheads.s2"},
    {Glyph::HalfHead, "noteheads.s1"},
    {Glyph::WholeHead, "noteheads.s0"},
    {Glyph::Sharp, "accidentals.sharp"},
    {Glyph::Flat, "accidentals.flat"},
    {Glyph::Natural, "accidentals.natural"},
    {Glyph::DoubleFlat, "accidentals.flatflat"},
    {Glyph::DoubleSharp, "accidentals.doublesharp"},
    {Glyph::QuarterRest, "rests.2"},
    {Glyph::EighthRest, "rests.3"},
    {Glyph::SixteenthRest, "rests.4"},
    {Glyph::ThirtySecondRest, "rests.5"},
    {Glyph::OneFlagUp, "flags.u3"},
    {Glyph::TwoFlagsUp, "flags.u4"},
    {Glyph::ThreeFlagsUp, "flags.u5"},
    {Glyph::OneFlagDown, "flags.d3"},
    {Glyph::TwoFlagsDown, "flags.d4"},
    {Glyph::ThreeFlagsDown, "flags.d5"},
    Digit(0, "zero"),
    Digit(1, "one"),
    Digit(2, "two"),
    Digit(3, "three"),
    Digit(4, "four"),
    Digit(5, "five"),
    Digit(6, "six"),
    Digit(7, "seven"),
    Digit(8, "eight"),
    Digit(9, "nine"),
};

QPointF InSpaces(const platform::OutlinePoint& point) {
  // A point half an em across and half an em down lands at 1.8 and 2 spaces, as the width alone is
  // condensed.
  return QPointF(point.x * kCondensing, point.y) * kSpacesPerEm;
}

QPainterPath ToPath(const platform::Outline& outline) {
  QPainterPath path;
  // Parts of a glyph that overlap stay filled; the default rule would leave holes there.
  path.setFillRule(Qt::WindingFill);
  for (const auto& [kind, to, control1, control2] : outline) {
    switch (kind) {
      case platform::OutlineSegment::Kind::Move:
        path.moveTo(InSpaces(to));
        break;
      case platform::OutlineSegment::Kind::Line:
        path.lineTo(InSpaces(to));
        break;
      case platform::OutlineSegment::Kind::Quadratic:
        path.quadTo(InSpaces(control1), InSpaces(to));
        break;
      case platform::OutlineSegment::Kind::Cubic:
        path.cubicTo(InSpaces(control1), InSpaces(control2), InSpaces(to));
        break;
    }
  }
  return path;
}

}  // namespace

std::unique_ptr<MusicFont> MusicFont::Load(const std::filesystem::path& file) {
  const platform::OutlineFont source(file);
  if (!source.IsOpen()) {
    ErrorBox("Problem creating Staff View musical symbol font.");
    return nullptr;
  }
  auto font = std::make_unique<MusicFont>();
  for (const NamedGlyph& named : kGlyphs) {
    const std::optional<platform::Outline> outline = source.GlyphNamed(named.name);
    if (!outline) {
      ErrorBox("Problem adding Staff View musical symbol font.");
      return nullptr;
    }
    const QPainterPath path = ToPath(*outline);
    // Moves the left edge to 0, so that a glyph starts right at the place it is given.
    font->outlines_[named.glyph] = path.translated(-path.boundingRect().left(), named.lowered);
  }
  return font;
}

int MusicFont::StaffSpaceFor(qreal font_height) {
  // A height of 32 gives 6.4 and so 6; a height of 7 gives 1 and is raised to 2.
  return std::max(kSmallestStaffSpace, qRound(font_height / kSpacesPerFontHeight));
}

qreal MusicFont::Width(Glyph glyph, int staff_space) const {
  return outlines_.at(glyph).boundingRect().width() * staff_space;
}

void MusicFont::Draw(QPainter& painter, const PlacedGlyph& placed, int staff_space,
                     const QColor& color) const {
  // Stamps are used where the caller's own transformation does no more than move things. Printers,
  // vector files and zoomed views get the path itself, which stays sharp at any scale.
  const bool is_unscaled_screen = painter.paintEngine()->type() == QPaintEngine::Raster &&
                                  !painter.transform().isScaling() &&
                                  painter.window() == painter.viewport();
  if (!is_unscaled_screen) return Fill(painter, placed, staff_space, color);

  const QTransform to_device = painter.deviceTransform();
  const QPointF origin = to_device.map(placed.origin);
  // An origin at 10.3, 20.9 is split into the pixel 10, 20 and the place 1, 4. Place 4 stands for
  // a whole pixel further on.
  const QPointF pixel(std::floor(origin.x()), std::floor(origin.y()));
  const QPoint place = ((origin - pixel) * kPlacesPerPixel).toPoint();
  // On a screen with two device pixels to the unit, m11 is 2, so a staff space of 6 is stamped at
  // 12 and stays sharp.
  const Stamp& stamp =
      StampOf({placed.glyph, staff_space * to_device.m11(), color.rgba(), place.x(), place.y()});
  // The rectangle is worked out in device pixels and mapped back to the painter's units, so the
  // image lands on whole pixels without being resampled.
  painter.drawImage(to_device.inverted().mapRect(QRectF(pixel + stamp.offset, stamp.image.size())),
                    stamp.image);
}

const MusicFont::Stamp& MusicFont::StampOf(const StampKey& key) const {
  // A key that is new gets an empty stamp, whose null image shows that it has yet to be filled.
  // The reference stays valid when later stamps are added, as a map does not move its elements.
  Stamp& stamp = stamps_[key];
  if (!stamp.image.isNull()) return stamp;
  const auto& [glyph, space, color, x, y] = key;
  const QRectF box = outlines_.at(glyph).boundingRect();
  // The box is widened to whole pixels, with one more column and row because the place can shift
  // the glyph by up to a pixel. A box from 0 to 7.2 becomes 9 pixels wide.
  const QRect area =
      QRectF(box.topLeft() * space, box.size() * space).toAlignedRect().adjusted(0, 0, 1, 1);
  stamp = {QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
  // A new image holds arbitrary pixels until it is filled.
  stamp.image.fill(Qt::transparent);
  QPainter painter(&stamp.image);
  Fill(painter, {glyph, QPointF(x, y) / kPlacesPerPixel - stamp.offset}, space,
       QColor::fromRgba(color));
  return stamp;
}

void MusicFont::Fill(QPainter& painter, const PlacedGlyph& placed, qreal staff_space,
                     const QColor& color) const {
  const QTransform outer = painter.transform();
  const bool was_smooth = painter.testRenderHint(QPainter::Antialiasing);
  // The outline is scaled and moved to its origin first, and the caller's transformation comes
  // after that. With a staff space of 8 and an origin at 100, 50, the point 1, 0 goes to 108, 50
  // before the outer step.
  painter.setTransform(
      QTransform(staff_space, 0, 0, staff_space, placed.origin.x(), placed.origin.y()) * outer);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(outlines_.at(placed.glyph), color);
  // The painter is the caller's, so its smoothing and transformation are put back as they were.
  painter.setRenderHint(QPainter::Antialiasing, was_smooth);
  painter.setTransform(outer);
}

}  // namespace lumarok
