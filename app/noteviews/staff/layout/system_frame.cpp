/*
 * Draws everything around the notes: staff lines, barlines, clefs, signatures, measure numbers and
 * track labels. It goes through the measures once, and the first one decides whether the line
 * opens with clefs or in mid-song. The places follow from each measure's left edge and the widths
 * of its header's parts, the same widths that set its first beat, so both must change together.
 * The marks get no owner.
 */
#include "app/noteviews/staff/layout/system_frame.h"

#include "app/shell/engine/song_access.h"
#include "app/shell/text/conversions.h"

namespace lumarok::staff {
namespace {

constexpr int kLongestLabel = 80;
constexpr int kSpacesAboveLabel = 5;  // From the top line.
constexpr int kLabelHeightInSpaces = 6;

class FrameEngraver {
 public:
  FrameEngraver(const Score& score, const MeasureWindow& window, std::vector<Mark>& marks)
      : score_(score), window_(window), metrics_(window.metrics), marks_(marks) {}

  void Engrave(MeasureNumbers numbers) {
    for (const SpacedMeasure& measure : window_.measures) {
      const bool starts_system = measure.header.starts_system;
      // A barline stands half a notehead before the header. At the start of a system the line is
      // inside the header instead, one notehead in, which ClefWidth allows for.
      const int x = measure.left + (starts_system ? metrics_.head : -(metrics_.head / 2));
      if (starts_system) {
        AddSystemStart(x, measure);
      } else {
        AddBarline(x);
        // A key change is announced by a double barline, for which the measure window keeps a
        // third of a notehead free.
        if (measure.header.KeyWidth(metrics_) > 0) AddBarline(x - metrics_.head / 3);
      }
      // The staff lines run on to the right edge of the pane, so they are drawn once for all
      // measures. Without clefs they begin a notehead before the barline, to reach past the left
      // edge.
      if (&measure == &window_.measures.front()) {
        AddStaffLines(starts_system ? x : x - metrics_.head);
      }
      AddSignatures(measure);
      if (starts_system || numbers == MeasureNumbers::Everywhere) AddNumber(x, measure.number);
    }
  }

 private:
  // The right edge of the pane, in the coordinates of the measures.
  int Right() const { return window_.scroll_x + window_.width; }

  void AddUpright(int x, int width, int first_staff, int staff_count);
  void AddBarline(int x);
  void AddStaffLines(int left);
  void AddSystemStart(int x, const SpacedMeasure& measure);
  void AddLabel(int entry, int left, int right);
  void AddSignatures(const SpacedMeasure& measure);
  void AddNumber(int x, int number);

  const Score& score_;
  const MeasureWindow& window_;
  const StaffMetrics& metrics_;
  std::vector<Mark>& marks_;
};

void FrameEngraver::AddUpright(int x, int width, int first_staff, int staff_count) {
  const int top = window_.staves[first_staff].top;
  // The thickness of the bottom line is included, so that the upright ends flush with it. At least
  // one staff is needed.
  const int bottom = window_.staves[first_staff + staff_count - 1].top +
                     kStaffHeightInSpaces * metrics_.space + metrics_.line;
  marks_.push_back({Bar{QRectF(x, top, width, bottom - top)}});
}

void FrameEngraver::AddBarline(int x) {
  const StaffList& list = score_.staves;
  for (int entry = 0; entry < list.TrackCount(); ++entry) {
    // Barlines join the staves of one track but leave the space between tracks open.
    AddUpright(x, metrics_.line, list.FirstStaffOf(entry), list.Tracks()[entry].StaffCount());
  }
}

void FrameEngraver::AddStaffLines(int left) {
  for (const StaffPlace& staff : window_.staves) {
    for (int line = 0; line < kStaffLines; ++line) {
      marks_.push_back(
          {Bar{QRectF(left, staff.top + line * metrics_.space, Right() - left, metrics_.line)}});
    }
  }
}

void FrameEngraver::AddSystemStart(int x, const SpacedMeasure& measure) {
  const StaffList& list = score_.staves;
  AddUpright(x, metrics_.line, 0, list.StaffCount());
  AddBarline(Right());
  for (const StaffPlace& staff : window_.staves) {
    const bool treble = staff.clef == Clef::Treble;
    // The treble clef is centred on the G line, two steps below the middle, and the bass clef on
    // the F line, two steps above it.
    const qreal y = staff.StepY(MiddleStep(staff.clef) + (treble ? -2 : 2), metrics_);
    marks_.push_back({PlacedGlyph{treble ? Glyph::TrebleClef : Glyph::BassClef,
                                  QPointF(x + 2 * metrics_.head / 3, y)}});
  }
  for (int entry = 0; entry < list.TrackCount(); ++entry) {
    if (const int staves = list.Tracks()[entry].StaffCount(); staves > 1) {
      // With a head of 12, this bar is 4 wide and ends 4 before the line that joins the staves.
      AddUpright(x - 2 * metrics_.head / 3, metrics_.head / 3, list.FirstStaffOf(entry), staves);
    }
    if (list.TrackCount() > 1) {
      AddLabel(entry, x, measure.x - metrics_.WidthOf(Glyph::DoubleFlat) - 1);
    }
  }
}

void FrameEngraver::AddLabel(int entry, int left, int right) {
  const int track = score_.staves.Tracks()[entry].track;
  const QString name = FromSongText(StreamName(score_.song.StreamOf(track)));
  // The label starts five spaces and a pixel below the top line and is six spaces high, so it ends
  // just at the next staff, eleven spaces and a pixel down.
  const int top = window_.staves[score_.staves.FirstStaffOf(entry)].top +
                  kSpacesAboveLabel * metrics_.space + 1;
  // It keeps a little off the line that joins the staves.
  left += 2 * metrics_.line;
  // Tracks count from 0 but are shown from 1. The limit applies to number and name together.
  marks_.push_back({Text{(QString::number(track + 1) + ": " + name).left(kLongestLabel),
                         QRectF(left, top, right - left, kLabelHeightInSpaces * metrics_.space),
                         Qt::TextWordWrap}});
}

void FrameEngraver::AddSignatures(const SpacedMeasure& measure) {
  const MeasureHeader& header = measure.header;
  const int key_left = measure.left + header.ClefWidth(metrics_);
  // The meter has two noteheads of room, and this is their middle.
  const int meter_centre = key_left + header.KeyWidth(metrics_) + metrics_.head;
  for (size_t index = 0; index < window_.staves.size(); ++index) {
    const StaffPlace& staff = window_.staves[index];
    for (const PlacedGlyph& sign :
         PlaceKeySignature(metrics_, staff, key_left, header.keys[index])) {
      marks_.push_back({sign});
    }
    if (!header.shows_meter) continue;
    // The lower digit is the number of beats in a whole note: half-note beats give 2.
    for (const PlacedGlyph& digit : PlaceMeter(metrics_, staff, meter_centre, measure.meter.beats,
                                               kWhole / measure.meter.beat_units)) {
      marks_.push_back({digit});
    }
  }
}

void FrameEngraver::AddNumber(int x, int number) {
  // The box is a single point, and its flags let the number grow up and to the right from there.
  const QPointF corner(x, window_.staves.front().top - 3 * metrics_.space / 2);
  marks_.push_back({Text{QString::number(number), QRectF(corner, corner),
                         Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip}});
}

}  // namespace

void EngraveSystemFrame(const Score& score, const MeasureWindow& window, MeasureNumbers numbers,
                        std::vector<Mark>& marks) {
  FrameEngraver(score, window, marks).Engrave(numbers);
}

}  // namespace lumarok::staff
