/*
 * Turns steps, note values and notehead positions into shapes, and appends them to the caller's
 * list together with the current owner. StemX and StemEnd fix the stem geometry for free stems,
 * beams and tuplet numbers alike, so these meet without further adjustment. Two steps make one
 * staff space, and higher steps have smaller y.
 */
#include "app/noteviews/staff/layout/staff_engraver.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumarok::staff {
namespace {

constexpr int kStemSpaces = 3;
// A stem joins the head a little off its middle, where the oval reaches farthest out.
constexpr qreal kStemRootInSpaces = 0.15;

// With a space of 10, one flag makes the stem 5 pixels longer and three flags make it 13 longer.
struct Flag {
  Glyph up;
  Glyph down;
  qreal reach;  // In spaces beyond the end of a bare stem, so that it keeps clear of the head.
};

constexpr std::array<Flag, 3> kFlags = {{
    {Glyph::OneFlagUp, Glyph::OneFlagDown, 0.5},
    {Glyph::TwoFlagsUp, Glyph::TwoFlagsDown, 0.6},
    {Glyph::ThreeFlagsUp, Glyph::ThreeFlagsDown, 1.3},
}};

// By the number of flags.
constexpr std::array kRests = {Glyph::QuarterRest, Glyph::EighthRest, Glyph::SixteenthRest,
                               Glyph::ThirtySecondRest};

Glyph AccidentalGlyph(Accidental accidental) {
  constexpr std::array kSigns = {Glyph::DoubleFlat, Glyph::Flat, Glyph::Natural, Glyph::Sharp,
                                 Glyph::DoubleSharp};
  // The signs must stand in the order of the Accidental enumerators, counted from DoubleFlat.
  return kSigns[static_cast<int>(accidental) - static_cast<int>(Accidental::DoubleFlat)];
}

}  // namespace

Glyph HeadGlyph(int value) {
  if (value >= kWhole) return Glyph::WholeHead;
  return value >= kHalf ? Glyph::HalfHead : Glyph::FilledHead;
}

int StaffEngraver::LineTop(int step) const {
  // Unlike a plain cast, floor rounds the same way for a y above the origin, so lines keep even
  // distances there.
  return static_cast<int>(std::floor(StepY(step) - metrics_.line / 2.0));
}

int StaffEngraver::StemEnd(int step, bool up) const {
  // Both results are the outer edge of a line three spaces away: its top for a stem that goes up,
  // its bottom for one that goes down.
  return up ? LineTop(step + 2 * kStemSpaces) : LineTop(step - 2 * kStemSpaces) + metrics_.line;
}

QRectF StaffEngraver::AddHead(int x, int step, int value) {
  const Glyph glyph = HeadGlyph(value);
  const int width = metrics_.WidthOf(glyph);
  // Neither loop runs for a head on the staff or just outside it. A head three steps above the top
  // line gets one ledger line, the one below it.
  for (int line = TopStep(staff_.clef) + 2; line <= step; line += 2) {
    AddLedgerLine(x, x + width, line);
  }
  for (int line = BottomStep(staff_.clef) - 2; line >= step; line -= 2) {
    AddLedgerLine(x, x + width, line);
  }
  // A half note's head is a little wider, and must not stick out past its stem on either side.
  const qreal excess =
      value < kWhole ? metrics_.font->Width(glyph, metrics_.space) - metrics_.head : 0;
  Add(PlacedGlyph{glyph, QPointF(x - excess / 2, StepY(step))});
  return QRectF(x, StepY(step) - metrics_.space / 2.0, width, metrics_.space);
}

void StaffEngraver::AddLedgerLine(int left, int right, int step) {
  const int overhang = metrics_.head * 2 / 5;
  Add(Bar{QRectF(left - overhang, LineTop(step), right - left + 2 * overhang, metrics_.line)});
}

void StaffEngraver::AddAccidental(int x, const StaffStep& note) {
  const Glyph glyph = AccidentalGlyph(note.accidental);
  Add(PlacedGlyph{glyph,
                  QPointF(x - metrics_.head / 4 - metrics_.WidthOf(glyph), StepY(note.step))});
}

void StaffEngraver::AddDot(int right, qreal y) {
  Add(Dot{QPointF(right + metrics_.head * 4 / 9.0, y), metrics_.space * 2 / 9.0});
}

void StaffEngraver::AddTie(int left, int right, int step, bool above) {
  const qreal rise = metrics_.space * 3 / 4.0;
  // Only half of the ellipse is shown, so the box is twice as high as the tie and centred on the
  // step.
  Add(Tie{QRectF(left, StepY(step) - rise, right - left, 2 * rise).normalized(), above});
}

void StaffEngraver::AddStem(int x, int root_step, int end_y, bool up) {
  const int root = qRound(StepY(root_step) + (up ? -1 : 1) * kStemRootInSpaces * metrics_.space);
  // An upward stem ends above its root, which makes the height negative until it is normalized.
  Add(Bar{QRectF(StemX(x, up), root, metrics_.line, end_y - root).normalized()});
}

void StaffEngraver::AddFreeStem(int x, int lowest_step, int highest_step, int value, bool up) {
  if (value >= kWhole) return;
  int end = StemEnd(up ? highest_step : lowest_step, up);
  if (const int flags = FlagCount(value); flags > 0) {
    // The table ends at three flags, so a shorter value must not come here.
    const Flag& flag = kFlags[flags - 1];
    end += (up ? -1 : 1) * qRound(flag.reach * metrics_.space);
    Add(PlacedGlyph{up ? flag.up : flag.down, QPointF(StemX(x, up) + metrics_.line / 2.0, end)});
  }
  // The length is counted from the note nearest the stem's end, but the stem starts at the
  // farthest one, so that it passes through the whole chord.
  AddStem(x, up ? lowest_step : highest_step, end, up);
}

void StaffEngraver::AddBeam(int left, int right, int beam_line, int level, bool up) {
  const int distance = metrics_.space * 3 / 4;
  // The beam stays thinner than the distance between levels, so that a gap remains: a space of 8
  // gives distance 6 and thickness 4. At very small sizes one pixel of beam comes before the gap.
  const int thickness = std::max(1, std::min(metrics_.space / 2, distance - 1));
  const int top = up ? beam_line + level * distance : beam_line - level * distance - thickness;
  // `right` is the left edge of the last stem, so the line's thickness is added to cover it.
  Add(Bar{QRectF(left, top, right - left + metrics_.line, thickness)});
}

void StaffEngraver::AddRest(int x, int step, int value) {
  int width = metrics_.head;
  if (value < kHalf) {
    const Glyph glyph = kRests[FlagCount(value)];
    width = metrics_.WidthOf(glyph);
    Add(PlacedGlyph{glyph, QPointF(x, StepY(step))});
  } else {
    // It takes in its line, which off the staff is all that tells the two rests apart.
    const int line = value < kWhole ? step : step + 2;
    const int height = metrics_.space / 2;
    Add(Bar{
        QRectF(x, LineTop(line) - (value < kWhole ? height : 0), width, height + metrics_.line)});
    if (line > TopStep(staff_.clef) || line < BottomStep(staff_.clef)) {
      AddLedgerLine(x, x + width, line);
    }
  }
  if (IsDotted(value)) AddDot(x + width, StepY(step + 1));
}

void StaffEngraver::AddMeasureRest(int x, bool is_double_whole) {
  const int middle = MiddleStep(staff_.clef);
  if (!is_double_whole) return AddRest(x, middle, kWhole);
  // It fills the space between the middle line and the line above.
  Add(Bar{QRectF(x, LineTop(middle + 2), metrics_.head, metrics_.space)});
}

void StaffEngraver::AddTripletNumber(int left, int right, int y, int number, bool above,
                                     bool bracket) {
  const QString text = QString::number(number);
  const int outward = above ? -1 : 1;
  const int half_height = metrics_.space * 2 / 3;  // Of the digits themselves.
  const int half_width = metrics_.space * static_cast<int>(text.size() + 1) / 2;
  const QPoint centre((left + right) / 2, y + outward * (metrics_.space * 5 / 8 + half_height));
  // The box is a mere point; centred text that is not clipped spreads evenly around it.
  Add(Text{text, QRectF(centre, centre), Qt::AlignCenter | Qt::TextDontClip, Text::Font::Tuplet});
  if (!bracket) return;

  for (const int end : {left, right}) {
    const int gap = centre.x() + (end == left ? -half_width : half_width);
    Add(Bar{QRectF(end, centre.y(), gap - end, metrics_.line).normalized()});
    // The hooks point back at the notes: down from a bracket above, up from one below.
    Add(Bar{QRectF(end, centre.y() - (above ? 0 : half_height), metrics_.line,
                   half_height + metrics_.line)});
  }
}

}  // namespace lumarok::staff
